#include "platform/FolderWalk.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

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

constexpr int kOpenFolder = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

WalkStatus done()
{
    return {};
}

WalkStatus failed(int error, const std::string& path)
{
    return {error, false, path};
}

WalkStatus refused(const std::string& path)
{
    return {0, true, path};
}

std::string join(const std::string& folder, const std::string& name)
{
    return folder == "/" ? folder + name : folder + '/' + name;
}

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
        if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
            return errno;
    }
    return 0;
}

}  // namespace

std::string FolderWalk::normalise(const std::string& path)
{
    std::string absolute = path;
    if (absolute.empty() || absolute[0] != '/') {
        std::string cwd(4096, '\0');
        while (!::getcwd(cwd.data(), cwd.size())) {
            if (errno != ERANGE)
                return path;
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
    const std::string head = anchor == "/" ? anchor : anchor + '/';
    if (target.compare(0, head.size(), head) != 0 || target.size() == head.size())
        return false;
    if (area.firstName.empty())
        return true;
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

int FolderWalk::failure(Step step, const std::string& path) const
{
    return m_hooks.failStep ? m_hooks.failStep(step, path) : 0;
}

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
            if (inArea(area, target) && anchor.size() > start.size())
                start = anchor;
        }
        below = components(target.substr(start == "/" ? 1 : start.size() + 1));
    } else {
        // Unconfined: the folders above the last name are taken as given.
        const std::string::size_type slash = target.rfind('/');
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
    for (std::size_t i = 0; i + 1 < below.size(); ++i) {
        walked = join(walked, below[i]);
        int next = -1;
        int error = openFolderAt(current->fd, below[i], next);
        if (error == ENOENT && create) {
            if (::mkdirat(current->fd, below[i].c_str(), 0777) != 0 && errno != EEXIST)
                return failed(errno, walked);
            error = openFolderAt(current->fd, below[i], next);
        }
        // A path that passes through a link does not lie in the area.
        if (error == ELOOP)
            return refused(walked);
        if (error != 0)
            return failed(error, walked);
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
    errno = 0;
    while (const dirent* d = ::readdir(dir)) {
        const std::string name = d->d_name;
        if (name == "." || name == "..")
            continue;
        bool folder = d->d_type == DT_DIR;
        if (d->d_type == DT_UNKNOWN) {
            mode_t mode = 0;
            folder = lookAt(fd, name, mode) == 0 && S_ISDIR(mode);
        }
        entries.push_back({name, folder});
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

WalkStatus FolderWalk::removeAt(int dirFd, const std::string& name, const std::string& path) const
{
    mode_t mode = 0;
    if (const int error = lookAt(dirFd, name, mode))
        return error == ENOENT ? done() : failed(error, path);
    int fd = -1;
    const int openError = S_ISDIR(mode) ? openFolderAt(dirFd, name, fd) : ENOTDIR;
    if (openError == ENOTDIR || openError == ELOOP) {
        // A file, a link, or a folder that a link has replaced since it was looked at.
        if (const int error = failure(Step::RemoveFile, path))
            return failed(error, path);
        if (::unlinkat(dirFd, name.c_str(), 0) != 0 && errno != ENOENT)
            return failed(errno, path);
        return done();
    }
    if (openError != 0)
        return openError == ENOENT ? done() : failed(openError, path);

    const Folder::Fd held(fd);
    std::vector<Entry> entries;
    if (WalkStatus listed = listFd(fd, path, entries); !listed.ok())
        return listed;
    for (const Entry& entry : entries) {
        if (WalkStatus removed = removeAt(fd, entry.name, join(path, entry.name)); !removed.ok())
            return removed;
    }
    if (const int error = failure(Step::RemoveFolder, path))
        return failed(error, path);
    if (::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
        return failed(errno, path);
    return done();
}

WalkStatus FolderWalk::emptyAt(int fd, const std::string& path, const std::string& relative, const Keep& keep,
                               bool& keptSome) const
{
    std::vector<Entry> entries;
    if (WalkStatus listed = listFd(fd, path, entries); !listed.ok())
        return listed;
    for (const Entry& entry : entries) {
        const std::string entryPath = join(path, entry.name);
        const std::string entryRelative = relative.empty() ? entry.name : relative + '/' + entry.name;
        if (keep && keep(entryRelative, entry.folder)) {
            keptSome = true;
            continue;
        }
        int sub = -1;
        const int openError = entry.folder ? openFolderAt(fd, entry.name, sub) : ENOTDIR;
        if (openError == ENOTDIR || openError == ELOOP) {
            if (WalkStatus removed = removeAt(fd, entry.name, entryPath); !removed.ok())
                return removed;
            continue;
        }
        if (openError != 0) {
            if (openError == ENOENT)
                continue;
            return failed(openError, entryPath);
        }
        bool subKept = false;
        {
            const Folder::Fd held(sub);
            if (WalkStatus emptied = emptyAt(sub, entryPath, entryRelative, keep, subKept); !emptied.ok())
                return emptied;
        }
        if (subKept) {
            keptSome = true;
            continue;
        }
        if (const int error = failure(Step::RemoveFolder, entryPath))
            return failed(error, entryPath);
        if (::unlinkat(fd, entry.name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
            return failed(errno, entryPath);
    }
    return done();
}

WalkStatus FolderWalk::list(const std::string& path, std::vector<Entry>& entries) const
{
    entries.clear();
    Folder folder;
    if (WalkStatus opened = open(path, folder); !opened.ok())
        return opened;
    return list(folder, entries);
}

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
    if (opened.error == ELOOP) {
        Place place;
        if (WalkStatus reached = reach(path, false, place); !reached.ok())
            return reached;
        return removeAt(place.parent->fd, place.name, place.path);
    }
    if (!opened.ok())
        return opened;
    bool keptSome = false;
    return emptyAt(folder.m_fd->fd, folder.path(), std::string(), keep, keptSome);
}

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
    folder.m_parent = place.parent;
    folder.m_name = place.name;
    folder.m_path = place.path;
    return done();
}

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
    if (S_ISLNK(mode))
        return done();
    mode_t wanted = mode | S_IRUSR | S_IWUSR;
    if (S_ISDIR(mode))
        wanted |= S_IXUSR;
    // With AT_SYMLINK_NOFOLLOW a link swapped in meanwhile makes this fail instead of being followed.
    if (wanted != mode && ::fchmodat(parent.m_fd->fd, name.c_str(), wanted & 07777, AT_SYMLINK_NOFOLLOW) != 0)
        return failed(errno, path);
    return done();
}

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

WalkStatus FolderWalk::removeTree(const Folder& parent, const std::string& name) const
{
    const std::string path = join(parent.path(), name);
    if (!parent.isOpen())
        return failed(EBADF, path);
    return removeAt(parent.m_fd->fd, name, path);
}

WalkStatus FolderWalk::removeFolder(Folder& folder) const
{
    if (!folder.isOpen())
        return failed(EBADF, folder.path());
    const std::shared_ptr<Folder::Fd> parent = folder.m_parent;
    const std::string name = folder.m_name;
    const std::string path = folder.m_path;
    folder = Folder();
    return removeAt(parent->fd, name, path);
}

}  // namespace platform
