/*
 * Turns a failure reason into the Chinese words shown to the user. Both errnoText and withReason
 * take their wording from the switch in reasonText, so a text changed there changes everywhere.
 */
#include "platform/ReasonText.h"

namespace platform {

QString reasonText(Reason reason)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a Reason added without a text.
    switch (reason) {
    case Reason::DiskFull:
        return QStringLiteral("磁盘空间不足");
    case Reason::NoWritePermission:
        return QStringLiteral("没有写入权限");
    case Reason::NoReadPermission:
        return QStringLiteral("没有读取权限");
    case Reason::ReadOnlyDisk:
        return QStringLiteral("磁盘是只读的");
    case Reason::FileMissing:
        return QStringLiteral("文件不存在");
    case Reason::NotAFolder:
        return QStringLiteral("路径中有一项不是文件夹");
    case Reason::IsAFolder:
        return QStringLiteral("这是一个文件夹，不是文件");
    case Reason::IsALink:
        return QStringLiteral("这是一个符号链接");
    case Reason::NotRegularFile:
        return QStringLiteral("不是普通文件");
    case Reason::AlreadyExists:
        return QStringLiteral("已有同名的文件或文件夹");
    case Reason::InUse:
        return QStringLiteral("文件正在被使用");
    case Reason::TooManyOpenFiles:
        return QStringLiteral("打开的文件过多");
    case Reason::NoMemory:
        return QStringLiteral("内存不足");
    case Reason::NameTooLong:
        return QStringLiteral("文件名过长");
    case Reason::FileTooLarge:
        return QStringLiteral("文件过大");
    case Reason::DiskError:
        return QStringLiteral("磁盘读写出错");
    case Reason::FolderNotEmpty:
        return QStringLiteral("文件夹不是空的");
    case Reason::DatabaseCorrupt:
        return QStringLiteral("数据库已损坏");
    case Reason::DatabaseWrongKey:
        return QStringLiteral("数据库密码错误，或文件不是数据库");
    case Reason::DatabaseBusy:
        return QStringLiteral("数据库正被其他程序使用");
    case Reason::DatabaseCannotOpen:
        return QStringLiteral("无法打开数据库文件");
    case Reason::DatabaseRefused:
        return QStringLiteral("数据库拒绝了这项修改");
    case Reason::DatabaseFailed:
        return QStringLiteral("数据库操作出错");
    // Leaves the switch for the general text below, which also covers a value outside the
    // enumerators.
    case Reason::Unknown:
        break;
    }
    return QStringLiteral("系统错误");
}

QString errnoText(int error, Access access)
{
    // Works from the number passed in, not the global errno, so a caller must take that value
    // before a later call overwrites it.
    return reasonText(reasonOfErrno(error, access));
}

QString withReason(const QString& what, Reason reason)
{
    // The brackets are full-width: "a.txt" with DiskFull gives "a.txt（磁盘空间不足）". An empty what
    // leaves the bracketed reason alone.
    return what + QStringLiteral("（") + reasonText(reason) + QStringLiteral("）");
}

}  // namespace platform
