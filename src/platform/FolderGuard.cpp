#include "platform/FolderGuard.h"

#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace platform {

namespace {

WalkStatus deleteTree(const FolderWalk& walk, FolderWalk::Folder& folder)
{
    // A folder without the owner's write right would keep its entries.
    if (WalkStatus normal = walk.setNormal(folder); !normal.ok())
        return normal;
    std::vector<FolderWalk::Entry> entries;
    if (WalkStatus listed = walk.list(folder, entries); !listed.ok())
        return listed;
    for (const FolderWalk::Entry& entry : entries) {
        if (entry.folder) {
            FolderWalk::Folder sub;
            const WalkStatus opened = walk.openSub(folder, entry.name, sub);
            if (opened.ok()) {
                if (WalkStatus removed = deleteTree(walk, sub); !removed.ok())
                    return removed;
                continue;
            }
            if (opened.error == ENOENT)
                continue;
            // Anything else but a link or a file that took the folder's place since the listing.
            if (opened.error != ELOOP && opened.error != ENOTDIR)
                return opened;
        }
        // The attribute of a file does not keep it here; a file of another
        // owner cannot take it and still goes.
        walk.setNormal(folder, entry.name);
        const WalkStatus removed = walk.removeEntry(folder, entry.name);
        if (!removed.ok() && removed.error != ENOENT)
            return removed;
    }
    return walk.removeFolder(folder);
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
    if (opened.error == ENOENT)
        return {};
    if (opened.error == ELOOP || opened.error == ENOTDIR)
        return walk.removeTree(path);
    return opened;
}

std::string localPath(const QString& path)
{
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
