/*
 * Runs GradingRun against fake entry points to pin the scoring rules, and against the library
 * loader to pin the load failures. A test puts a set row into the subject's table, or an answer
 * archive into the program folder, and then grades. Results come back through the score cells, the
 * OperErrorText fields of the state and the dialogs. Because the run removes Temp at its end, the
 * fake notes the key bytes and Temp's file names during the call, where the tests can still
 * compare them.
 */
#include "GradingFixture.h"

#include "archive/ArchiveWriter.h"
#include "fakes/EndProgramGuard.h"
#include "fakes/QtPrinters.h"
#include "onmachine/GradingEntryPoints.h"
#include "onmachine/GradingRun.h"
#include "platform/GradingLog.h"

using namespace gradingtest;
using onmachine::GradingRun;
using onmachine::ScoreCells;

namespace {

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QByteArray gbk(const char* utf8)
{
    return platform::cp936::encode(QString::fromUtf8(utf8));
}

// The three keys differ in text and in their ending: the second closes with a line break, the
// first and third do not. A run that trimmed a key, added a line end or mixed up two questions
// would show in the key bytes.
SetRow keyedRow()
{
    SetRow row;
    row.DABZ[0] = u("#B\r\nCK|blank1.c|10|第一处填空\r\nFW s += a[i];\r\n#E");
    row.DABZ[1] = u("#B\r\nCK|modi1.c|15|改错\r\n#E\r\n");
    row.DABZ[2] = u("#B\r\nCK|prog1.c|40|设计\r\n#E");
    return row;
}

class GradingRunTest : public ::testing::Test, public GradingFixture {
protected:
    FakeEntryPoints entries;

    // The cells start empty, so a cell the run leaves alone still equals an empty string
    // afterwards. The entry points are a parameter so that a test can put the library loader in
    // place of the fake.
    ScoreCells run(onmachine::GradingEntryPoints& entryPoints)
    {
        ScoreCells cells;
        GradingRun({state, paths, testModule, compress, entryPoints}).run(cells);
        return cells;
    }
    ScoreCells run() { return run(entries); }
};

}  // namespace

TEST_F(GradingRunTest, GradesTheThreeQuestionsOfAC_Set)
{
    addSet(QStringLiteral("TWO_C_SJT"), 7, keyedRow());
    // One answer for each call, in call order. The first text holds two numbers around a message
    // line, giving 10 + 15 = 25 and the message without its leading blank. The second has result
    // 0, which leaves its cell empty, while the third succeeds with no text and scores 0.
    entries.answers = {{1, gbk("10\r\n 错误信息为：第二处错误\r\n15\r\n")}, {0, {}}, {1, {}}};

    const ScoreCells cells = run();

    ASSERT_EQ(entries.calls.size(), 3u);
    const QString candidate = candidateFolder() + u'/';
    EXPECT_TRUE(candidate.endsWith(QLatin1String("/HOLVA/00000000/")));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries.calls[i].entry, QStringLiteral("C2_Gradix"));
        EXPECT_EQ(entries.calls[i].answerFolder, candidate);
        EXPECT_EQ(entries.calls[i].keyPath, tempFolder() + QStringLiteral("/Record%1.txt").arg(i + 1));
        // The key whole, in code page 936, nothing added.
        EXPECT_EQ(entries.calls[i].keyBytes, platform::cp936::encode(keyedRow().DABZ[i]));
        // The list is the same during all three calls, so every key is written before the first
        // question is graded.
        EXPECT_EQ(entries.calls[i].tempFiles,
                  (QStringList{QStringLiteral("Record1.txt"), QStringLiteral("Record2.txt"), QStringLiteral("Record3.txt")}));
    }
    // Question 2's call gave no result: no score, no message.
    EXPECT_EQ(cells, (ScoreCells{u("25"), QString(), u("0")}));
    EXPECT_EQ(state.OperErrorText1, u("\r\n错误信息为：第二处错误"));
    EXPECT_EQ(state.OperErrorText2, QString());
    EXPECT_EQ(state.OperErrorText3, QString());
    EXPECT_FALSE(QFileInfo::exists(tempFolder()));
}

