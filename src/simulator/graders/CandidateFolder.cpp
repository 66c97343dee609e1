/*
 * Finds and reads the files of one folder and appends to its log. The constructor opens the folder
 * twice, as a walk handle for listing and removal and as a descriptor that the stat, read and
 * append calls are relative to, so isOpen() is to be checked first. A lookup goes through
 * findFile(), which gives the spelling found on disk, and then text(), which takes that spelling
 * and hands out a cached Text that decodes itself on demand.
 */
#include "simulator/graders/CandidateFolder.h"

#include "platform/CodePage936.h"
#include "simulator/graders/GraderText.h"
#include "simulator/graders/Graders.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace simulator::graders {

namespace {

const std::string logName(GradeLogName);

bool sameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::string foldedName(std::string_view name)
{
    std::string folded(graders::trimBlanks(name));
    graders::lowerCase(folded);
    return folded;
}

}  // namespace

std::optional<std::string> readRegularFile(int dirFd, const char* path, bool followLinks, struct stat* info)
{
    // The file type is known only after the open, so O_NONBLOCK must be set already: a FIFO
    // without a writer would block here, before fstat can turn it away.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::openat(dirFd, path, flags);
    if (fd < 0)
        return std::nullopt;
    struct stat own {};
    // Filled from the open descriptor, so it describes the file whose bytes are returned even if
    // the name changes hands meanwhile.
    struct stat& st = info != nullptr ? *info : own;
    std::optional<std::string> bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Read straight into the string; a file that grows meanwhile is read to its end.
        bytes.emplace(static_cast<std::size_t>(st.st_size) + 1, '\0');
        std::size_t filled = 0;
        for (;;) {
            // The spare byte shows the end without growing: a 10-byte file gets 11, and after 10
            // bytes the next read returns 0. A full buffer must grow first, since a read of 0
            // bytes would look like the end.
            if (filled == bytes->size())
                bytes->resize(bytes->size() * 2);
            const ssize_t n = ::read(fd, bytes->data() + filled, bytes->size() - filled);
            if (n > 0) {
                filled += static_cast<std::size_t>(n);
            } else if (n == 0) {
                bytes->resize(filled);
                break;
            } else if (errno != EINTR) {
                // Part of a file must not pass for the whole, so what was read so far is dropped.
                bytes.reset();
                break;
            }
        }
    }
    ::close(fd);
    return bytes;
}

bool CandidateFolder::Identity::operator==(const Identity& other) const
{
    return device == other.device && inode == other.inode && size == other.size
           && sameTime(modified, other.modified);
}

std::string_view CandidateFolder::Text::trimmed()
{
    // The view returned points into m_decoded and lives no longer than this Text.
    if (!m_decoded)
        m_decoded = platform::cp936::toCharacters(m_bytes);
    return graders::trimBlanks(*m_decoded);
}

const std::string& CandidateFolder::Text::withoutBlanks()
{
    if (!m_withoutBlanks) {
        // Trimming first would change nothing here: every blank goes.
        m_withoutBlanks = platform::cp936::toCharacters(m_bytes);
        graders::removeBlanks(*m_withoutBlanks);
        if (m_lowerCased)
            graders::lowerCase(*m_withoutBlanks);
    }
    return *m_withoutBlanks;
}

