// The grading side of Quillex's sample CC papers as installed: every script
// well formed and adding up to its full marks, every reference answer graded
// full marks by the real graders through the grading run and printing what it
// should, every unchanged question file graded below full marks.
#include "QuillexGrading.h"
#include "OnMachineBank.h"
#include "QuillexBank.h"
#include "QuillexBaseStep.h"

#include "platform/Cp936.h"
#include "platform/Database.h"
#include "platform/FolderGuard.h"
#include "platform/FolderWalk.h"
#include "platform/Paths.h"
#include "platform/RichText.h"
#include "simulator/GerneralModule.h"
#include "simulator/OperGradingRun.h"
#include "simulator/PaperNames.h"
#include "simulator/QuillexConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// The content folder is fixed at build time: KAVRIN_CONTENT_DIR has to expand to a string literal,
// as QStringLiteral takes nothing else.
const QString contentDir = QStringLiteral(KAVRIN_CONTENT_DIR);

// Loads the papers on the first call and hands out the same vector afterwards, so references to a
// paper stay valid through the tests.
const std::vector<sample::QuillexGradingPaper>& papers()
{
    static const std::vector<sample::QuillexGradingPaper> loaded = sample::loadQuillexGrading(contentDir);
    return loaded;
}

// Labels failure output. q counts from 0 but is shown from 1, so q = 2 reads "question 3".
QString trace(const sample::QuillexGradingPaper& paper, size_t q)
{
    return QStringLiteral("paper %1 question %2").arg(paper.number).arg(q + 1);
}

// A sample Quillex folder with the base and the grading side installed, and
// a grading run over its database.
class InstalledQuillex {
public:
    // The order matters: the database password is read from the settings of the installed program,
    // so both installs come before the open. If the open fails the constructor throws, which fails
    // the test that asked for the object.
    InstalledQuillex()
    {
        program = dir.filePath(QStringLiteral("Quillex"));
        QDir().mkpath(program);
        const sample::InstallContext ctx{contentDir, dir.filePath(QStringLiteral("Tarvo")), program};
        sample::installQuillexBase(ctx);
        sample::installQuillexGrading(ctx);
        paths = std::make_unique<platform::AppPaths>(program, dir.path());
        walk = std::make_unique<platform::FolderWalk>(platform::programFolderWalk(*paths));
        const QString key =
            simulator::quillexConfig(program).value(simulator::quillex_setting::DatabasePassword);
        auto db = platform::Database::open(QDir(program).filePath(QStringLiteral("Resour/VORN.QYV")), key);
        if (!db)
            throw std::runtime_error(db.error().message.toStdString());
        state.DbConnection = std::move(db.value());
        state.SubjectCode = QStringLiteral("CC");
        state.TicketNumber = QStringLiteral("2400000000000001");
        // The slash at the end is needed because grade() appends file names directly.
        candidate = simulator::candidateFolderPath(*paths, state.TicketNumber) + u'/';
    }

    // Grades the paper with these candidate files (name, bytes) alone in the candidate folder.
    simulator::OperScores grade(int paper, const std::map<QString, QByteArray>& files)
    {
        // Emptied first, so that a file left from the previous paper can't be graded along with
        // this one.
        walk->removeTree(platform::localPath(candidate));
        QDir().mkpath(candidate);
        for (const auto& [name, bytes] : files)
            platform::writeWholeFile(candidate + name, bytes);
        // The grading run takes the paper number from state. messages() reads the error texts from
        // the same object, so read them before grading another paper.
        state.PaperNumber = paper;
        return simulator::GradeOperAnswers({state, *paths, *walk});
    }

    // The script of question q (0 to 2) as the database holds it, in rich text. A failed query and
    // a missing row both give an empty string.
    QString script(int paper, size_t q)
    {
        static const std::array<QString, 3> fields{QStringLiteral("One_Answer"), QStringLiteral("Two_Answer"),
                                                   QStringLiteral("Three_Answer")};
        // A placeholder can stand for a value but not for a column, so the column name goes into
        // the statement text and only the paper number is bound. For q = 1 the statement selects
        // Two_Answer.
        const auto rows = state.DbConnection->query(
            QStringLiteral("SELECT %1 FROM CC_Handle WHERE Copy_ID = ?").arg(fields[q]), {paper});
        return rows && !rows->empty() ? rows->front().text(fields[q]) : QString();
    }

    // Keep dir first: members are destroyed in reverse order, so state lets go of its database
    // connection before the folder with the database file is removed.
    QTemporaryDir dir;
    QString program;
    QString candidate;
    std::unique_ptr<platform::AppPaths> paths;
    std::unique_ptr<platform::FolderWalk> walk;
    simulator::ProgramState state;
};

InstalledQuillex& installed()
{
    // Built on first use and then shared, which saves an install per test. If the constructor
    // throws, the next call tries again.
    static InstalledQuillex quillex;
    return quillex;
}

