#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What a folder operation came to: done, refused because the path lies
// outside the walk's areas, or the errno of the step that failed and the
// path it failed on.
struct WalkStatus {
    int error = 0;
    bool outside = false;
    std::string path;

    bool ok() const { return error == 0 && !outside; }
};

// The one way the programs list, empty and remove folder trees. Everything
// below the starting point goes by descriptor (openat with O_NOFOLLOW,
// fdopendir, unlinkat), so a symbolic link is never followed: not one
// standing at the folder's own place, not one inside, not one swapped in
// while the walk runs. A link is removed as a link. A whole tree is walked
// with a TreeCursor, so its depth costs no descriptors.
//
// A walk may be confined to areas: then it changes nothing whose path, with
// "." and ".." taken away by name alone, does not lie below one of them, and
// it reaches the path from the area's folder without following any link.
class FolderWalk {
public:
    // A folder the walk may change things below. The anchor is taken as it
    // is (links above it and at it are followed: it is the installation's own
    // choice); with `firstName` set, only that entry of the anchor (compared
    // without regard to ASCII case) and what lies below it belong to the area.
    struct Area {
        std::string anchor;
        std::string firstName;
    };

    struct Entry {
        std::string name;
        bool folder = false;  // a real folder; a link to one counts as a file
    };

    enum class Step { SetNormal, RemoveFile, RemoveFolder };

    // Seams for tests: make a step fail with an errno (0 lets it run), or
    // change the tree after a folder has been listed and before its entries
    // are touched.
    struct Hooks {
        std::function<int(Step step, const std::string& path)> failStep;
        std::function<void(const std::string& folder)> afterList;
    };

    // An open folder, held by descriptor together with the folder it was
    // reached from, so that it can be removed by name where it stands.
    class Folder {
    public:
        Folder() = default;
        bool isOpen() const { return m_fd != nullptr; }
        const std::string& path() const { return m_path; }
        const std::string& name() const { return m_name; }

    private:
        friend class FolderWalk;
        struct Fd;
        std::shared_ptr<Fd> m_fd;
        std::shared_ptr<Fd> m_parent;
        std::string m_name;
        std::string m_path;
    };

    // Which entries an emptying keeps: given the path relative to the folder
    // being emptied and whether the entry is a real folder. A kept folder is
    // not entered; a folder not kept is emptied by the same rule and removed
    // when nothing kept is left in it.
    using Keep = std::function<bool(const std::string& relativePath, bool folder)>;

    FolderWalk() = default;
    explicit FolderWalk(std::vector<Area> areas) : m_areas(std::move(areas)) {}

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    bool confined() const { return !m_areas.empty(); }

    // The path with "." and ".." taken away by name, without a trailing "/";
    // a relative path is taken from the current folder.
    static std::string normalise(const std::string& path);
    // True when the walk may change the path (always, when not confined).
    bool allows(const std::string& path) const;

    // --- Whole paths ---

    // The entries of a real folder in the order the file system gives them;
    // a link at the path gives ELOOP.
    WalkStatus list(const std::string& path, std::vector<Entry>& entries) const;
    // Removes what stands at the path: a folder with everything in it, a
    // file, or a link (as a link). Nothing there is done.
    WalkStatus removeTree(const std::string& path) const;
    // Removes what `keep` does not keep from the folder at the path; the
    // folder itself stays. A link at the path is removed as a link.
    WalkStatus emptyFolder(const std::string& path, const Keep& keep) const;
    // Makes sure a real folder stands at the path: a link there is removed
    // and a folder made in its place; missing folders above it are made.
    // A file there is left alone and gives EEXIST.
    WalkStatus ensureFolder(const std::string& path) const;

    // --- Step by step, for callers with rules of their own ---

    // Opens the real folder at the path. When it cannot, the error tells what
    // stood there: ELOOP a link, ENOTDIR a file, ENOENT nothing.
    WalkStatus open(const std::string& path, Folder& folder) const;
    // Opens the real folder `name` in `parent`; ELOOP when a link stands there.
    WalkStatus openSub(const Folder& parent, const std::string& name, Folder& sub) const;
    WalkStatus list(const Folder& folder, std::vector<Entry>& entries) const;
    // Clears what stands for the read-only attribute (gives the owner read
    // and write, and search for a folder). A link is left as it is.
    WalkStatus setNormal(const Folder& folder) const;
    WalkStatus setNormal(const Folder& parent, const std::string& name) const;
    // Removes a file or a link in `parent`; never a folder (EISDIR).
    WalkStatus removeEntry(const Folder& parent, const std::string& name) const;
    // Opens the file `name` in `parent` for writing, made when missing and
    // emptied when there; a link there gives ELOOP and is not followed. The
    // descriptor is the caller's to close.
    WalkStatus createFile(const Folder& parent, const std::string& name, int& fd) const;
    // Removes whatever stands at `name` in `parent`, a folder with its content.
    WalkStatus removeTree(const Folder& parent, const std::string& name) const;
    // Removes the folder where it stands, with its content; the handle closes.
    // A folder that a TreeCursor stands in below its top is not held with the
    // folder above it (EBADF): go up and remove it by name.
    WalkStatus removeFolder(Folder& folder) const;

    // A way down a tree and back up that holds open only the folder it stands
    // in, besides the top it starts from, however deep it goes: a tree deeper
    // than the descriptors a process may hold is walked all the same. Going
    // up reopens the folder above through ".." and takes it only when device
    // and inode show it is the folder that was left; otherwise (the folder
    // below was moved, or gives no search right) it reopens it by name from
    // the top, each folder on the way checked the same way and no link
    // followed. A folder no longer found so gives ESTALE.
    class TreeCursor {
    public:
        // Starts at an open folder, which it holds until it ends.
        explicit TreeCursor(const Folder& top);
        // The folder it stands in, open.
        const Folder& folder() const { return m_current; }
        // 0 at the top.
        std::size_t depth() const { return m_levels.size() - 1; }
        // Goes into the real folder `name` of the current one; when it cannot,
        // it stays, and the error is openSub's.
        WalkStatus down(const std::string& name);
        // As down, making the folder first when nothing stands at `name`; a
        // link or a file there is left as it is.
        WalkStatus makeDown(const std::string& name);
        // Goes back to the folder above; at the top, EINVAL. When the folder
        // above is not found again (ESTALE) the cursor stays where it is.
        WalkStatus up();

    private:
        struct Level {
            std::string name;
            std::uint64_t device = 0;
            std::uint64_t inode = 0;
        };
        int reopenFromTop(std::size_t level) const;

        Folder m_top;
        Folder m_current;
        std::vector<Level> m_levels;
    };

private:
    struct Place;
    WalkStatus reach(const std::string& path, bool create, Place& place) const;
    WalkStatus removeAt(int dirFd, const std::string& name, const std::string& path) const;
    WalkStatus removeFile(int dirFd, const std::string& name, const std::string& path) const;
    WalkStatus removeEmptied(int dirFd, const std::string& name, const std::string& path) const;
    WalkStatus emptyAt(const Folder& top, const Keep& keep) const;
    WalkStatus listFd(int fd, const std::string& path, std::vector<Entry>& entries) const;
    int failure(Step step, const std::string& path) const;

    std::vector<Area> m_areas;
    Hooks m_hooks;
};

}  // namespace platform
