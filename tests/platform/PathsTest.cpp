/*
 * Checks how written Windows-style names become real paths below an application folder, and how
 * whole files are read and written there. Reading gives back the complete content or an empty
 * array, with a caller's cap as the limit. Saving replaces content, whereas writeNewFile refuses a
 * path already taken; both report a reason on failure and leave no stray files. The tests work on
 * real files in temporary folders and on /proc, so they need Linux and a file system that tells
 * letter case apart.
 */
#include "platform/Paths.h"
#include "fakes/SpecialFiles.h"
#include "platform/FolderGuard.h"
#include "platform/ReasonText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// Creates missing parent folders and replaces earlier content. A failed ASSERT in here ends this
// helper, not the test that called it. The data is on disk on return, because the destructor of f
// closes the file.
void touch(const QString& path, const QByteArray& data = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

}  // namespace

TEST(Paths, ResolvesBackslashesAndCase)
{
    QTemporaryDir tmp;
    const QString root = tmp.path();
    touch(root + QStringLiteral("/data/GenerCodeOper.dat"));
    touch(root + QStringLiteral("/res/img/背景.bmp"));
    // Two folders that differ only in case give the "exact name preferred" row a real choice:
    // "Save\" must find Save, though save matches as well when case is ignored.
    touch(root + QStringLiteral("/save/a.dat"));
    touch(root + QStringLiteral("/Save/b.dat"));

    struct Case {
        const char* name;
        QString written;
        platform::NameCase rule;
        QString expected;
    };
    // Under the insensitive rule each existing component takes its spelling from the disk and a
    // missing one stays as written: "DATA\New\X.txt" becomes data/New/X.txt. The exact rule only
    // turns the backslashes, even if no such file exists.
    const Case cases[] = {
        {"backslashes", QStringLiteral("data\\GenerCodeOper.dat"), platform::NameCase::Insensitive,
         root + QStringLiteral("/data/GenerCodeOper.dat")},
        {"mixed case", QStringLiteral("Data\\GenerCodeoper.dat"), platform::NameCase::Insensitive,
         root + QStringLiteral("/data/GenerCodeOper.dat")},
        {"exact rule keeps the name", QStringLiteral("Data\\GenerCodeoper.dat"), platform::NameCase::Exact,
         root + QStringLiteral("/Data/GenerCodeoper.dat")},
        {"Chinese name", QStringLiteral("RES\\IMG\\背景.bmp"), platform::NameCase::Insensitive,
         root + QStringLiteral("/res/img/背景.bmp")},
        {"exact name preferred", QStringLiteral("Save\\"), platform::NameCase::Insensitive,
         root + QStringLiteral("/Save/")},
        {"missing component kept as written", QStringLiteral("DATA\\New\\X.txt"), platform::NameCase::Insensitive,
         root + QStringLiteral("/data/New/X.txt")},
        {"dot and dot-dot", QStringLiteral(".\\res\\..\\DATA\\gENERcODEoPER.DAT"), platform::NameCase::Insensitive,
         root + QStringLiteral("/data/GenerCodeOper.dat")},
    };
    using platform::NameCase;
    const platform::AppPaths paths(root);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paths.path(c.written, c.rule), c.expected);
    }
}

TEST(Paths, AppDirHasExactlyOneTrailingSeparator)
{
    QTemporaryDir tmp;
    EXPECT_EQ(platform::AppPaths(tmp.path()).GetAppDir(), tmp.path() + u'/');
    EXPECT_EQ(platform::AppPaths(tmp.path() + u'/').GetAppDir(), tmp.path() + u'/');
    // The root already ends in its separator, so adding one blindly would give "//".
    EXPECT_EQ(platform::AppPaths(QStringLiteral("/")).GetAppDir(), QStringLiteral("/"));
    // No rule is passed here, so this also shows that ignoring case is the default.
    EXPECT_EQ(platform::AppPaths(QStringLiteral("/")).path(QStringLiteral("PROC\\Version")),
              QStringLiteral("/proc/version"));
}

TEST(Paths, ReadAppFileTakesANameWithLeadingBackslash)
{
    QTemporaryDir tmp;
    touch(tmp.path() + QStringLiteral("/data/GenerCodeOper.dat"), "KVRNP1129813AA1AA");
    const platform::AppPaths paths(tmp.path());
    EXPECT_EQ(paths.ReadAppFile(QStringLiteral("\\Data\\GenerCodeoper.dat"), platform::filecap::kDataFile),
              QByteArray("KVRNP1129813AA1AA"));
    // A missing file reads as empty, so callers cannot tell it from a file with no content.
    EXPECT_TRUE(
        paths.ReadAppFile(QStringLiteral("\\Data\\Missing.dat"), platform::filecap::kDataFile).isEmpty());
    // At the root the bare folder is "/" and the name still reaches the file.
    EXPECT_FALSE(platform::AppPaths(QStringLiteral("/"))
                     .ReadAppFile(QStringLiteral("\\Proc\\Version"), platform::filecap::kDataFile)
                     .isEmpty());
}