// The grading message for question q; a q of 2 or more gives the third text.
QString messages(const simulator::ProgramState& s, size_t q)
{
    return q == 0 ? s.OperErrorText1 : q == 1 ? s.OperErrorText2 : s.OperErrorText3;
}

// The problems of one script by the rules content/README.md gives teachers;
// its checks' scores are added to *points.
QStringList scriptProblems(const QString& script, const QString& fileName, bool linesFixed, int* points)
{
    // The captures are 1 the file, 2 the score (which may be negative), 3 the message (which may
    // be empty) and 5 the optional line number. "Symbol|a.c|5|msg|12" captures 12 as the fifth;
    // without "|12" that capture is not set.
    static const QRegularExpression header(
        QStringLiteral("^Symbol\\|([^|]+)\\|(-?\\d+)\\|([^|]*)(\\|(\\d+))?$"));
    // Some text, one "~" and a number up to the end of the line, such as "x=1~2".
    static const QRegularExpression countPattern(QStringLiteral("^[^~]+~\\d+$"));
    QStringList problems;
    // Empty parts are kept, so an empty script, or a line break after the last "#C", yields an
    // empty line where a header is due and is reported.
    const QStringList lines = script.split(u'\n');
    // What the next line has to be. Each check runs through Header, Fas, Patterns and C in turn,
    // and C leads back to Header.
    enum { Header, Fas, Patterns, C } expect = Header;
    bool lineMode = false;
    int patterns = 0;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        switch (expect) {
        case Header: {
            const auto m = header.match(line);
            if (!m.hasMatch()) {
                problems << QStringLiteral("not a check header \"Symbol|file|score|message[|line]\": ")
                                + line;
                // Without a header there is no telling which part of a check the following lines
                // belong to, so the scan stops here. Points of earlier checks stay added.
                return problems;
            }
            if (m.captured(1) != fileName)
                problems << QStringLiteral("the check names %1, not the question's %2")
                                .arg(m.captured(1), fileName);
            *points += m.captured(2).toInt();
            // Remembered until this check's "#FAC", where line-number mode allows exactly one
            // pattern.
            lineMode = m.hasCaptured(5);
            if (lineMode && !linesFixed)
                problems << QStringLiteral(
                    "a line-number check on a file whose lines the question lets move");
            expect = Fas;
            break;
        }
        case Fas:
            // A wrong line is reported but still taken as the marker, so the scan moves on to the
            // patterns.
            if (line != u"#FAS")
                problems << QStringLiteral("\"#FAS\" expected: ") + line;
            patterns = 0;
            expect = Patterns;
            break;
        case Patterns:
            if (line == u"#FAC") {
                if (patterns == 0 || (lineMode && patterns != 1))
                    problems << QStringLiteral("a check needs its patterns (one in line-number mode)");
                expect = C;
            } else if (line.startsWith(u'#') || line.isEmpty()) {
                // The line is reported without being counted, so a check whose only pattern is bad
                // also gets the "needs its patterns" problem.
                problems << QStringLiteral("a pattern may not be empty or begin with \"#\": ") + line;
            } else {
                ++patterns;
                // Spaces go first, so "x = 1 ~ 2" is judged as "x=1~2" and passes. The search for
                // "~" starts at index 1: "~x" passes because its "~" is at index 0, while "a~b" is
                // reported for lacking a number.
                QString pattern = line;
                pattern.remove(u' ');
                if (pattern.indexOf(u'~', 1) >= 0 && !countPattern.match(pattern).hasMatch())
                    problems << QStringLiteral("a \"~\" after the first character outside a count pattern: ")
                                    + line;
            }
            break;
        case C:
            if (line != u"#C")
                problems << QStringLiteral("\"#C\" expected: ") + line;
            expect = Header;
            break;
        }
    }
    // Only a "#C" leads back to Header, so any other state means that the last check was cut
    // short.
    if (expect != Header)
        problems << QStringLiteral("the script ends inside a check");
    return problems;
}

}  // namespace

TEST(QuillexGradingBank, ScriptsKeepTheFormatAndAddUpToTheirFullMarks)
{
    for (const auto& paper : papers()) {
        for (size_t q = 0; q < 3; ++q) {
            SCOPED_TRACE(trace(paper, q).toStdString());
            // Lines of the fill-in and fix-the-program files may not be moved
            // (the question text forbids adding or deleting lines).
            const QString text = QDir(paper.folder).filePath(QStringLiteral("%1-text.txt").arg(q + 1));
            // The third question's lines may move. For the first two, a missing question text
            // counts as fixed lines, and an existing one must contain the phrase that forbids
            // adding or deleting lines.
            const bool linesFixed = q < 2
                                    && (!QFileInfo::exists(text)
                                        || QString::fromUtf8(platform::readWholeFile(text, 1 << 20))
                                               .contains(QStringLiteral("不得增行或删行")));
            // scriptProblems only adds to this, so it has to start at 0 for each script.
            int points = 0;
            EXPECT_EQ(scriptProblems(paper.scripts[q], sample::quillexAnswerFiles()[q], linesFixed, &points),
                      QStringList());
            EXPECT_EQ(points, paper.fullMarks[q]);
        }
    }
}

