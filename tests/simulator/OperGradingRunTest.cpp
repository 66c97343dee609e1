/*
 * Runs the grading of a candidate's on-machine answers against a temporary program folder,
 * candidate folder and database. A run reads the paper's row, writes its scripts into Temp, calls
 * a grader for each question, and turns the log that grader leaves into points and message texts
 * in the program state. Most tests pass in a recording grader that plays back prepared logs, while
 * a few use the real one on real files. The last part covers the wording of failures, from a
 * missing row to a log that cannot be removed.
 */
#include "simulator/OperGradingRun.h"
#include "platform/Cp936.h"
#include "platform/Database.h"
#include "platform/FolderGuard.h"
#include "platform/FolderWalk.h"
#include "platform/Paths.h"
#include "platform/RichText.h"
#include "simulator/GerneralModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using simulator::GradeFailure;
using simulator::GradeResult;
using simulator::GraderState;

namespace {

// In the expected texts each message is preceded by this line break, the first one included, so a
// text with one message begins with it.
const QString crlf = QStringLiteral("\r\n");

// Gives empty bytes both for an empty file and for one that cannot be opened. A test that needs to
// tell them apart must check that the file exists.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the missing parent folders and replaces any earlier content. The assertion leaves only
// this helper when it fails; the test is marked as failed but goes on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// One grader call as the run made it, with the Temp folder as it stood then.
struct Call {
    std::string code;
    std::string folder;
    std::string script;
    // The bytes are copied during the call because the run removes Temp before it returns.
    QByteArray scriptBytes;
    QStringList tempFiles;
};

// A program folder with HOLVA beside it, the candidate folder of ticket
// "1234567890ABCD" (1234ABCD) and a database with the on-machine tables.
class QuillexGradingRunTest : public ::testing::Test {
protected:
    // Builds the folders first and the database after them, then points the state at subject CC,
    // the ticket and paper 2. Tests that need another subject or paper change the state before
    // they run.
    void SetUp() override
    {
        program = dir.filePath(QStringLiteral("Quillex"));
        QDir().mkpath(program);
        // The folder name is the first four and the last four characters of the ticket:
        // 1234567890ABCD gives 1234ABCD.
        candidate = dir.filePath(QStringLiteral("HOLVA/1234ABCD"));
        QDir().mkpath(candidate);
        paths = std::make_unique<platform::AppPaths>(program, dir.path());
        walk = std::make_unique<platform::FolderWalk>(platform::programFolderWalk(*paths));
        auto db =
            platform::Database::openOrCreate(dir.filePath(QStringLiteral("VORN.QYV")), QStringLiteral("k"));
        ASSERT_TRUE(db);
        state.DbConnection = std::move(db.value());
        // Only these two subjects get a table. A test that sets any other subject code makes the
        // query itself fail.
        for (const char* table : {"CC_Handle", "WL_Handle"})
            ASSERT_TRUE(state.DbConnection->exec(
                QStringLiteral("CREATE TABLE %1 (Copy_ID INTEGER PRIMARY KEY, "
                               "One_Answer TEXT, Two_Answer TEXT, Three_Answer TEXT, "
                               "One_Value INTEGER)")
                    .arg(QLatin1String(table))));
        state.SubjectCode = QStringLiteral("CC");
        state.TicketNumber = QStringLiteral("1234567890ABCD");
        state.PaperNumber = 2;
    }

    // A default-constructed QVariant stores a database Null, while an empty string stores empty
    // text. The run treats them differently: Null means there is no script, and empty text is a
    // script that gets graded.
    void addRow(const QString& table, qint32 paper, const QVariant& one, const QVariant& two = QString(),
                const QVariant& three = QString())
    {
        ASSERT_TRUE(state.DbConnection->exec(
            QStringLiteral(
                "INSERT INTO %1 (Copy_ID, One_Answer, Two_Answer, Three_Answer) VALUES (?, ?, ?, ?)")
                .arg(table),
            {paper, one, two, three}));
    }