// For these subjects only question 2's key is used: DABZ[1] becomes Record2.txt. The score goes to
// the first cell but the message stays in the second field, so the two outputs use different
// indexes.
TEST_F(GradingRunTest, ThreeLevelSubjectsGradeQuestionTwoIntoRowOne)
{
    for (const char* code : {"D", "N", "I"}) {
        SCOPED_TRACE(code);
        // Each round has its own fixture, so that no table or message of the previous subject
        // carries over.
        GradingFixture f;
        f.state.SubjectCode = QString::fromLatin1(code);
        const QString table = code == std::string("D") ? QStringLiteral("THREE_DATA_SJT")
                            : code == std::string("N") ? QStringLiteral("THREE_NET_SJT")
                                                       : QStringLiteral("THREE_INFO_SJT");
        f.addSet(table, 7, keyedRow());
        FakeEntryPoints fake;
        fake.answers = {{1, gbk("12\r\n 错误信息为：缺少语句\r\n")}};
        ScoreCells cells;
        GradingRun({f.state, f.paths, f.testModule, f.compress, fake}).run(cells);

        ASSERT_EQ(fake.calls.size(), 1u);
        EXPECT_EQ(fake.calls[0].entry, QStringLiteral("C3_Gradix"));
        EXPECT_EQ(fake.calls[0].tempFiles, QStringList{QStringLiteral("Record2.txt")});
        EXPECT_EQ(fake.calls[0].keyBytes, platform::cp936::encode(keyedRow().DABZ[1]));
        EXPECT_EQ(cells, (ScoreCells{u("12"), QString(), QString()}));
        EXPECT_EQ(f.state.OperErrorText1, QString());
        EXPECT_EQ(f.state.OperErrorText2, u("\r\n错误信息为：缺少语句"));
        EXPECT_FALSE(QFileInfo::exists(f.tempFolder()));
    }
}

