#include "platform/Paths.h"
#include "fakes/SpecialFiles.h"
#include "platform/FolderGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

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
    touch(root + QStringLiteral("/save/a.dat"));
    touch(root + QStringLiteral("/Save/b.dat"));

    struct Case {
        const char* name;
        QString written;
        platform::NameCase rule;
        QString expected;
    };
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
    EXPECT_EQ(platform::AppPaths(QStringLiteral("/")).GetAppDir(), QStringLiteral("/"));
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
    EXPECT_TRUE(platform::readWholeFile(QStringLiteral("/proc/self/status"), 16).isEmpty());
}

TEST(Paths, HolvaDirLiesUnderTheConfiguredRootOrHome)
{
    EXPECT_EQ(platform::AppPaths(QStringLiteral("/opt/t"), QStringLiteral("/srv/exam")).holvaDir(),
              QStringLiteral("/srv/exam/HOLVA/"));
    EXPECT_EQ(platform::AppPaths(QStringLiteral("/opt/t")).holvaDir(), QDir::homePath() + QStringLiteral("/HOLVA/"));
}

TEST(Paths, WriteWholeFileReplacesTheContent)
{
    QTemporaryDir tmp;
    const QString f = tmp.filePath(QStringLiteral("ToolPath.ini"));
    ASSERT_TRUE(platform::writeWholeFile(f, "a much longer first content"));
    ASSERT_TRUE(platform::writeWholeFile(f, "short"));
    EXPECT_EQ(platform::readWholeFile(f, platform::filecap::kSettings), QByteArray("short"));
    EXPECT_FALSE(platform::writeWholeFile(tmp.filePath(QStringLiteral("no/such/dir/x")), "x"));
}

TEST(PathsTest, PlainNames)
{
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
    EXPECT_EQ(platform::writeNewFile(f, "second"), platform::NewFileResult::Exists);
    EXPECT_EQ(platform::readWholeFile(f, platform::filecap::kGradedPaper), QByteArray("first"));
    EXPECT_EQ(platform::writeNewFile(tmp.filePath(QStringLiteral("no/such/dir/x")), "x"),
              platform::NewFileResult::Failed);
    // No temporary file is left behind, whatever happened.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("3600_sav.dat")});
}
