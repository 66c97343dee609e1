/*
 * Ties the Qt side of the program to the byte-path folder walk: it sets the areas that may be
 * changed, converts paths and words the refusal. Deletion opens the folder through the walk, which
 * checks the areas, then goes through the tree with a cursor and a stack of listings kept in step
 * with it. Files go while their folder is current; a folder goes from its parent once its listing
 * is used up.
 */
#include "platform/FolderGuard.h"

#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace platform {

namespace {

WalkStatus deleteTree(const FolderWalk& walk, FolderWalk::Folder& top)
{
    struct Level {
        std::vector<FolderWalk::Entry> entries;
        std::size_t next = 0;
    };
    // Depth first with a cursor, not by recursion: a tree of any depth costs
    // neither descriptors nor stack.
    FolderWalk::TreeCursor cursor(top);
    std::vector<Level> levels;
    // Must follow each successful move down, so that the last listing in levels belongs to the
    // cursor's folder.
    const auto enter = [&]() {
        // A folder without the owner's write right would keep its entries.
        if (WalkStatus normal = walk.setNormal(cursor.folder()); !normal.ok())
            return normal;
        levels.emplace_back();
        return walk.list(cursor.folder(), levels.back().entries);
    };
    if (WalkStatus entered = enter(); !entered.ok())
        return entered;
    while (true) {
        if (levels.back().next == levels.back().entries.size()) {
            if (cursor.depth() == 0)
                break;
            // The name is copied before up() replaces the current folder; it is needed to remove
            // the child from its parent.
            const std::string name = cursor.folder().name();
            levels.pop_back();
            if (WalkStatus up = cursor.up(); !up.ok())
                return up;
            if (WalkStatus removed = walk.removeTree(cursor.folder(), name); !removed.ok())
                return removed;
            continue;
        }
        Level& level = levels.back();
        const FolderWalk::Entry entry = level.entries[level.next++];
        if (entry.folder) {
            const WalkStatus down = cursor.down(entry.name);
            if (down.ok()) {
                if (WalkStatus entered = enter(); !entered.ok())
                    return entered;
                continue;
            }
            if (down.error == ENOENT)
                continue;
            // Anything else but a link or a file that took the folder's place since the listing.
            if (down.error != ELOOP && down.error != ENOTDIR)
                return down;
        }
        // The attribute of a file does not keep it here; a file of another
        // owner cannot take it and still goes.
        walk.setNormal(cursor.folder(), entry.name);
        const WalkStatus removed = walk.removeEntry(cursor.folder(), entry.name);
        if (!removed.ok() && removed.error != ENOENT)
            return removed;
    }
    // The cursor's loop ends with the top folder emptied but still standing; it goes last, through
    // the parent kept by open().
    return walk.removeFolder(top);
}

}  // namespace

bool isPlainName(const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

FolderWalk programFolderWalk(const AppPaths& paths)
{
    const QString temp = paths.path(QStringLiteral("Temp"));
    // The first area has no first name, so everything below its anchor is allowed. The second
    // allows just one name under the program folder: with Temp at "/app/Temp" that name is "Temp",
    // compared without regard to ASCII case.
    return FolderWalk({{localPath(paths.holvaDir()), {}},
                       {localPath(paths.bareAppDir()), localPath(QFileInfo(temp).fileName())}});
}

WalkStatus DeleteFolderTree(const FolderWalk& walk, const QString& folder)
{
    const std::string path = localPath(folder);
    FolderWalk::Folder top;
    const WalkStatus opened = walk.open(path, top);
    if (opened.ok())
        return deleteTree(walk, top);
    // A missing folder above gives ENOENT too and also counts as done. A refusal carries error 0,
    // so it matches neither test here and is returned as it is.
    if (opened.error == ENOENT)
        return {};
    if (opened.error == ELOOP || opened.error == ENOTDIR)
        return walk.removeTree(path);
    return opened;
}

std::string localPath(const QString& path)
{
    // QFile's own name encoding is used, so the bytes name the same file that Qt's file calls
    // would reach.
    return QFile::encodeName(path).toStdString();
}

QString fromLocalPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QString outsideFolderText(const QString& path)
{
    return QStringLiteral("该文件夹不在考生目录 HOLVA 或程序的 Temp 目录之下，不能清空或解压：\r\n")
           + QDir::toNativeSeparators(path);
}

void showOutsideFolder(Dialogs& dialogs, const QString& path)
{
    dialogs.message(outsideFolderText(path), QStringLiteral("Kavrin模拟软件"), MsgIcon::Exclamation);
}

}  // namespace platform
