/*
 * Checks how the path of the development tool is read, asked for, saved and used to open a
 * question file. activate() copies ToolPath.ini into memory, and launch() works from that copy,
 * putting up boxes until it has a usable path or the candidate answers No. The fakes hand out
 * scripted answers and keep the messages, file requests and started programs for the tests to
 * compare. The file on disk is compared as raw bytes, because it is kept in code page 936.
 */
#include "onmachine/DevToolLaunch.h"

#include "fakes/FakeDialogs.h"
#include "fakes/FakeLauncher.h"
#include "fakes/SpecialFiles.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using onmachine::DevToolLaunch;
using onmachine::QuestionFile;
using platform::MsgAnswer;

namespace {

// Asked when no path is known. The refusal below comes first when a path is there but does not end
// in the program's name.
const QString kQuestion = QStringLiteral("未找到你系统中的Visual C++ 6.0程序，您是否手动查找。");
const QString kRefusal = QStringLiteral(
    "您没有正确选择Visual C++ 6.0程序在您的系统中的位置或未安装该程序。\r\n请正确选择或安装，否则不能正常做题。");

// The marker for a file that cannot be opened keeps it apart from an empty one; the table below
// expects both cases.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

// Returns void because ASSERT_TRUE needs it. A failure leaves this function alone, so the calling
// test still goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct Fixture {
    // Must stay the first member: the two folders below are named from it as the fixture is built.
    QTemporaryDir root;
    QString programDir = root.filePath(QStringLiteral("Tarvo"));
    QString candidate = root.filePath(QStringLiteral("HOLVA/00000000"));
    fakes::FakeDialogs dialogs;
    fakes::FakeLauncher launcher;

    Fixture()
    {
        QDir().mkpath(programDir);
        QDir().mkpath(candidate);
    }
    // The launch object works on this fixture's dialogs and launcher, so it must not outlive the
    // fixture. Subject T has its path checked against MSDEV.EXE; subject B, in the last test, does
    // not.
    DevToolLaunch make(const QString& subject = QStringLiteral("T"))
    {
        return DevToolLaunch(dialogs, launcher,
                             {programDir, QStringLiteral("MSDEV.EXE"), QStringLiteral("Visual C++ 6.0"), subject});
    }
    QString toolPathFile() const { return QDir(programDir).filePath(QStringLiteral("ToolPath.ini")); }
    std::vector<QString> texts() const
    {
        std::vector<QString> t;
        for (const auto& m : dialogs.messages)
            t.push_back(m.text);
        return t;
    }
};

}  // namespace