TEST_F(GradingRunTest, LanguageSubjectsUseTheirEntryPointsAndTables)
{
    const struct {
        const char* code;
        const char* table;
        const char* entry;
    } cases[] = {
        {"C", "TWO_CAA_SJT", "CAA_Gradix"},
        {"V", "TWO_JAVA_SJT", "JAVA_Gradix"},
        {"B", "TWO_VB_SJT", "VB_Gradix"},
        {"P", "TWO_VF_SJT", "VF_Gradix"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        GradingFixture f;
        f.state.SubjectCode = QString::fromLatin1(c.code);
        f.addSet(QString::fromLatin1(c.table), 7, keyedRow());
        FakeEntryPoints fake;
        fake.answers = {{1, "1\r\n"}, {1, "2\r\n"}, {1, "3\r\n"}};
        ScoreCells cells;
        GradingRun({f.state, f.paths, f.testModule, f.compress, fake}).run(cells);
        ASSERT_EQ(fake.calls.size(), 3u);
        for (const auto& call : fake.calls)
            EXPECT_EQ(call.entry, QString::fromLatin1(c.entry));
        EXPECT_EQ(cells, (ScoreCells{u("1"), u("2"), u("3")}));
    }
}

// The empty code is treated like an unknown letter: no call, no score and no Temp folder left
// behind.
TEST_F(GradingRunTest, OtherCodesRunNothing)
{
    for (const char* code : {"O", "L", "Z", ""}) {
        SCOPED_TRACE(code);
        state.SubjectCode = QString::fromLatin1(code);
        EXPECT_EQ(run(), ScoreCells{});
        EXPECT_TRUE(entries.calls.empty());
        EXPECT_FALSE(QFileInfo::exists(tempFolder()));
    }
}

TEST_F(GradingRunTest, StaleTempIsReplacedAndMockTestUsesItsCandidateFolder)
{
    addSet(QStringLiteral("TWO_C_SJT"), 7, keyedRow());
    // The leftovers are a file with a name the run writes itself, a foreign file and a nested
    // folder. Temp has to be cleared before the keys are written, or old.txt would be listed in
    // the first call.
    writeBytes(tempFolder() + QStringLiteral("/Record1.txt"), "stale key");
    writeBytes(tempFolder() + QStringLiteral("/old.txt"), "left over");
    writeBytes(tempFolder() + QStringLiteral("/sub/x.c"), "left over");
    state.ExamMode = 1;
    state.TicketNumber = QStringLiteral("4801230100010007");

    run();

    ASSERT_EQ(entries.calls.size(), 3u);
    // In mock test mode the folder name is made of the ticket's first two and last six characters:
    // 48 and 010007 give 48010007.
    EXPECT_EQ(entries.calls[0].answerFolder, paths.holvaDir() + QStringLiteral("48010007/"));
    EXPECT_EQ(entries.calls[0].keyBytes, platform::cp936::encode(keyedRow().DABZ[0]));
    EXPECT_EQ(entries.calls[0].tempFiles,
              (QStringList{QStringLiteral("Record1.txt"), QStringLiteral("Record2.txt"), QStringLiteral("Record3.txt")}));
    EXPECT_FALSE(QFileInfo::exists(tempFolder()));
}

TEST_F(GradingRunTest, MissingSetRowIsReportedUnderEachQuestion)
{
    // The set asked for is 7, so row 8 must not be used in its place. The cells stay empty, which
    // tells a run that could not grade apart from a score of 0.
    addSet(QStringLiteral("TWO_C_SJT"), 8, keyedRow());
    const ScoreCells cells = run();
    EXPECT_TRUE(entries.calls.empty());
    EXPECT_EQ(cells, ScoreCells{});
    for (const QString* text : {&state.OperErrorText1, &state.OperErrorText2, &state.OperErrorText3})
        EXPECT_TRUE(text->startsWith(u("\r\n无法读取第 7 套试题"))) << text->toStdString();
    EXPECT_FALSE(QFileInfo::exists(tempFolder()));
}

TEST_F(GradingRunTest, LibraryThatCannotBeLoadedLeavesEmptyCellsAndAMessage)
{
    addSet(QStringLiteral("TWO_C_SJT"), 7, keyedRow());
    onmachine::LibraryEntryPoints libraries(paths);  // the program folder has no DLL folder
    const ScoreCells cells = run(libraries);
    EXPECT_EQ(cells, ScoreCells{});
    for (const QString* text : {&state.OperErrorText1, &state.OperErrorText2, &state.OperErrorText3})
        EXPECT_TRUE(text->startsWith(u("\r\n无法加载评分库 DLL\\Gradic.dll："))) << text->toStdString();
    EXPECT_FALSE(QFileInfo::exists(tempFolder()));
}

TEST_F(GradingRunTest, EntryPointMissingFromItsLibraryIsReported)
{
    // Gradic does not export CAA_Gradix: a Gradix.dll that is really Gradic lacks it.
    QDir().mkpath(programDir + QStringLiteral("/DLL"));
    // The copy must succeed: without the file the run would report a library that cannot be loaded
    // and never reach the search for the entry point.
    ASSERT_TRUE(QFile::copy(QStringLiteral(GRADIC_LIBRARY_PATH), programDir + QStringLiteral("/DLL/Gradix.dll")));
    state.SubjectCode = QStringLiteral("C");
    addSet(QStringLiteral("TWO_CAA_SJT"), 7, keyedRow());
    onmachine::LibraryEntryPoints libraries(paths);
    const ScoreCells cells = run(libraries);
    EXPECT_EQ(cells, ScoreCells{});
    EXPECT_EQ(state.OperErrorText2, u("\r\n评分库 DLL\\Gradix.dll 中没有评分入口 CAA_Gradix"));
}

// The second call comes after the file has been deleted and names another entry point of the same
// library. It can succeed only if the library itself is kept between calls, not just the function
// found first.
TEST_F(GradingRunTest, LibraryStaysLoadedAfterItsFirstCall)
{
    QDir().mkpath(programDir + QStringLiteral("/DLL"));
    const QString dll = programDir + QStringLiteral("/DLL/Gradic.dll");
    ASSERT_TRUE(QFile::copy(QStringLiteral(GRADIC_LIBRARY_PATH), dll));
    QDir().mkpath(candidateFolder());
    writeBytes(tempFolder() + QStringLiteral("/key.txt"), "#B\r\nCK|a.c|5|e\r\nFW x\r\n#E\r\n");
    writeBytes(candidateFolder() + QStringLiteral("/a.c"), "x\r\n");
    onmachine::LibraryEntryPoints libraries(paths);
    const QString folder = candidateFolder() + u'/';
    const QString key = tempFolder() + QStringLiteral("/key.txt");

    EXPECT_EQ(libraries.call(QStringLiteral("C2_Gradix"), folder, key).result, 1);
    ASSERT_TRUE(QFile::remove(dll));
    const onmachine::GradingCall second = libraries.call(QStringLiteral("C3_Gradix"), folder, key);
    EXPECT_EQ(second.result, 1) << second.failure.toStdString();
}

// Access questions make no entry point call: the key texts from the set's answer archive are shown
// as messages, and the three cells become "0".
TEST_F(GradingRunTest, AccessKeysComeFromTheAnswerArchive)
{
    state.SubjectCode = QStringLiteral("A");
    QDir().mkpath(programDir + QStringLiteral("/TOPRAR"));
    // The entries show how key files are picked. A lower-case key2.txt counts for question 2,
    // KEY3.txt inside a folder does not count for question 3, and of the two names that differ
    // only in case the first one's text is used.
    const auto written = archive::writeArchive(
        programDir + QStringLiteral("/TOPRAR/A07Answer.KZP"),
        {{QStringLiteral("KEY1A.txt"), gbk("  第一题答案\r\n  ")},
         {QStringLiteral("KEY1A.TXT"), "upper"},
         {QStringLiteral("readme.txt"), "readme"},
         {QStringLiteral("key2.txt"), gbk("第二题")},
         {QStringLiteral("sub/KEY3.txt"), "in a folder"}},
        QStringLiteral("pw"));
    ASSERT_TRUE(written.ok) << written.message.toStdString();
    // If Temp were not cleared first, this file would pass for question 3's key and its text would
    // turn up in OperErrorText3.
    writeBytes(tempFolder() + QStringLiteral("/KEY3.txt"), "stale");

    fakes::EndProgramGuard guard;
    const ScoreCells cells = run();

    EXPECT_EQ(cells, (ScoreCells{u("0"), u("0"), u("0")}));
    // Trimming takes the blanks at both ends but keeps the line break in front of the trailing
    // ones.
    EXPECT_EQ(state.OperErrorText1, u("\r\n第一题答案\r\n"));
    EXPECT_EQ(state.OperErrorText2, u("\r\n第二题"));
    EXPECT_EQ(state.OperErrorText3, QString());
    EXPECT_TRUE(entries.calls.empty());
    EXPECT_FALSE(QFileInfo::exists(tempFolder()));
}

TEST_F(GradingRunTest, TempOutsideTheWalksFoldersStopsTheRun)
{
    addSet(QStringLiteral("TWO_C_SJT"), 7, keyedRow());
    writeBytes(tempFolder() + QStringLiteral("/mine.txt"), "mine");
    // A walk that may change only what lies below HOLVA.
    const platform::FolderWalk holvaOnly({{platform::localPath(paths.holvaDir()), {}}});
    onmachine::TestModule confined(dialogs, [] { return 0; }, holvaOnly);
    // One subject calls entry points and the other reads an archive, but both need Temp and both
    // must stop. No archive exists here, yet the only box is the one about the folder.
    for (const char* code : {"T", "A"}) {
        SCOPED_TRACE(code);
        state.SubjectCode = QString::fromLatin1(code);
        dialogs.messages.clear();
        ScoreCells cells;
        // The run is kept in a variable because refused() is asked after run() has returned.
        // Inside this loop the name hides the fixture's run().
        GradingRun run({state, paths, confined, compress, entries});
        run.run(cells);
        EXPECT_TRUE(run.refused());
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, platform::outsideFolderText(tempFolder()));
        EXPECT_TRUE(entries.calls.empty());
        EXPECT_EQ(cells, ScoreCells{});
        EXPECT_EQ(readBytes(tempFolder() + QStringLiteral("/mine.txt")), QByteArray("mine"));
    }
}