    // Each question's script as rich text, one paragraph per line.
    void addScripts(const QString& table, qint32 paper, const std::vector<QString>& scripts)
    {
        QVariantList values;
        for (const QString& s : scripts)
            values << QString::fromLatin1(platform::plainTextToRtf(s));
        // Missing scripts are filled up with empty text and not with Null, so those questions are
        // still graded and simply score nothing.
        while (values.size() < 3)
            values << QString();
        addRow(table, paper, values[0], values[1], values[2]);
    }

    QString temp() const { return QDir(program).filePath(QStringLiteral("Temp")); }
    QString logPath() const { return candidate + QStringLiteral("/gradix.log"); }

    // A grader that records its call and appends the next of `logs` to
    // gradix.log (none when empty), as the grading entry would.
    simulator::GradeEntry recorder(std::vector<QByteArray> logs, std::vector<GradeResult> results = {})
    {
        // The logs and results are captured by value, since the returned grader outlives the
        // arguments of this helper.
        return [this, logs, results](std::string_view code, const std::string& folder,
                                     const std::string& script, GraderState& s) {
            // The number of earlier calls picks the log and the result. It counts calls and not
            // questions, so a question that never reaches the grader uses up no entry, and a test
            // must clear calls before a second run to start again at the first log.
            const size_t n = calls.size();
            calls.push_back({std::string(code), folder, script, readAll(QString::fromStdString(script)),
                             QDir(temp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)});
            // The flag is reset and the old log removed before anything is written. With an empty
            // entry there is then no log at all, and the points of the question before cannot be
            // read a second time.
            s.GradeLogWritten = 0;
            QFile::remove(logPath());
            if (n < logs.size() && !logs[n].isEmpty()) {
                writeAll(logPath(), logs[n]);
                s.GradeLogWritten = -1;
            }
            // Calls beyond the listed results return a default result, which stands for a grading
            // without failure.
            return n < results.size() ? results[n] : GradeResult{};
        };
    }

    // Without an argument this uses the real grader, which works on the candidate folder's files.
    // With a recorder only the handling around the grader is tested.
    simulator::OperScores run(simulator::GradeEntry entry = &simulator::GradeQuestion)
    {
        return simulator::GradeOperAnswers({state, *paths, *walk, std::move(entry)});
    }

    // Declared first and so destroyed last: the state with its open database goes before the
    // folder that holds the file is removed.
    QTemporaryDir dir;
    QString program;
    QString candidate;
    std::unique_ptr<platform::AppPaths> paths;
    std::unique_ptr<platform::FolderWalk> walk;
    simulator::ProgramState state;
    std::vector<Call> calls;
};

}  // namespace

