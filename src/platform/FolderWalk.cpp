/*
 * Walks, lists, creates and deletes folders by descriptor instead of by full path, so a link put
 * in place of a folder midway is not followed. A path is first normalised as text and checked
 * against the allowed areas, then reach() opens it name by name from the area's anchor and hands
 * back the parent descriptor and last name. The *at calls then work on that pair. Whole trees are
 * handled with TreeCursor, which holds open just the top and the current folder and finds its way
 * back up by device and inode. Results travel as a WalkStatus: an errno, or a refusal, with the
 * path concerned.
 */
#include "platform/FolderWalk.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// Owns one descriptor and closes it when the last shared_ptr to it goes. Folder, Place and
// TreeCursor share it this way; copying is deleted because two owners would close the same number
// twice.
struct FolderWalk::Folder::Fd {
    explicit Fd(int descriptor) : fd(descriptor) {}
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int fd;
};

// Where a path ends: the folder that holds its last name, and that name.
struct FolderWalk::Place {
    std::shared_ptr<Folder::Fd> parent;
    std::string name;
    std::string path;
};

namespace {

// Links are followed with these flags alone, as wanted for an anchor; openFolderAt adds O_NOFOLLOW
// for the names below it.
constexpr int kOpenFolder = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

WalkStatus done()
{
    return {};
}

WalkStatus failed(int error, const std::string& path)
{
    return {error, false, path};
}

// A refusal has error 0, so callers that compare the error with ENOENT or ELOOP do not mistake it
// for one of those and pass it on.
WalkStatus refused(const std::string& path)
{
    return {0, true, path};
}

std::string join(const std::string& folder, const std::string& name)
{
    // The root already ends in a slash; without this case its entries would be named "//name".
    return folder == "/" ? folder + name : folder + '/' + name;
}

// Splits at slashes and drops empty parts, so "/a//b/" gives "a" and "b", and "/" gives nothing.
std::vector<std::string> components(const std::string& path)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (start <= path.size()) {
        const std::string::size_type slash = path.find('/', start);
        const std::string::size_type end = slash == std::string::npos ? path.size() : slash;
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

// Folds A to Z only; other bytes, such as those of UTF-8 text beyond ASCII, must match exactly.
bool sameIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::string::size_type i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// What stands at name in dirFd, links not followed: 0 and the mode, or the errno.
int lookAt(int dirFd, const std::string& name, mode_t& mode)
{
    struct stat st;
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    mode = st.st_mode;
    return 0;
}

// Opens the real folder name in dirFd; ELOOP when a link stands there,
// ENOTDIR for anything else that is not a folder.
int openFolderAt(int dirFd, const std::string& name, int& fd)
{
    fd = ::openat(dirFd, name.c_str(), kOpenFolder | O_NOFOLLOW);
    if (fd >= 0)
        return 0;
    // Saved at once, as lookAt may overwrite errno. With O_DIRECTORY a link can be reported as
    // ENOTDIR, the same as a plain file, so a second look tells the two apart.
    const int error = errno;
    mode_t mode = 0;
    if ((error == ENOTDIR || error == ELOOP) && lookAt(dirFd, name, mode) == 0 && S_ISLNK(mode))
        return ELOOP;
    return error;
}

// mkdir -p, links above the folder followed: only for the parts of a path
// that the walk takes as given.
int makePath(const std::string& path)
{
    std::string prefix;
    for (const std::string& part : components(path)) {
        prefix += '/' + part;
        // An existing part is passed over: for "/a/b" it tries "/a", then "/a/b". Should a file
        // stand there, opening the folder afterwards fails.
        if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
            return errno;
    }
    return 0;
}

}  // namespace

// Works on the text alone and resolves no links: "/a/./b/../c" becomes "/a/c", and ".." at the
// root is dropped. A relative path is put below the current directory first.
std::string FolderWalk::normalise(const std::string& path)
{
    std::string absolute = path;
    if (absolute.empty() || absolute[0] != '/') {
        std::string cwd(4096, '\0');
        while (!::getcwd(cwd.data(), cwd.size())) {
            if (errno != ERANGE)
                return path;
            // ERANGE means the buffer is too short for the current directory, so it doubles and
            // the call is repeated.
            cwd.resize(cwd.size() * 2);
        }
        cwd.resize(cwd.find('\0'));
        absolute = cwd + '/' + absolute;
    }
    std::vector<std::string> kept;
    for (const std::string& part : components(absolute)) {
        if (part == ".")
            continue;
        if (part == "..") {
            if (!kept.empty())
                kept.pop_back();
            continue;
        }
        kept.push_back(part);
    }
    std::string out;
    for (const std::string& part : kept)
        out += '/' + part;
    return out.empty() ? std::string("/") : out;
}

namespace {

// target: a normalised path. True when it lies below the area's anchor (and
// in its first name, when the area has one).
bool inArea(const FolderWalk::Area& area, const std::string& target)
{
    const std::string anchor = FolderWalk::normalise(area.anchor);
    // The closing slash keeps a sibling out: with anchor "/x/HOLVA", the path "/x/HOLVA2/a" does
    // not match. The anchor itself does not match either, so it cannot be deleted or emptied.
    const std::string head = anchor == "/" ? anchor : anchor + '/';
    if (target.compare(0, head.size(), head) != 0 || target.size() == head.size())
        return false;
    if (area.firstName.empty())
        return true;
    // For anchor "/app" and target "/app/Temp/a/b" the rest is "Temp/a/b", and "Temp" is compared
    // with the area's first name.
    const std::string rest = target.substr(head.size());
    return sameIgnoringAsciiCase(rest.substr(0, rest.find('/')), area.firstName);
}

}  // namespace

bool FolderWalk::allows(const std::string& path) const
{
    if (!confined())
        return true;
    const std::string target = normalise(path);
    for (const Area& area : m_areas) {
        if (inArea(area, target))
            return true;
    }
    return false;
}

// Lets a hook make a step fail: its errno is returned before the system call is made, and 0 lets
// the step go on.
int FolderWalk::failure(Step step, const std::string& path) const
{
    return m_hooks.failStep ? m_hooks.failStep(step, path) : 0;
}

// Finds the parent folder and last name of a path without opening or judging what stands at that
// name; the callers do that. With create, missing folders above it are made, but not the last one.
WalkStatus FolderWalk::reach(const std::string& path, bool create, Place& place) const
{
    const std::string target = normalise(path);
    if (!allows(target))
        return refused(target);
    if (target == "/")
        return failed(EINVAL, target);

    std::string start;
    std::vector<std::string> below;
    if (confined()) {
        for (const Area& area : m_areas) {
            const std::string anchor = normalise(area.anchor);
            // The longest matching anchor wins. With anchors "/app" and "/app/HOLVA", the target
            // "/app/HOLVA/x/y" starts at "/app/HOLVA" and leaves "x" and "y" to be opened without
            // following links.
            if (inArea(area, target) && anchor.size() > start.size())
                start = anchor;
        }
        below = components(target.substr(start == "/" ? 1 : start.size() + 1));
    } else {
        // Unconfined: the folders above the last name are taken as given.
        const std::string::size_type slash = target.rfind('/');
        // "/a/b/c" starts at "/a/b" with "c" below it; "/c" starts at "/".
        start = slash == 0 ? std::string("/") : target.substr(0, slash);
        below = {target.substr(slash + 1)};
    }

    int fd = ::open(start.c_str(), kOpenFolder);
    if (fd < 0 && errno == ENOENT && create) {
        if (const int error = makePath(start))
            return failed(error, start);
        fd = ::open(start.c_str(), kOpenFolder);
    }
    if (fd < 0)
        return failed(errno, start);
    auto current = std::make_shared<Folder::Fd>(fd);
    std::string walked = start;
    // Stops before the last name, which stays unopened for the caller.
    for (std::size_t i = 0; i + 1 < below.size(); ++i) {
        walked = join(walked, below[i]);
        int next = -1;
        int error = openFolderAt(current->fd, below[i], next);
        if (error == ENOENT && create) {
            // EEXIST means that someone made it in between; opening it again below checks that it
            // is a real folder.
            if (::mkdirat(current->fd, below[i].c_str(), 0777) != 0 && errno != EEXIST)
                return failed(errno, walked);
            error = openFolderAt(current->fd, below[i], next);
        }
        // A path that passes through a link does not lie in the area.
        if (error == ELOOP)
            return refused(walked);
        if (error != 0)
            return failed(error, walked);
        // The previous folder closes here, as nothing else holds it, so a deep path takes no more
        // than two descriptors at a time.
        current = std::make_shared<Folder::Fd>(next);
    }
    place.parent = current;
    place.name = below.back();
    place.path = target;
    return done();
}

WalkStatus FolderWalk::listFd(int fd, const std::string& path, std::vector<Entry>& entries) const
{
    entries.clear();
    // closedir closes the descriptor that the stream was given, so the stream gets a duplicate and
    // fd stays open for its owner.
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return failed(errno, path);
    DIR* dir = ::fdopendir(own);
    if (!dir) {
        const int error = errno;
        ::close(own);
        return failed(error, path);
    }
    // The duplicate shares the read position with fd: start from the top.
    ::rewinddir(dir);
    // readdir returns null both at the end and on an error; only errno tells them apart, so it
    // must be 0 before each call.
    errno = 0;
    while (const dirent* d = ::readdir(dir)) {
        const std::string name = d->d_name;
        if (name == "." || name == "..")
            continue;
        bool folder = d->d_type == DT_DIR;
        // Some file systems give no type in the listing, so the entry is looked up. If that fails
        // it is listed as no folder.
        if (d->d_type == DT_UNKNOWN) {
            mode_t mode = 0;
            folder = lookAt(fd, name, mode) == 0 && S_ISDIR(mode);
        }
        entries.push_back({name, folder});
        // lookAt may have left an errno behind, which would pass for a read error at the end of
        // the listing.
        errno = 0;
    }
    const int error = errno;
    ::closedir(dir);
    if (error != 0)
        return failed(error, path);
    if (m_hooks.afterList)
        m_hooks.afterList(path);
    return done();
}

// Unlinks one name. One that is already gone counts as done; path serves only the hook and the
// report.
WalkStatus FolderWalk::removeFile(int dirFd, const std::string& name, const std::string& path) const
{
    if (const int error = failure(Step::RemoveFile, path))
        return failed(error, path);
    if (::unlinkat(dirFd, name.c_str(), 0) != 0 && errno != ENOENT)
        return failed(errno, path);
    return done();
}

// AT_REMOVEDIR takes only an empty folder, so an entry added since the folder was emptied makes
// this fail rather than vanish with it.
WalkStatus FolderWalk::removeEmptied(int dirFd, const std::string& name, const std::string& path) const
{
    if (const int error = failure(Step::RemoveFolder, path))
        return failed(error, path);
    if (::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
        return failed(errno, path);
    return done();
}

// Removes whatever stands at name: a file or link by unlinking it, a folder by emptying it through
// emptyAt and then removing it. Nothing there is success, also when it goes between the look and
// the open.
WalkStatus FolderWalk::removeAt(int dirFd, const std::string& name, const std::string& path) const
{
    mode_t mode = 0;
    if (const int error = lookAt(dirFd, name, mode))
        return error == ENOENT ? done() : failed(error, path);
    int fd = -1;
    const int openError = S_ISDIR(mode) ? openFolderAt(dirFd, name, fd) : ENOTDIR;
    // A file, a link, or a folder that a link has replaced since it was looked at.
    if (openError == ENOTDIR || openError == ELOOP)
        return removeFile(dirFd, name, path);
    if (openError != 0)
        return openError == ENOENT ? done() : failed(openError, path);

    Folder top;
    top.m_fd = std::make_shared<Folder::Fd>(fd);
    top.m_name = name;
    top.m_path = path;
    // Emptied by the same walk as emptyFolder, keeping nothing.
    if (WalkStatus emptied = emptyAt(top, Keep()); !emptied.ok())
        return emptied;
    // Gives up the descriptor of the emptied folder before its name is removed from the parent.
    top = Folder();
    return removeEmptied(dirFd, name, path);
}

namespace {

// One folder of a tree walk: its listing and how far the walk has come in it.
struct Pending {
    std::vector<FolderWalk::Entry> entries;
    std::size_t next = 0;
    bool done() const { return next == entries.size(); }
};

}  // namespace

// Goes depth first, with levels holding one listing for each folder from top down to the cursor.
// The top itself stays; a folder below it is removed on the way up unless something in it was
// kept.
WalkStatus FolderWalk::emptyAt(const Folder& top, const Keep& keep) const
{
    struct Level : Pending {
        std::string relative;
        // Set when keep spared something in this folder or deeper, in which case the folder must
        // stay.
        bool keptSome = false;
    };
    TreeCursor cursor(top);
    std::vector<Level> levels(1);
    if (WalkStatus listed = list(top, levels.back().entries); !listed.ok())
        return listed;
    while (true) {
        if (levels.back().done()) {
            if (cursor.depth() == 0)
                return done();
            // These are copied out first, as pop_back and up() replace the level and the folder
            // they come from.
            const bool keptSome = levels.back().keptSome;
            const std::string name = cursor.folder().name();
            const std::string path = cursor.folder().path();
            levels.pop_back();
            if (WalkStatus up = cursor.up(); !up.ok())
                return up;
            if (keptSome) {
                // Passed on to the parent, so keeping "a/b/c" also keeps "a/b" and "a".
                levels.back().keptSome = true;
                continue;
            }
            // After up() the current folder is the parent, which is where the emptied child's name
            // is removed.
            if (WalkStatus removed = removeEmptied(cursor.folder().m_fd->fd, name, path); !removed.ok())
                return removed;
            continue;
        }
        Level& level = levels.back();
        const Entry entry = level.entries[level.next++];
        const std::string entryPath = join(cursor.folder().path(), entry.name);
        std::string entryRelative = level.relative.empty() ? entry.name : level.relative + '/' + entry.name;
        // Keep is asked with the path relative to top, such as "a/b". A folder it keeps is not
        // entered, so all of its contents stay too.
        if (keep && keep(entryRelative, entry.folder)) {
            level.keptSome = true;
            continue;
        }
        const int fd = cursor.folder().m_fd->fd;
        if (entry.folder) {
            const WalkStatus down = cursor.down(entry.name);
            if (down.ok()) {
                // Growing levels may move its elements, so the reference level must not be used
                // after this.
                levels.emplace_back();
                levels.back().relative = std::move(entryRelative);
                if (WalkStatus listed = list(cursor.folder(), levels.back().entries); !listed.ok())
                    return listed;
                continue;
            }
            if (down.error == ENOENT)
                continue;
            if (down.error != ENOTDIR && down.error != ELOOP)
                return down;
        }
        // Reached for files and links, and for a listed folder whose place one of them has taken.
        // A failed down() leaves the cursor where it was, so fd is still open.
        if (WalkStatus removed = removeAt(fd, entry.name, entryPath); !removed.ok())
            return removed;
    }
}

WalkStatus FolderWalk::list(const std::string& path, std::vector<Entry>& entries) const
{
    // Cleared before opening, so a failed call does not leave an older listing behind.
    entries.clear();
    Folder folder;
    if (WalkStatus opened = open(path, folder); !opened.ok())
        return opened;
    return list(folder, entries);
}

// A missing path, or a missing folder above it, counts as success; a refusal does not.
WalkStatus FolderWalk::removeTree(const std::string& path) const
{
    Place place;
    if (WalkStatus reached = reach(path, false, place); !reached.ok())
        return reached.error == ENOENT ? done() : reached;
    return removeAt(place.parent->fd, place.name, place.path);
}

WalkStatus FolderWalk::emptyFolder(const std::string& path, const Keep& keep) const
{
    Folder folder;
    WalkStatus opened = open(path, folder);
    // A link stands at the path: the link itself is removed, its target is left alone, and no
    // folder is made in its place.
    if (opened.error == ELOOP) {
        Place place;
        if (WalkStatus reached = reach(path, false, place); !reached.ok())
            return reached;
        return removeAt(place.parent->fd, place.name, place.path);
    }
    if (!opened.ok())
        return opened;
    return emptyAt(folder, keep);
}

// Makes the folder and missing ones above it. A real folder is left as it is, a link is replaced
// by a folder, and anything else gives EEXIST and stays.
WalkStatus FolderWalk::ensureFolder(const std::string& path) const
{
    Place place;
    if (WalkStatus reached = reach(path, true, place); !reached.ok())
        return reached;
    const int parent = place.parent->fd;
    mode_t mode = 0;
    const int error = lookAt(parent, place.name, mode);
    if (error == 0 && S_ISDIR(mode))
        return done();
    if (error == 0 && !S_ISLNK(mode))
        return failed(EEXIST, place.path);
    if (error != 0 && error != ENOENT)
        return failed(error, place.path);
    if (error == 0) {
        if (const int failedStep = failure(Step::RemoveFile, place.path))
            return failed(failedStep, place.path);
        if (::unlinkat(parent, place.name.c_str(), 0) != 0 && errno != ENOENT)
            return failed(errno, place.path);
    }
    if (::mkdirat(parent, place.name.c_str(), 0777) != 0) {
        // Kept because lookAt may change errno, and the error of mkdirat is the one to report.
        const int made = errno;
        // Someone else may have made it meanwhile; only a real folder will do.
        if (made != EEXIST || lookAt(parent, place.name, mode) != 0 || !S_ISDIR(mode))
            return failed(made, place.path);
    }
    return done();
}

WalkStatus FolderWalk::open(const std::string& path, Folder& folder) const
{
    folder = Folder();
    Place place;
    if (WalkStatus reached = reach(path, false, place); !reached.ok())
        return reached;
    int fd = -1;
    if (const int error = openFolderAt(place.parent->fd, place.name, fd))
        return failed(error, place.path);
    folder.m_fd = std::make_shared<Folder::Fd>(fd);
    // The parent stays open with the folder, since removeFolder needs it to remove the folder's
    // name.
    folder.m_parent = place.parent;
    folder.m_name = place.name;
    folder.m_path = place.path;
    return done();
}

// Sub shares the parent's descriptor, so it stays usable after the caller lets go of the parent
// object.
WalkStatus FolderWalk::openSub(const Folder& parent, const std::string& name, Folder& sub) const
{
    sub = Folder();
    const std::string path = join(parent.path(), name);
    if (!parent.isOpen())
        return failed(EBADF, path);
    int fd = -1;
    if (const int error = openFolderAt(parent.m_fd->fd, name, fd))
        return failed(error, path);
    sub.m_fd = std::make_shared<Folder::Fd>(fd);
    sub.m_parent = parent.m_fd;
    sub.m_name = name;
    sub.m_path = path;
    return done();
}

WalkStatus FolderWalk::list(const Folder& folder, std::vector<Entry>& entries) const
{
    if (!folder.isOpen())
        return failed(EBADF, folder.path());
    return listFd(folder.m_fd->fd, folder.path(), entries);
}

WalkStatus FolderWalk::setNormal(const Folder& folder) const
{
    if (!folder.isOpen())
        return failed(EBADF, folder.path());
    if (const int error = failure(Step::SetNormal, folder.path()))
        return failed(error, folder.path());
    struct stat st;
    if (::fstat(folder.m_fd->fd, &st) != 0)
        return failed(errno, folder.path());
    // Adds the owner's read, write and search rights and leaves the other bits: 0555 becomes 0755.
    // A folder that has them already is not changed, so one of another owner does not fail here.
    const mode_t wanted = st.st_mode | S_IRUSR | S_IWUSR | S_IXUSR;
    if (wanted != st.st_mode && ::fchmod(folder.m_fd->fd, wanted & 07777) != 0)
        return failed(errno, folder.path());
    return done();
}

WalkStatus FolderWalk::setNormal(const Folder& parent, const std::string& name) const
{
    const std::string path = join(parent.path(), name);
    if (!parent.isOpen())
        return failed(EBADF, path);
    if (const int error = failure(Step::SetNormal, path))
        return failed(error, path);
    mode_t mode = 0;
    if (const int error = lookAt(parent.m_fd->fd, name, mode))
        return failed(error, path);
    // A link is left alone, as changing its mode would mean changing its target.
    if (S_ISLNK(mode))
        return done();
    // A file of mode 0444 becomes 0644; the search right is added only for a folder.
    mode_t wanted = mode | S_IRUSR | S_IWUSR;
    if (S_ISDIR(mode))
        wanted |= S_IXUSR;
    // With AT_SYMLINK_NOFOLLOW a link swapped in meanwhile makes this fail instead of being followed.
    if (wanted != mode && ::fchmodat(parent.m_fd->fd, name.c_str(), wanted & 07777, AT_SYMLINK_NOFOLLOW) != 0)
        return failed(errno, path);
    return done();
}

// Unlike removeFile, this reports ENOENT, so the caller decides whether a missing entry matters.
// It does not take a folder.
WalkStatus FolderWalk::removeEntry(const Folder& parent, const std::string& name) const
{
    const std::string path = join(parent.path(), name);
    if (!parent.isOpen())
        return failed(EBADF, path);
    if (const int error = failure(Step::RemoveFile, path))
        return failed(error, path);
    if (::unlinkat(parent.m_fd->fd, name.c_str(), 0) != 0)
        return failed(errno, path);
    return done();
}

// On success the caller owns fd and must close it; on failure fd is -1. An existing file is cut to
// length 0, and a link at the name makes the call fail.
WalkStatus FolderWalk::createFile(const Folder& parent, const std::string& name, int& fd) const
{
    fd = -1;
    const std::string path = join(parent.path(), name);
    if (!parent.isOpen())
        return failed(EBADF, path);
    fd = ::openat(parent.m_fd->fd, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return failed(errno, path);
    return done();
}

WalkStatus FolderWalk::removeTree(const Folder& parent, const std::string& name) const
{
    const std::string path = join(parent.path(), name);
    if (!parent.isOpen())
        return failed(EBADF, path);
    return removeAt(parent.m_fd->fd, name, path);
}

WalkStatus FolderWalk::removeFolder(Folder& folder) const
{
    // Only a folder that carries its parent can be removed this way; the ones TreeCursor::down
    // opens do not, and give EBADF.
    if (!folder.isOpen() || !folder.m_parent)
        return failed(EBADF, folder.path());
    const std::shared_ptr<Folder::Fd> parent = folder.m_parent;
    const std::string name = folder.m_name;
    const std::string path = folder.m_path;
    // Resets the caller's object before removal, which is why parent, name and path were copied.
    // The folder is then opened anew by name, and anything still in it goes as well.
    folder = Folder();
    return removeAt(parent->fd, name, path);
}

namespace {

// Device and inode together identify a folder, whatever name or place it has now.
bool isFolder(int fd, std::uint64_t device, std::uint64_t inode)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && std::uint64_t(st.st_dev) == device
           && std::uint64_t(st.st_ino) == inode;
}

// The folder that holds the one at path, by name.
std::string pathAbove(const std::string& path, const std::string& name)
{
    // "/a/bc" with the name "bc" loses three characters and gives "/a"; "/bc" gives "/". The min
    // keeps the length from wrapping below zero when the path is shorter than the name.
    const std::string above = path.substr(0, path.size() - std::min(path.size(), name.size() + 1));
    return above.empty() ? std::string("/") : above;
}

}  // namespace

// Level 0 is the top, whose descriptor stays open for the cursor's whole life. The levels below
// keep only name, device and inode, so depth costs no descriptors.
FolderWalk::TreeCursor::TreeCursor(const Folder& top) : m_top(top), m_current(top)
{
    Level level{top.name()};
    struct stat st;
    if (top.isOpen() && ::fstat(top.m_fd->fd, &st) == 0) {
        level.device = st.st_dev;
        level.inode = st.st_ino;
    }
    m_levels.push_back(level);
}

WalkStatus FolderWalk::TreeCursor::down(const std::string& name)
{
    const std::string path = join(m_current.path(), name);
    if (!m_current.isOpen())
        return failed(EBADF, path);
    int fd = -1;
    if (const int error = openFolderAt(m_current.m_fd->fd, name, fd))
        return failed(error, path);
    // Owned before fstat, so that the early return below closes it.
    auto held = std::make_shared<Folder::Fd>(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return failed(errno, path);
    // Recorded only once everything has succeeded, so a failed call leaves the cursor in its old
    // folder.
    m_levels.push_back({name, std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)});
    // The folder left closes here, unless it is the top.
    m_current = Folder();
    m_current.m_fd = std::move(held);
    m_current.m_name = name;
    m_current.m_path = path;
    return done();
}

WalkStatus FolderWalk::TreeCursor::makeDown(const std::string& name)
{
    if (!m_current.isOpen())
        return failed(EBADF, join(m_current.path(), name));
    // Made first, as the folders of a tree being unpacked are mostly new;
    // whatever stood there already is entered only when it is a real folder.
    if (::mkdirat(m_current.m_fd->fd, name.c_str(), 0777) != 0 && errno != EEXIST)
        return failed(errno, join(m_current.path(), name));
    // Down() opens without following links, so a link or file that caused EEXIST ends in an error
    // here.
    return down(name);
}

WalkStatus FolderWalk::TreeCursor::up()
{
    if (m_levels.size() < 2)
        return failed(EINVAL, m_current.path());
    const std::size_t above = m_levels.size() - 2;
    if (above == 0) {
        // The top was kept open, so the last step up needs no opening and cannot fail.
        m_current = m_top;
        m_levels.pop_back();
        return done();
    }
    const Level& wanted = m_levels[above];
    // If the folder was moved meanwhile, ".." leads to some other parent. The result is used only
    // when device and inode match those noted on the way down.
    int fd = ::openat(m_current.m_fd->fd, "..", kOpenFolder | O_NOFOLLOW);
    if (fd >= 0 && !isFolder(fd, wanted.device, wanted.inode)) {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0)
        fd = reopenFromTop(above);
    const std::string path = pathAbove(m_current.path(), m_levels.back().name);
    // Neither way led back to the same folder. The level has not been popped, so the cursor still
    // stands in the child.
    if (fd < 0)
        return failed(ESTALE, path);
    m_current = Folder();
    m_current.m_fd = std::make_shared<Folder::Fd>(fd);
    m_current.m_name = wanted.name;
    m_current.m_path = path;
    m_levels.pop_back();
    return done();
}

// Goes down again by the noted names to the given level and checks the identity of each folder
// passed. The caller owns the descriptor returned; -1 means that a name is gone or now stands for
// another folder.
int FolderWalk::TreeCursor::reopenFromTop(std::size_t level) const
{
    int at = -1;  // -1: the top, which stays open
    for (std::size_t i = 1; i <= level; ++i) {
        int next = -1;
        const int error = openFolderAt(at < 0 ? m_top.m_fd->fd : at, m_levels[i].name, next);
        // Closes the folder just passed, but not the top, which belongs to m_top.
        if (at >= 0)
            ::close(at);
        if (error != 0)
            return -1;
        at = next;
        if (!isFolder(at, m_levels[i].device, m_levels[i].inode)) {
            ::close(at);
            return -1;
        }
    }
    return at;
}

}  // namespace platform
