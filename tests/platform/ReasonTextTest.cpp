/*
 * Pins down how failures become the words a window shows. An errno value or an SQLite result code
 * is first mapped to a reason, and the reason is then turned into a short Chinese text; the tables
 * here check both steps. The first table also guards the whole enumeration, so a new reason needs
 * a row there before the tests pass again.
 */
#include "platform/ReasonText.h"
#include "platform/Database.h"

// Has to come before the header, which declares SQLCipher's key functions only when this is
// defined.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <cerrno>

using platform::Access;
using platform::Reason;

namespace {

// Finds a letter anywhere in the text, so an English system message that slipped into a Chinese
// one is caught.
bool hasLatinLetters(const QString& text)
{
    return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

}  // namespace

// Every reason a window can name, with the words it shows.
TEST(ReasonText, EveryReasonHasItsOwnChineseWords)
{
    const struct {
        Reason reason;
        const char* text;
    } rows[] = {
        {Reason::DiskFull, "磁盘空间不足"},
        {Reason::NoWritePermission, "没有写入权限"},
        {Reason::NoReadPermission, "没有读取权限"},
        {Reason::ReadOnlyDisk, "磁盘是只读的"},
        {Reason::FileMissing, "文件不存在"},
        {Reason::NotAFolder, "路径中有一项不是文件夹"},
        {Reason::IsAFolder, "这是一个文件夹，不是文件"},
        {Reason::IsALink, "这是一个符号链接"},
        {Reason::NotRegularFile, "不是普通文件"},
        {Reason::AlreadyExists, "已有同名的文件或文件夹"},
        {Reason::InUse, "文件正在被使用"},
        {Reason::TooManyOpenFiles, "打开的文件过多"},
        {Reason::NoMemory, "内存不足"},
        {Reason::NameTooLong, "文件名过长"},
        {Reason::FileTooLarge, "文件过大"},
        {Reason::DiskError, "磁盘读写出错"},
        {Reason::FolderNotEmpty, "文件夹不是空的"},
        {Reason::DatabaseCorrupt, "数据库已损坏"},
        {Reason::DatabaseWrongKey, "数据库密码错误，或文件不是数据库"},
        {Reason::DatabaseBusy, "数据库正被其他程序使用"},
        {Reason::DatabaseCannotOpen, "无法打开数据库文件"},
        {Reason::DatabaseRefused, "数据库拒绝了这项修改"},
        {Reason::DatabaseFailed, "数据库操作出错"},
        {Reason::Unknown, "系统错误"},
    };
    // The table covers the whole enumeration, Unknown being its last value.
    ASSERT_EQ(std::size(rows), size_t(Reason::Unknown) + 1);
    // Collects the texts already met, so that no two reasons can share their words and become
    // impossible to tell apart on screen.
    QSet<QString> seen;
    for (const auto& row : rows) {
        const QString text = platform::reasonText(row.reason);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(text, QString::fromUtf8(row.text));
        EXPECT_FALSE(hasLatinLetters(text));
        EXPECT_FALSE(seen.contains(text)) << "two reasons read alike";
        seen.insert(text);
    }
    // The reason follows the text in full-width brackets, with no blank between.
    EXPECT_EQ(platform::withReason(QStringLiteral("/p/save/1_sav.dat"), Reason::DiskFull),
              QStringLiteral("/p/save/1_sav.dat（磁盘空间不足）"));
}

// The access matters for EACCES and EPERM, which become a missing write or read permission
// according to what was tried. ELOOP counts as a link because opening a symbolic link with
// O_NOFOLLOW fails with it. EINVAL and 0 show that values without a reason of their own end up as
// Unknown.
TEST(ReasonText, ErrnoValues)
{
    const struct {
        int error;
        Access access;
        Reason reason;
    } rows[] = {
        {ENOSPC, Access::Write, Reason::DiskFull},
        {EDQUOT, Access::Write, Reason::DiskFull},
        {EACCES, Access::Write, Reason::NoWritePermission},
        {EPERM, Access::Write, Reason::NoWritePermission},
        {EACCES, Access::Read, Reason::NoReadPermission},
        {EPERM, Access::Read, Reason::NoReadPermission},
        {EROFS, Access::Write, Reason::ReadOnlyDisk},
        {ENOENT, Access::Read, Reason::FileMissing},
        {ENOTDIR, Access::Write, Reason::NotAFolder},
        {EISDIR, Access::Write, Reason::IsAFolder},
        {ELOOP, Access::Read, Reason::IsALink},
        {ENXIO, Access::Write, Reason::NotRegularFile},
        {ENODEV, Access::Read, Reason::NotRegularFile},
        {EEXIST, Access::Write, Reason::AlreadyExists},
        {EBUSY, Access::Write, Reason::InUse},
        {ETXTBSY, Access::Write, Reason::InUse},
        {EMFILE, Access::Read, Reason::TooManyOpenFiles},
        {ENFILE, Access::Read, Reason::TooManyOpenFiles},
        {ENOMEM, Access::Read, Reason::NoMemory},
        {ENAMETOOLONG, Access::Write, Reason::NameTooLong},
        {EFBIG, Access::Write, Reason::FileTooLarge},
        {EIO, Access::Read, Reason::DiskError},
        {ENOTEMPTY, Access::Write, Reason::FolderNotEmpty},
        {EINVAL, Access::Write, Reason::Unknown},
        {0, Access::Write, Reason::Unknown},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.error);
        EXPECT_EQ(platform::reasonOfErrno(row.error, row.access), row.reason);
        // The shortcut from errno to text must agree with the two separate steps.
        EXPECT_EQ(platform::errnoText(row.error, row.access), platform::reasonText(row.reason));
    }
}