TEST_F(QuillexGradingRunTest, WritesEachScriptAsCodePage936AndGradesItInOrder)
{
    addScripts(QStringLiteral("CC_Handle"), 2,
               {QStringLiteral("Symbol|blank1.c|30|填空有误\r\n#FAS\r\nmain\r\n#FAC\r\n#C"),
                QStringLiteral("第二题"), QStringLiteral("三")});
    // A neighbouring row that must not be picked, since the state asks for paper 2.
    addScripts(QStringLiteral("CC_Handle"), 3, {QStringLiteral("other paper")});
    // A Temp left over from an earlier run, with a folder in it.
    writeAll(temp() + QStringLiteral("/old/Record1.txt"), "stale");
    // A leftover under a name this run uses as well. It has to be replaced by the new script, and
    // the old folder beside it must be gone when the first grader is called.
    writeAll(temp() + QStringLiteral("/Record2.txt"), "stale");

    const auto scores = run(recorder({"30\r\n", "\"b\"\r\n", "-3\r\n\"c\"\r\n"}));

    // Stops the test here if a call is missing, because the checks below index the calls directly.
    ASSERT_EQ(calls.size(), 3u);
    const QString folder = candidate + u'/';
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].code, "CC");
        EXPECT_EQ(QString::fromStdString(calls[i].folder), folder);
        EXPECT_EQ(QString::fromStdString(calls[i].script),
                  temp() + QStringLiteral("/Record%1.txt").arg(i + 1));
        // Each call, the first included, already sees the three scripts and nothing else. The
        // scripts are therefore all written before any grading begins.
        EXPECT_EQ(calls[i].tempFiles, (QStringList{u"Record1.txt"_s, u"Record2.txt"_s, u"Record3.txt"_s}));
    }
    EXPECT_EQ(calls[0].scriptBytes, platform::cp936::encode(QStringLiteral(
                                        "Symbol|blank1.c|30|填空有误\r\n#FAS\r\nmain\r\n#FAC\r\n#C")));
    // Two bytes for each Chinese character, so three characters give six bytes. The rich text
    // wrapping is gone, and no line end was added.
    EXPECT_EQ(calls[1].scriptBytes, QByteArray("\xB5\xDA\xB6\xFE\xCC\xE2"));
    EXPECT_EQ(calls[2].scriptBytes, QByteArray("\xC8\xFD"));

    // The first log is only a number, the second only a message and so worth 0, and the third has
    // both. The texts below hold the messages without the numbers.
    EXPECT_EQ(scores, (simulator::OperScores{30, 0, -3}));
    EXPECT_EQ(state.OperErrorText1, QString());
    EXPECT_EQ(state.OperErrorText2, QStringLiteral("\r\n\"b\""));
    EXPECT_EQ(state.OperErrorText3, QStringLiteral("\r\n\"c\""));
    EXPECT_FALSE(QFileInfo::exists(temp()));
    EXPECT_FALSE(QFileInfo::exists(logPath()));
}

TEST_F(QuillexGradingRunTest, OneQuestionSubjectsWriteOneScriptAndCallOnce)
{
    state.SubjectCode = QStringLiteral("WL");
    // Text from an earlier subject. A subject with one question must still empty the texts of the
    // other two.
    state.OperErrorText2 = QStringLiteral("left over");
    addScripts(QStringLiteral("WL_Handle"), 2,
               {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("3")});

    const auto scores = run(recorder({"7\r\n", "8\r\n", "9\r\n"}));

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, "WL");
    // The row holds three scripts, but only the first one is written out and graded. The second
    // and third prepared logs stay unused.
    EXPECT_EQ(calls[0].tempFiles, QStringList{u"Record1.txt"_s});
    EXPECT_EQ(calls[0].scriptBytes, QByteArray("one"));
    EXPECT_EQ(scores, (simulator::OperScores{7, 0, 0}));
    EXPECT_TRUE(state.OperErrorText2.isEmpty());
    EXPECT_TRUE(state.OperErrorText3.isEmpty());
}