TEST(Paths, ReadWholeFileTakesRegularFilesUpToTheirCap)
{
    QTemporaryDir tmp;
    const QString f = tmp.filePath(QStringLiteral("sys.ini"));
    const qint64 cap = 10000;
    // Longer than the first buffer, so the read grows it up to the cap.
    const QByteArray atCap(cap, 'x');
    touch(f, atCap);
    EXPECT_EQ(platform::readWholeFile(f, cap), atCap);
    // One byte over the cap gives nothing at all, not the first cap bytes; a cut file could
    // otherwise pass for a complete one.
    EXPECT_TRUE(platform::readWholeFile(f, cap - 1).isEmpty());
    touch(f, QByteArray());
    EXPECT_TRUE(platform::readWholeFile(f, cap).isEmpty());
    EXPECT_TRUE(platform::readWholeFile(tmp.path(), cap).isEmpty());  // a folder
    EXPECT_TRUE(platform::readWholeFile(tmp.filePath(QStringLiteral("missing")), cap).isEmpty());

    for (const auto& c : fakes::specialFileCases()) {
        SCOPED_TRACE(c.name);
        fakes::readSpecialFile(f, c.kind, cap, "[avi3]\r\ncount=1\r\n",
                               [&] { EXPECT_TRUE(platform::readWholeFile(f, cap).isEmpty()); });
    }

    // Files under /proc report the size 0: they are read to their end, and
    // held to the cap all the same.
    const QByteArray status =
        platform::readWholeFile(QStringLiteral("/proc/self/status"), platform::filecap::kProcessInfo);
    EXPECT_TRUE(status.startsWith("Name:")) << status.left(40).constData();
    EXPECT_TRUE(status.contains("\nUid:"));
    // With a reported size of 0 the cap cannot be checked beforehand; the reader has to notice
    // during the read that more than 16 bytes come.
    EXPECT_TRUE(platform::readWholeFile(QStringLiteral("/proc/self/status"), 16).isEmpty());
}

TEST(Paths, HolvaDirLiesUnderTheConfiguredRootOrHome)
{
    // The second argument moves HOLVA away from the home folder; the application folder /opt/t
    // plays no part in either result.
    EXPECT_EQ(platform::AppPaths(QStringLiteral("/opt/t"), QStringLiteral("/srv/exam")).holvaDir(),
              QStringLiteral("/srv/exam/HOLVA/"));
    EXPECT_EQ(platform::AppPaths(QStringLiteral("/opt/t")).holvaDir(), QDir::homePath() + QStringLiteral("/HOLVA/"));
}

TEST(Paths, WriteWholeFileReplacesTheContent)
{
    QTemporaryDir tmp;
    const QString f = tmp.filePath(QStringLiteral("ToolPath.ini"));
    ASSERT_TRUE(platform::writeWholeFile(f, "a much longer first content"));
    // The second content is shorter on purpose: a write that did not truncate would leave the tail
    // of the first behind it.
    ASSERT_TRUE(platform::writeWholeFile(f, "short"));
    EXPECT_EQ(platform::readWholeFile(f, platform::filecap::kSettings), QByteArray("short"));
    // Missing folders are not created, so the write fails.
    EXPECT_FALSE(platform::writeWholeFile(tmp.filePath(QStringLiteral("no/such/dir/x")), "x"));
}

