#include "platform/FolderGuard.h"

#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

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