CandidateFolder::CandidateFolder(std::string path)
{
    // The grading run passes the folder with a trailing backslash.
    if (path.size() > 1 && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    const platform::WalkStatus opened = m_walk.open(path, m_folder);
    int error = opened.error;
    if (opened.ok()) {
        // The trailing separator had to go first: with a "/" at the end, the kernel resolves a
        // link there in spite of O_NOFOLLOW.
        m_fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        error = m_fd < 0 ? errno : 0;
    }
    // A failed walk leaves m_fd at -1 too, so error holds the cause of whichever step failed.
    if (m_fd < 0)
        m_openFailure = platform::reasonOfErrno(error, platform::Access::Read);
}

CandidateFolder::~CandidateFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::optional<std::string> CandidateFolder::findFile(std::string_view fileName) const
{
    std::vector<platform::FolderWalk::Entry> entries;
    if (!m_walk.list(m_folder, entries).ok())
        return std::nullopt;
    const std::string wanted = foldedName(fileName);
    // Windows holds one name per spelling; here several spellings of it can
    // stand side by side: the one spelled like the header wins, else the
    // first in byte order, so the choice never depends on the listing order.
    std::optional<std::string> found;
    for (const auto& entry : entries) {
        if (entry.folder || foldedName(entry.name) != wanted)
            continue;
        struct stat info {};
        // Flags 0 follow a link, so a dangling one fails here and is passed over.
        if (::fstatat(m_fd, entry.name.c_str(), &info, 0) != 0 || !S_ISREG(info.st_mode))
            continue;
        // wanted is folded, so the spelling that wins at once is the lower-case one. For "Prog.C",
        // "prog.c" wins; with only "Prog.c" and "PROG.C" there, the latter does, as "R" sorts
        // before "r".
        if (entry.name == wanted)
            return entry.name;
        if (!found || entry.name < *found)
            found = entry.name;
    }
    return found;
}

CandidateFolder::Text* CandidateFolder::text(const std::string& name, bool searchLowerCased)
{
    struct stat info {};
    if (::fstatat(m_fd, name.c_str(), &info, 0) != 0)
        return nullptr;
    auto identityOf = [](const struct stat& st) {
        return Identity{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    };
    // A hit ignores searchLowerCased: the Text keeps the setting it was first built with.
    if (auto it = m_texts.find(name); it != m_texts.end() && it->second.identity == identityOf(info))
        return &it->second.text;
    // emplace() leaves an existing key alone, so the stale entry must go before the new one can be
    // stored. Pointers handed out for this name end here; those for other names stay good, as map
    // nodes do not move.
    m_texts.erase(name);
    // info is overwritten from the opened file, so the identity stored below belongs to these
    // bytes and not to the earlier stat.
    auto bytes = readRegularFile(m_fd, name.c_str(), true, &info);
    if (!bytes)
        return nullptr;
    auto [it, inserted] =
        m_texts.emplace(name, Cached{identityOf(info), Text(std::move(*bytes), searchLowerCased)});
    return &it->second.text;
}

bool CandidateFolder::appendLog(std::string_view bytes, platform::Reason& why) const
{
    const auto failed = [&why](int error) {
        why = platform::reasonOfErrno(error, platform::Access::Write);
        return false;
    };
    const int fd =
        ::openat(m_fd, logName.c_str(),
                 O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return failed(errno);
    struct stat info {};
    int error = ::fstat(fd, &info) == 0 ? 0 : errno;
    // error stays 0 here, so the reason set now is not replaced by failed() at the end.
    if (error == 0 && !S_ISREG(info.st_mode))
        why = platform::Reason::NotRegularFile;
    bool ok = error == 0 && S_ISREG(info.st_mode);
    std::size_t written = 0;
    // A short write goes on from where it stopped, and an interrupted one is retried.
    while (ok && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            // A write that returns 0 sets no errno, so EIO stands for it.
            error = n == 0 ? EIO : errno;
            ok = false;
        }
    }
    // close() can report a delayed write error; it counts only when no earlier failure is already
    // held.
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (error != 0)
        return failed(error);
    return ok;
}

bool CandidateFolder::removeLog(platform::Reason* why) const
{
    const platform::WalkStatus removed = m_walk.removeEntry(m_folder, logName);
    if (removed.ok() || removed.error == ENOENT)
        return true;
    if (why != nullptr)
        *why = platform::reasonOfErrno(removed.error, platform::Access::Write);
    return false;
}

std::optional<std::string> CandidateFolder::readLog() const
{
    return readRegularFile(m_fd, logName.c_str(), false);
}

}  // namespace simulator::graders