TEST(PathsTest, PlainNames)
{
    // A plain name is a single path component. Both separators are refused, as are the two names
    // that mean a folder itself or its parent, while "..." is an ordinary name on Linux. A NUL is
    // refused because system calls end the name there: "ab", NUL, "cd" would reach the file "ab".
    const struct {
        QString name;
        bool plain;
    } cases[] = {
        {QStringLiteral("00000000"), true},
        {QStringLiteral("12  4567"), true},
        {QStringLiteral("答案"), true},
        {QStringLiteral("..."), true},
        {QStringLiteral("12/../.."), false},
        {QStringLiteral("1\\.."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("."), false},
        {QString(), false},
        {QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(platform::isPlainName(c.name), c.plain);
    }
}

TEST(Paths, WriteNewFileNeverReplaces)
{
    QTemporaryDir tmp;
    const QString f = tmp.filePath(QStringLiteral("3600_sav.dat"));
    EXPECT_EQ(platform::writeNewFile(f, "first"), platform::NewFileResult::Written);
    // The read below shows that the refusal left the first content untouched.
    EXPECT_EQ(platform::writeNewFile(f, "second"), platform::NewFileResult::Exists);
    EXPECT_EQ(platform::readWholeFile(f, platform::filecap::kGradedPaper), QByteArray("first"));
    EXPECT_EQ(platform::writeNewFile(tmp.filePath(QStringLiteral("no/such/dir/x")), "x"),
              platform::NewFileResult::Failed);
    // No temporary file is left behind, whatever happened.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("3600_sav.dat")});
}

// A write that fails says why after the path, and leaves nothing behind.
TEST(Paths, AFailedWriteSaysWhy)
{
    using platform::Reason;
    QTemporaryDir tmp;
    touch(tmp.filePath(QStringLiteral("file")));
    ASSERT_TRUE(QDir().mkpath(tmp.filePath(QStringLiteral("folder"))));
    // Each path fails for a different cause. The last name has 300 characters, more than the 255
    // bytes that common Linux file systems allow for one component.
    const struct {
        const char* name;
        QString path;
        Reason reason;
        bool newFileToo;  // writeNewFile takes anything standing there as taken
    } rows[] = {
        {"folder in the file's place", tmp.filePath(QStringLiteral("folder")), Reason::IsAFolder, false},
        {"a file in a folder's place", tmp.filePath(QStringLiteral("file/x")), Reason::NotAFolder, true},
        {"no such folder", tmp.filePath(QStringLiteral("none/x")), Reason::FileMissing, true},
        {"name too long", tmp.filePath(QString(300, u'n')), Reason::NameTooLong, true},
    };
    // Taken after the setup, so whatever a failed write leaves beside these entries shows up as a
    // difference.
    const QStringList before =
        QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const platform::Status saved = platform::saveWholeFile(row.path, "data");
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.error().message, platform::withReason(row.path, row.reason));
        if (row.newFileToo) {
            // Starts as Unknown, so the comparison below passes only if the call fills the reason
            // in.
            Reason reason = Reason::Unknown;
            EXPECT_EQ(platform::writeNewFile(row.path, "data", &reason), platform::NewFileResult::Failed);
            EXPECT_EQ(reason, row.reason);
        }
    }
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    // The listing above covers only the top level, so the folder that stood in the file's place is
    // looked into separately.
    EXPECT_TRUE(QDir(tmp.filePath(QStringLiteral("folder"))).isEmpty());
}

TEST(Paths, AWriteBeyondTheFileSizeLimitIsAFileTooLarge)
{
    QTemporaryDir tmp;
    const QString f = tmp.filePath(QStringLiteral("ToolPath.ini"));
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, the write that
    // passes the limit fails with an error the code can report.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit goes down. The hard limit stays, since a process without privileges
    // could not raise it again afterwards.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // 64 bytes against a limit of 16. Results are kept and checked later, because an ASSERT that
    // returned here would leave the whole test program under the small limit.
    const platform::Status saved = platform::saveWholeFile(f, QByteArray(64, 'x'));
    platform::Reason reason = platform::Reason::Unknown;
    const auto written = platform::writeNewFile(f, QByteArray(64, 'x'), &reason);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().message, f + QStringLiteral("（文件过大）"));
    EXPECT_EQ(written, platform::NewFileResult::Failed);
    EXPECT_EQ(reason, platform::Reason::FileTooLarge);
    EXPECT_TRUE(QDir(tmp.path()).isEmpty());
}

// As a save in place: the file keeps its permissions, and a link at the path
// has the file it names written.
TEST(Paths, SaveWholeFileKeepsPermissionsAndWritesThroughALink)
{
    QTemporaryDir tmp;
    const QString f = tmp.filePath(QStringLiteral("ToolPath.ini"));
    touch(f, "old");
    // Mode 0604 is unlike what a newly created file usually gets, so a save that swapped in a new
    // file without copying the permissions would show.
    ASSERT_TRUE(QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    const QString link = tmp.filePath(QStringLiteral("link.ini"));
    ASSERT_TRUE(QFile::link(f, link));
    ASSERT_TRUE(platform::saveWholeFile(link, "new").ok());
    // Renaming a finished temporary file over the path as given would have put a regular file in
    // the link's place.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(platform::readWholeFile(f, 16), QByteArray("new"));
    // The User flags repeat the owner's for the owner running the test.
    EXPECT_EQ(QFile::permissions(f) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
}