// Feeds one log after another through the run and checks how its lines split into points and
// messages, and where the total stops.
TEST_F(QuillexGradingRunTest, ReadsEachLogByTheSharedRuleWithinSixteenBits)
{
    struct Case {
        const char* name;
        QByteArray log;
        qint16 points;
        QString messages;
    };
    // Whole numbers of up to four characters are added up, so two lines of 5 make 10, while 0 and
    // 10000 count as messages. A last line without CR LF is dropped. Messages come out last to
    // first, with outer spaces trimmed and those inside the quotes kept. Totals stop at the 16-bit
    // limits: four times 9999 is 39996 and becomes 32767, and forty times -999 is -39960 and
    // becomes -32768.
    const std::vector<Case> cases = {
        {"zero is a message", "0\r\n", 0, crlf + u"0"_s},
        {"minus three", "-3\r\n", -3, {}},
        {"points and a message", "5\r\n5\r\n\"x\"\r\n", 10, crlf + u"\"x\""_s},
        {"last line without CR LF", "5\r\n\"late\"", 5, {}},
        {"five digits are a message", "10000\r\n", 0, crlf + u"10000"_s},
        {"no number", "abc\r\n", 0, crlf + u"abc"_s},
        {"messages last to first, trimmed", "\" a \"\r\n10\r\n  \"b\"  \r\n", 10,
         crlf + u"\"b\""_s + crlf + u"\" a \""_s},
        {"past 32767", QByteArray("9999\r\n").repeated(4), 32767, {}},
        {"below -32768", QByteArray("-999\r\n").repeated(40), -32768, {}},
    };
    addScripts(QStringLiteral("CC_Handle"), 2,
               {QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the recorder would go on counting from the last round and find no log for
        // its index.
        calls.clear();
        // The middle question gets no log. Its score of 0 and empty text show that nothing is
        // carried over from the question before it, while the third one reads the same log afresh.
        const auto scores = run(recorder({c.log, {}, c.log}));
        EXPECT_EQ(scores, (simulator::OperScores{c.points, 0, c.points}));
        EXPECT_EQ(state.OperErrorText1, c.messages);
        EXPECT_EQ(state.OperErrorText2, QString());
        EXPECT_EQ(state.OperErrorText3, c.messages);
    }
}

TEST_F(QuillexGradingRunTest, ASecondRunStartsFromNothing)
{
    addScripts(QStringLiteral("CC_Handle"), 2,
               {QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")});
    EXPECT_EQ(run(recorder({"5\r\n\"a\"\r\n", "6\r\n", "7\r\n"})), (simulator::OperScores{5, 6, 7}));
    calls.clear();
    // Questions two and three leave no log this time. Their scores must be 0 and not the 6 and 7
    // of the first run, and the first question's old message must be gone.
    EXPECT_EQ(run(recorder({"1\r\n", {}, {}})), (simulator::OperScores{1, 0, 0}));
    EXPECT_TRUE(state.OperErrorText1.isEmpty());
}

TEST_F(QuillexGradingRunTest, TheRealEntryCountsNeitherAPlantedLogNorALinkedOne)
{
    // The file on disk has a lower-case name and the script asks for it in capitals. The full 30
    // points show that it is found all the same.
    writeAll(candidate + QStringLiteral("/blank1.c"), "int main() { return 0; }\r\n");
    const QString script = QStringLiteral("Symbol|BLANK1.C|30|缺少主函数\r\n#FAS\r\nmain\r\n#FAC\r\n#C");
    addScripts(QStringLiteral("CC_Handle"), 2,
               {script, QStringLiteral("Symbol|modi1.c|30|改错\r\n#FAS\r\n#FAC\r\n#C"), QString()});

    // A stale log of points, then a link of that name to a file elsewhere.
    writeAll(logPath(), QByteArray("99\r\n").repeated(5));
    // The planted log would add 495 points if it were counted. The first question keeps exactly
    // its 30, the second scores 0 because its file is missing, and the empty third script scores
    // 0.
    EXPECT_EQ(run(), (simulator::OperScores{30, 0, 0}));
    EXPECT_EQ(state.OperErrorText2, crlf + QStringLiteral("\"modi1.c文件不存在\""));

    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.log"));
    writeAll(elsewhere, "99\r\n99\r\n");
    ASSERT_TRUE(QFile::link(elsewhere, logPath()));
    // The linked file holds 198 points, and none of them may count. The checks after this show
    // that the link itself was removed while the file it pointed to kept its content.
    EXPECT_EQ(run(), (simulator::OperScores{30, 0, 0}));
    EXPECT_EQ(readAll(elsewhere), QByteArray("99\r\n99\r\n"));
    EXPECT_FALSE(QFileInfo(logPath()).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(logPath()));
}

TEST_F(QuillexGradingRunTest, AScriptErrorKeepsWhatWasLoggedAndSaysWhichLine)
{
    writeAll(candidate + QStringLiteral("/blank1.c"), "int main() { return 0; }\r\n");
    addScripts(
        QStringLiteral("CC_Handle"), 2,
        {QStringLiteral("Symbol|blank1.c|12|m\r\n#FAS\r\nmain\r\n#FAC\r\n#C\r\nSymbol|blank1.c|x|m\r\n#FAS"),
         QString(), QString()});
    const auto scores = run();
    // The points logged before the faulty line stay counted; the error is added as a message and
    // does not cancel them.
    EXPECT_EQ(scores[0], 12);
    EXPECT_EQ(state.OperErrorText1,
              crlf + QStringLiteral("评分脚本第6行有误：评分脚本的分数不是 -32768 到 32767 之间的整数"));
}

// The candidate reads why in words, with the file's name; never the system's.
TEST_F(QuillexGradingRunTest, ALogThatCannotBeRemovedIsSaidInWords)
{
    writeAll(candidate + QStringLiteral("/blank1.c"), "int main() { return 0; }\r\n");
    addScripts(QStringLiteral("CC_Handle"), 2,
               {QStringLiteral("Symbol|blank1.c|12|m\r\n#FAS\r\nmain\r\n#FAC\r\n#C"), QString(), QString()});
    // A folder under the log's name cannot be deleted as a file. The script would earn 12 points,
    // but grading does not begin, so the score is 0.
    ASSERT_TRUE(QDir().mkpath(logPath()));
    EXPECT_EQ(run(), (simulator::OperScores{0, 0, 0}));
    EXPECT_EQ(
        state.OperErrorText1,
        crlf + QStringLiteral("本题评分未能进行：无法删除评分日志 gradix.log（这是一个文件夹，不是文件）"));
}

TEST(GradeFailureText, EachFailureInTheCandidatesWords)
{
    using platform::Reason;
    using simulator::ScriptFault;
    // Each result lists the failure, a line number and the technical text, and where needed the
    // script fault and the system reason. The technical text is "x" throughout, and no expected
    // wording contains it. For a log failure the number picks the wording: 0 says the old log
    // could not be removed, and 7 says that writing failed.
    const struct {
        const char* name;
        GradeResult result;
        const char* text;
    } rows[] = {
        {"graded", {}, ""},
        {"no grader", {GradeFailure::UnknownSubject, 0, "x"}, "本题评分未能进行：没有这一科目的评分程序"},
        {"no candidate folder",
         {GradeFailure::FolderUnreadable, 0, "x", {}, Reason::FileMissing},
         "本题评分未能进行：考生文件夹不存在"},
        {"candidate folder closed",
         {GradeFailure::FolderUnreadable, 0, "x", {}, Reason::NoReadPermission},
         "本题评分未能进行：无法打开考生文件夹（没有读取权限）"},
        {"candidate folder a link",
         {GradeFailure::FolderUnreadable, 0, "x", {}, Reason::IsALink},
         "本题评分未能进行：无法打开考生文件夹（这是一个符号链接）"},
        {"script unreadable", {GradeFailure::ScriptUnreadable, 0, "x"}, "本题评分未能进行：无法读取评分脚本"},
        {"log not removed",
         {GradeFailure::LogUnwritable, 0, "x", {}, Reason::NoWritePermission},
         "本题评分未能进行：无法删除评分日志 gradix.log（没有写入权限）"},
        {"log not written",
         {GradeFailure::LogUnwritable, 7, "x", {}, Reason::DiskFull},
         "本题评分未能进行：无法写入评分日志 gradix.log（磁盘空间不足）"},
        {"log not written, no cause",
         {GradeFailure::LogUnwritable, 7, "x"},
         "本题评分未能进行：无法写入评分日志 gradix.log"},
        {"no memory", {GradeFailure::NoMemory, 0, "x"}, "本题评分未能进行：内存不足，评分脚本或考生文件过大"},
        {"no bar after the file name",
         {GradeFailure::BadScript, 3, "x", ScriptFault::NoBarAfterFileName},
         "评分脚本第3行有误：评分脚本的检查标题行在文件名后缺少“|”"},
        {"no bar after the score",
         {GradeFailure::BadScript, 3, "x", ScriptFault::NoBarAfterScore},
         "评分脚本第3行有误：评分脚本的检查标题行在分数后缺少“|”"},
        {"score",
         {GradeFailure::BadScript, 5, "x", ScriptFault::ScoreNotWhole},
         "评分脚本第5行有误：评分脚本的分数不是 -32768 到 32767 之间的整数"},
        {"line number",
         {GradeFailure::BadScript, 5, "x", ScriptFault::LineNumberNotWhole},
         "评分脚本第5行有误：评分脚本的行号不是 -32768 到 32767 之间的整数"},
        {"too many patterns",
         {GradeFailure::BadScript, 104, "x", ScriptFault::TooManyPatterns},
         "评分脚本第104行有误：评分脚本的一项检查有 100 条以上的匹配内容"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The expected texts are narrow literals read as UTF-8. A graded result must give an empty
        // text, so that no message is added for it.
        EXPECT_EQ(simulator::GradeFailureText(row.result), QString::fromUtf8(row.text));
    }
}

TEST_F(QuillexGradingRunTest, AQuestionThatCannotBeGradedScoresNothingAndSaysSo)
{
    // Paper 2: question 2 Null, question 3 empty.
    addRow(QStringLiteral("CC_Handle"), 2, QStringLiteral("s1"), QVariant(), QString());
    auto scores = run(recorder({"4\r\n", {}}));
    // Two calls for three questions: the Null one never reaches the grader. The second call is
    // therefore question 3, and its script is empty.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].scriptBytes, QByteArray());
    EXPECT_EQ(scores, (simulator::OperScores{4, 0, 0}));
    EXPECT_EQ(state.OperErrorText2, crlf + QStringLiteral("本题评分未能进行：本题没有评分脚本"));
    // The empty script is graded: it writes no line, which is no error.
    EXPECT_EQ(state.OperErrorText3, QString());

    // No row for the paper.
    state.PaperNumber = 9;
    calls.clear();
    // Without a row nothing can be graded, so no grader is called and each of the three questions
    // gets the same message with the paper number in it.
    scores = run(recorder({"4\r\n"}));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(scores, (simulator::OperScores{0, 0, 0}));
    for (const QString* text : {&state.OperErrorText1, &state.OperErrorText2, &state.OperErrorText3})
        EXPECT_EQ(*text, crlf + QStringLiteral("本题评分未能进行：题库中没有第 9 套试题"));

    // A failed query (no such table).
    state.SubjectCode = QStringLiteral("VB");
    // There is no table for this subject, so the query fails. That is worded differently from a
    // paper that is merely missing, and Temp must not be left behind.
    scores = run(recorder({"4\r\n"}));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(state.OperErrorText1,
              crlf + QStringLiteral("本题评分未能进行：无法读取第 9 套试题（数据库操作出错）"));
    EXPECT_FALSE(QFileInfo::exists(temp()));

    // A grader that could not run: what it logged counts, and why it stopped is said.
    state.SubjectCode = QStringLiteral("CC");
    // Back to the paper stored at the top of the test. calls is still empty here, so the recorder
    // starts with its first log and its first result.
    state.PaperNumber = 2;
    scores = run(recorder({"4\r\n", {}, {}},
                          {{GradeFailure::FolderUnreadable, 0, "the candidate folder cannot be opened",
                            simulator::ScriptFault::None, platform::Reason::FileMissing}}));
    // Points and failure stand side by side: the 4 from the log is kept, and the message is built
    // from the failure and its reason, not from the English text in the result.
    EXPECT_EQ(scores[0], 4);
    EXPECT_EQ(state.OperErrorText1, crlf + QStringLiteral("本题评分未能进行：考生文件夹不存在"));
}