TEST(DevToolLaunch, LoopTable)
{
    // Answers are used up box by box and picks file dialog by file dialog. In the row with small
    // letters, Yes leads to the pick /opt/msdev.exe, which is saved, then refused (Ok), and the
    // question comes again (No). The file therefore keeps a path that was never started.
    const struct {
        const char* name;
        // No value means ToolPath.ini does not exist before the launch.
        std::optional<QByteArray> iniBefore;
        std::deque<MsgAnswer> answers;
        // An entry without a value is a file dialog that was cancelled. In the second row this
        // leaves an empty ToolPath.ini behind and brings the question back.
        std::deque<std::optional<QString>> picks;
        bool started;
        // The expected boxes in order; a missing or surplus box fails the row. DEV.EXE, shorter
        // than the 9 letters of MSDEV.EXE, must be refused like any other wrong name.
        std::vector<QString> boxes;
        // In the last row the short pick replaces a longer path, and no tail of the old one may
        // remain.
        QByteArray iniAfter;
    } rows[] = {
        {"no file and No", std::nullopt, {MsgAnswer::No}, {}, false, {kQuestion}, "<missing>"},
        {"Yes then cancel, then No",
         std::nullopt,
         {MsgAnswer::Yes, MsgAnswer::No},
         {std::nullopt},
         false,
         {kQuestion, kQuestion},
         ""},
        {"small letters refused",
         std::nullopt,
         {MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::No},
         {QStringLiteral("/opt/msdev.exe")},
         false,
         {kQuestion, kRefusal, kQuestion},
         "/opt/msdev.exe"},
        {"shorter than the name refused", QByteArray("DEV.EXE"), {MsgAnswer::Ok, MsgAnswer::No}, {}, false,
         {kRefusal, kQuestion}, "DEV.EXE"},
        {"stored path valid", QByteArray("/opt/vs dir/MSDev98/Bin/MSDEV.EXE"), {}, {}, true, {},
         "/opt/vs dir/MSDev98/Bin/MSDEV.EXE"},
        {"pick replaces a longer path whole",
         QByteArray("/a/much/longer/path/that/is/wrong.exe"),
         {MsgAnswer::Ok, MsgAnswer::Yes},
         {QStringLiteral("/b/MSDEV.EXE")},
         true,
         {kRefusal, kQuestion},
         "/b/MSDEV.EXE"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Fixture fx;
        if (r.iniBefore)
            writeBytes(fx.toolPathFile(), *r.iniBefore);
        fx.dialogs.answers = r.answers;
        fx.dialogs.fileAnswers = r.picks;
        auto launch = fx.make();
        launch.activate();
        EXPECT_EQ(launch.launch(fx.candidate, QuestionFile::Blank), r.started);
        EXPECT_EQ(fx.texts(), r.boxes);
        // Question and refusal share one caption and icon, so a single loop covers whatever mix a
        // row produced.
        for (const auto& m : fx.dialogs.messages) {
            EXPECT_EQ(m.caption, QStringLiteral("安装提示"));
            EXPECT_EQ(m.icon, platform::MsgIcon::Information);
        }
        EXPECT_EQ(readBytes(fx.toolPathFile()), r.iniAfter);
        EXPECT_EQ(fx.launcher.started.size(), r.started ? 1u : 0u);
        if (r.started) {
            EXPECT_TRUE(fx.launcher.started[0].program.endsWith(QStringLiteral("MSDEV.EXE")));
        }
    }
}

TEST(DevToolLaunch, StartsWithOneArgumentNamingTheQuestionFile)
{
    Fixture fx;
    // A candidate folder with a blank in its path, and a path in code page 936.
    fx.candidate = fx.root.filePath(QStringLiteral("my HOLVA/00000000"));
    // The blank in this folder's name must not split the argument; the path is expected back as
    // one entry without added quotes.
    QDir().mkpath(fx.candidate);
    writeBytes(fx.toolPathFile(), QByteArray("/opt/\xb9\xa4\xbe\xdf/MSDEV.EXE"));  // 工具
    auto launch = fx.make();
    launch.activate();
    // The four bytes written above have to come back as two characters, which fails if the file is
    // read as UTF-8 or Latin-1.
    EXPECT_EQ(launch.toolPath(), QStringLiteral("/opt/工具/MSDEV.EXE"));
    ASSERT_TRUE(launch.launch(fx.candidate, QuestionFile::Modi));
    ASSERT_EQ(fx.launcher.started.size(), 1u);
    EXPECT_EQ(fx.launcher.started[0].program, QStringLiteral("/opt/工具/MSDEV.EXE"));
    EXPECT_EQ(fx.launcher.started[0].arguments, QStringList{fx.candidate + QStringLiteral("/modi1.c")});
}

TEST(DevToolLaunch, ManualPickIsSavedInCodePage936)
{
    Fixture fx;
    // There is no ToolPath.ini yet, so launching asks first; Yes opens the file dialog, which
    // returns the pick below.
    fx.dialogs.answers = {MsgAnswer::Yes};
    fx.dialogs.fileAnswers = {QStringLiteral("/opt/工具/MSDEV.EXE")};
    auto launch = fx.make();
    launch.activate();
    ASSERT_TRUE(launch.launch(fx.candidate, QuestionFile::Blank));
    // Two characters become four bytes in code page 936; UTF-8 would have taken six.
    EXPECT_EQ(readBytes(fx.toolPathFile()), QByteArray("/opt/\xb9\xa4\xbe\xdf/MSDEV.EXE"));
    ASSERT_EQ(fx.dialogs.fileRequests.size(), 1u);
    // The file dialog is opened without a filter or a title of its own.
    EXPECT_TRUE(fx.dialogs.fileRequests[0].filters.isEmpty());
    EXPECT_TRUE(fx.dialogs.fileRequests[0].title.isEmpty());
}

TEST(DevToolLaunch, APickThatCannotBeSavedIsReportedAndStillServes)
{
    Fixture fx;
    // A folder in the file's place: the pick cannot be written.
    ASSERT_TRUE(QDir().mkpath(fx.toolPathFile()));
    fx.dialogs.answers = {MsgAnswer::Yes};
    fx.dialogs.fileAnswers = {QStringLiteral("/opt/MSDEV.EXE")};
    auto launch = fx.make();
    ASSERT_TRUE(launch.launch(fx.candidate, QuestionFile::Blank));
    // The first box is the question and the second the failed save. No refusal follows, as the
    // pick itself ends in the right name.
    ASSERT_EQ(fx.dialogs.messages.size(), 2u);
    // The message carries the full path and the reason, here that a folder stands where the file
    // should be.
    EXPECT_EQ(fx.dialogs.messages[1].text, QStringLiteral("工具路径保存失败：") + fx.toolPathFile()
                                               + QStringLiteral("（这是一个文件夹，不是文件）"));
    EXPECT_EQ(fx.dialogs.messages[1].caption, QStringLiteral("Kavrin模拟软件"));
    EXPECT_EQ(fx.launcher.started.size(), 1u);
}

TEST(DevToolLaunch, ThirdItemPrefersProg1)
{
    // prog1.c wins whenever it is there as a file. Without it the answer is proj1.c, even when
    // that does not exist either.
    const struct {
        const char* name;
        QStringList files;
        QString expected;
    } rows[] = {
        {"both", {QStringLiteral("prog1.c"), QStringLiteral("proj1.c")}, QStringLiteral("prog1.c")},
        {"prog1 only", {QStringLiteral("prog1.c")}, QStringLiteral("prog1.c")},
        {"proj1 only", {QStringLiteral("proj1.c")}, QStringLiteral("proj1.c")},
        {"neither", {}, QStringLiteral("proj1.c")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Fixture fx;
        for (const QString& f : r.files)
            writeBytes(QDir(fx.candidate).filePath(f), "int main(){}");
        // A folder named prog1.c is not a file.
        if (r.files.isEmpty())
            QDir(fx.candidate).mkdir(QStringLiteral("prog1.c"));
        // A path ending in the right name passes without a box, so the test comes straight to the
        // choice of file.
        writeBytes(fx.toolPathFile(), "/x/MSDEV.EXE");
        auto launch = fx.make();
        launch.activate();
        ASSERT_TRUE(launch.launch(fx.candidate, QuestionFile::Prog));
        EXPECT_EQ(fx.launcher.started.at(0).arguments,
                  QStringList{QDir(fx.candidate).filePath(r.expected)});
    }
}

TEST(DevToolLaunch, ActivationReadsTheFileAgainAndOnlyItsExactName)
{
    Fixture fx;
    auto launch = fx.make();
    // The name in small letters counts as another file where the file system tells case apart, so
    // its path must not be picked up.
    writeBytes(QDir(fx.programDir).filePath(QStringLiteral("toolpath.ini")), "/wrong/MSDEV.EXE");
    launch.activate();
    EXPECT_TRUE(launch.toolPath().isEmpty());

    // Both spellings now stand side by side, and the exact one must be the one read.
    writeBytes(fx.toolPathFile(), "/first/MSDEV.EXE");
    launch.activate();
    EXPECT_EQ(launch.toolPath(), QStringLiteral("/first/MSDEV.EXE"));
    // A refusal empties the copy in memory only; the next activation reads the file again.
    QFile::remove(fx.toolPathFile());
    writeBytes(fx.toolPathFile(), "/bad/msdev.exe");
    launch.activate();
    // Ok closes the refusal and No ends the question that follows, so the launch fails with the
    // copy emptied and the file untouched.
    fx.dialogs.answers = {MsgAnswer::Ok, MsgAnswer::No};
    EXPECT_FALSE(launch.launch(fx.candidate, QuestionFile::Blank));
    EXPECT_TRUE(launch.toolPath().isEmpty());
    EXPECT_EQ(readBytes(fx.toolPathFile()), QByteArray("/bad/msdev.exe"));
    launch.activate();
    EXPECT_EQ(launch.toolPath(), QStringLiteral("/bad/msdev.exe"));
    // Without the file the copy keeps its value.
    QFile::remove(fx.toolPathFile());
    launch.activate();
    // The value loaded by the activation before the file was removed must still be there.
    EXPECT_EQ(launch.toolPath(), QStringLiteral("/bad/msdev.exe"));
}

// A named pipe, a link to an endless device or a path stretched past the cap
// standing as ToolPath.ini is read at once as no file: the copy keeps its value.
TEST(DevToolLaunch, ASpecialToolPathFileCountsAsMissing)
{
    for (const auto& c : fakes::specialFileCases()) {
        SCOPED_TRACE(c.name);
        Fixture fx;
        auto launch = fx.make();
        // A known value is loaded first, so that keeping it can be told apart from clearing it and
        // from taking the second path below.
        writeBytes(fx.toolPathFile(), "/first/MSDEV.EXE");
        launch.activate();
        fakes::readSpecialFile(fx.toolPathFile(), c.kind, platform::filecap::kSettings, "/second/MSDEV.EXE",
                               [&] { launch.activate(); });
        EXPECT_EQ(launch.toolPath(), QStringLiteral("/first/MSDEV.EXE"));
    }
}

TEST(DevToolLaunch, OtherSubjectsStartAKnownPathUnchecked)
{
    Fixture fx;
    // This path does not end in MSDEV.EXE, the name make() still passes in, so subject T would
    // have refused it. Here it has to start with no box at all.
    writeBytes(fx.toolPathFile(), "/usr/bin/vb6");
    auto launch = fx.make(QStringLiteral("B"));
    launch.activate();
    EXPECT_TRUE(launch.launch(fx.candidate, QuestionFile::Blank));
    EXPECT_TRUE(fx.dialogs.messages.empty());
}