TEST(QuillexGradingBank, ScriptsComeBackFromTheirRichTextByteForByte)
{
    for (const auto& paper : papers()) {
        for (size_t q = 0; q < 3; ++q) {
            SCOPED_TRACE(trace(paper, q).toStdString());
            const QString stored = installed().script(paper.number, q);
            EXPECT_TRUE(platform::isRtf(stored));
            // The stored text has CR LF line ends and the loaded script LF, so a copy of the
            // script is converted before both are compared as CP936 bytes.
            EXPECT_EQ(platform::cp936::encode(platform::rtfToPlainText(stored)),
                      platform::cp936::encode(
                          QString(paper.scripts[q]).replace(QStringLiteral("\n"), QStringLiteral("\r\n"))));
        }
    }
}

TEST(QuillexGradingBank, ReferenceAnswersScoreFullMarksWithEitherLineEnd)
{
    for (const auto& paper : papers()) {
        for (const bool crlf : {true, false}) {
            SCOPED_TRACE(QStringLiteral("paper %1 %2")
                             .arg(paper.number)
                             .arg(QLatin1String(crlf ? "CR LF" : "LF"))
                             .toStdString());
            std::map<QString, QByteArray> files;
            // Both variants hold the same answer text: candidateBytes supplies the CR LF form, and
            // the plain encoding keeps the line ends of the loaded text.
            for (size_t q = 0; q < 3; ++q)
                files[sample::quillexAnswerFiles()[q]] = crlf ? sample::candidateBytes(paper.answers[q])
                                                              : platform::cp936::encode(paper.answers[q]);
            const auto scores = installed().grade(paper.number, files);
            for (size_t q = 0; q < 3; ++q) {
                EXPECT_EQ(scores[q], paper.fullMarks[q]) << messages(installed().state, q).toStdString();
                // Full marks alone are not enough; the run must leave no error text for the
                // question either.
                EXPECT_EQ(messages(installed().state, q), QString());
            }
        }
    }
}

TEST(QuillexGradingBank, UnchangedQuestionFilesNeverScoreFullMarks)
{
    const std::vector<sample::QuillexPaper> questions = sample::loadQuillexBank(contentDir);
    ASSERT_EQ(questions.size(), papers().size());
    for (const auto& paper : papers()) {
        std::map<QString, QByteArray> files;
        // Papers are numbered from 1 and the bank is indexed from 0, so paper 1 takes entry 0.
        // This relies on the bank being in the order of the paper numbers.
        for (const auto& [name, text] : questions[size_t(paper.number - 1)].files)
            files[name] = sample::candidateBytes(text);
        // The map would merge files of the same name, so this also shows that the three names
        // differ.
        ASSERT_EQ(files.size(), 3u);
        const auto scores = installed().grade(paper.number, files);
        for (size_t q = 0; q < 3; ++q)
            EXPECT_LT(scores[q], paper.fullMarks[q]) << trace(paper, q).toStdString();
    }
}

TEST(QuillexGradingBank, ReferenceAnswersCompileAndPrintTheExpectedOutput)
{
    // Looked up on the PATH; a machine without gcc skips this test instead of failing it.
    const QString gcc = QStandardPaths::findExecutable(QStringLiteral("gcc"));
    if (gcc.isEmpty())
        GTEST_SKIP() << "gcc is not installed";
    QTemporaryDir work;
    for (const auto& paper : papers()) {
        for (size_t q = 0; q < 3; ++q) {
            SCOPED_TRACE(trace(paper, q).toStdString());
            // The file exactly as the answer archive carries it.
            const QString source = work.filePath(sample::quillexAnswerFiles()[q]);
            const QString program = work.filePath(QStringLiteral("program"));
            ASSERT_TRUE(platform::writeWholeFile(source, sample::candidateBytes(paper.answers[q])));
            QProcess cc;
            // With -Werror a mere warning in a reference answer fails the compile. Under C99 a
            // main that ends without a return gives exit code 0, which the check on the run below
            // relies on.
            cc.start(gcc, {QStringLiteral("-std=c99"), QStringLiteral("-Wall"), QStringLiteral("-Werror"),
                           QStringLiteral("-o"), program, source});
            ASSERT_TRUE(cc.waitForFinished(60000));
            ASSERT_EQ(cc.exitCode(), 0) << cc.readAllStandardError().toStdString();
            QProcess run;
            run.start(program, {});
            // An answer that loops, or waits for input that nobody sends, fails here after ten
            // seconds.
            ASSERT_TRUE(run.waitForFinished(10000));
            EXPECT_EQ(run.exitCode(), 0);
            // Compared in full, so a missing space or final line break counts as a difference.
            EXPECT_EQ(run.readAllStandardOutput().toStdString(), paper.expectedOutputs[q].toStdString());
        }
    }
}