// Extended result codes count by their primary code.
TEST(ReasonText, SqliteResultCodes)
{
    // An extended code holds its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, or 2 *
    // 256 + 5, and 5 is SQLITE_BUSY. SQLITE_NOTADB alone reads as a corrupt database here; no row
    // leads to DatabaseWrongKey.
    const struct {
        int code;
        Reason reason;
    } rows[] = {
        {SQLITE_FULL, Reason::DiskFull},
        {SQLITE_READONLY, Reason::NoWritePermission},
        {SQLITE_READONLY_DBMOVED, Reason::NoWritePermission},
        {SQLITE_PERM, Reason::NoWritePermission},
        {SQLITE_CORRUPT, Reason::DatabaseCorrupt},
        {SQLITE_CORRUPT_VTAB, Reason::DatabaseCorrupt},
        {SQLITE_NOTADB, Reason::DatabaseCorrupt},
        {SQLITE_BUSY, Reason::DatabaseBusy},
        {SQLITE_BUSY_SNAPSHOT, Reason::DatabaseBusy},
        {SQLITE_LOCKED, Reason::DatabaseBusy},
        {SQLITE_PROTOCOL, Reason::DatabaseBusy},
        {SQLITE_CANTOPEN, Reason::DatabaseCannotOpen},
        {SQLITE_NOMEM, Reason::NoMemory},
        {SQLITE_IOERR, Reason::DiskError},
        {SQLITE_IOERR_WRITE, Reason::DiskError},
        {SQLITE_TOOBIG, Reason::FileTooLarge},
        {SQLITE_NOLFS, Reason::FileTooLarge},
        {SQLITE_CONSTRAINT, Reason::DatabaseRefused},
        {SQLITE_CONSTRAINT_UNIQUE, Reason::DatabaseRefused},
        {SQLITE_MISMATCH, Reason::DatabaseRefused},
        {SQLITE_ERROR, Reason::DatabaseFailed},
        {SQLITE_SCHEMA, Reason::DatabaseFailed},
        {SQLITE_MISUSE, Reason::DatabaseFailed},
        {SQLITE_RANGE, Reason::DatabaseFailed},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        // Without the second argument the disk counts as writable, so a read-only result is put
        // down to permissions.
        EXPECT_EQ(platform::reasonOfSqlite(row.code), row.reason);
        // On a disk mounted read-only a refused write is the disk's doing; no other reason changes.
        EXPECT_EQ(platform::reasonOfSqlite(row.code, true),
                  row.reason == Reason::NoWritePermission ? Reason::ReadOnlyDisk : row.reason);
    }
}
