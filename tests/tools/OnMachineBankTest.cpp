// The sample on-machine bank as installed: every key well formed, every
// reference answer graded full marks by the real Gradic and printing what it
// should, every unchanged question file graded nothing.
#include "GradicRun.h"
#include "OnMachineBank.h"

#include "platform/Cp936.h"
#include "platform/Paths.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace {

QString setTrace(const sample::BankSet& set, const sample::BankQuestion& q)
{
    // Folder and file name go in with one call, so a percent sign and digit inside the folder name
    // would not be taken for a placeholder.
    return QStringLiteral("set %1 (%2) %3").arg(set.number).arg(set.folder, q.fileName);
}

const sample::OnMachineBank& bank()
{
    // Loaded on first use and then shared by the tests, which must treat it as read-only. If
    // loading throws, the variable stays uninitialised and the next call tries again.
    static const sample::OnMachineBank loaded = sample::loadOnMachineBank(QStringLiteral(KAVRIN_CONTENT_DIR));
    return loaded;
}

// --- key structure -------------------------------------------------------

QString trimmedControls(const QString& line)
{
    // Cuts every code unit up to 32 from both ends, which covers blanks, tabs and CR. Unlike
    // QString::trimmed() it leaves wider spaces such as U+3000 in place. A line of nothing else
    // comes out empty, since b stops at e.
    qsizetype b = 0;
    qsizetype e = line.size();
    while (b < e && line.at(b).unicode() <= 32)
        ++b;
    while (e > b && line.at(e - 1).unicode() <= 32)
        --e;
    return line.mid(b, e - b);
}

// Compares by prefix after leading blanks are cut. The line is upper-cased and the marker is not,
// so markers must be passed in capitals. With "#E", both " #e" and "#endif" match; a line shorter
// than the marker never does.
bool beginsWith(const QString& line, const char* marker)
{
    const QString m = QLatin1String(marker);
    return trimmedControls(line).left(m.size()).toUpper() == m;
}

bool beginsWithAnyMarker(const QString& line)
{
    for (const char* m : {"#B", "#E", "CK", "#CDB", "#CDE", "FW"})
        if (beginsWith(line, m))
            return true;
    return false;
}

QString stripBlanks(const QString& s)
{
    // Only the plain blank is removed from the middle, a tab there stays. The callers need no more
    // than whether anything is left.
    QString out = s;
    out.remove(QLatin1Char(' '));
    return trimmedControls(out);
}

// The problems of one key, empty when it is well formed; its items' points
// are added to *points.
QStringList keyProblems(const QString& key, const QString& fileName, int* points)
{
    // A key is a row of items, each running from #B to #E with one CK line and at least one
    // alternative. The loop at the end collects the lines of an item and hands them to checkItem
    // at #E. Problems are gathered rather than stopping at the first, so one run shows them
    // together. Points are added to the caller's total, which must start at zero.
    QStringList problems;
    const QStringList lines = key.split(QLatin1Char('\n'));
    bool inItem = false;
    QStringList item;
    auto checkItem = [&](const QStringList& itemLines) {
        // The first CK line counts as the check line. A second one is reported further down as a
        // stray line or as a marker inside an alternative.
        const auto ck = std::find_if(itemLines.begin(), itemLines.end(),
                                     [](const QString& l) { return beginsWith(l, "CK"); });
        if (ck == itemLines.end()) {
            problems << QStringLiteral("item without a check line");
            return;
        }
        // Splitting at the bars gives one field more than there are bars. Four fields make a
        // snippet item, whose alternatives are #CDB blocks; a fifth field, the line number, makes
        // a line-mode item, whose alternatives are FW lines. Any other count returns early,
        // because the checks below index the fields.
        const QStringList fields = ck->split(QLatin1Char('|'));
        const bool lineMode = fields.size() == 5;
        if (fields.size() != 4 && !lineMode) {
            problems << QStringLiteral("check line needs 3 or 4 bars: ") + *ck;
            return;
        }
        if (fields[1] != fileName)
            problems << QStringLiteral("check line names another file: ") + *ck;
        bool numeric = false;
        const int pass = fields[2].toInt(&numeric);
        // Converting the number back and comparing catches what toInt() accepts but the key must
        // not contain: "010" and "+10" both read as 10 yet differ from "10". The length limit
        // allows 9999 at most. A refused value is not added, so the total will usually miss the
        // full marks as well.
        if (!numeric || pass <= 0 || fields[2].size() >= 5 || fields[2] != QString::number(pass))
            problems << QStringLiteral("pass text is not the item's points: ") + *ck;
        else
            *points += pass;
        if (trimmedControls(fields[3]).isEmpty())
            problems << QStringLiteral("empty error text: ") + *ck;
        if (lineMode) {
            static const QRegularExpression digits(QStringLiteral("^\\d+$"));
            if (!digits.match(fields[4]).hasMatch())
                problems << QStringLiteral("line number is not a whole number: ") + *ck;
        }
        int alternatives = 0;
        bool inAlternative = false;
        QStringList alternative;
        // The loop variable has to stay a reference: the check line is recognised further down by
        // its address, and a copy would make it look like a stray line.
        for (const QString& l : itemLines) {
            if (inAlternative) {
                // #CDE is tested first because beginsWithAnyMarker() knows it too and would report
                // the proper end of a block as a problem.
                if (beginsWith(l, "#CDE")) {
                    inAlternative = false;
                    ++alternatives;
                    // A block counts as an alternative even when it is empty, so this mistake is
                    // reported once and not also as an item without alternatives.
                    if (stripBlanks(alternative.join(QString())).isEmpty())
                        problems << QStringLiteral("empty alternative");
                } else if (beginsWithAnyMarker(l)) {
                    problems << QStringLiteral("alternative line begins with a marker: ") + l;
                } else {
                    alternative << l;
                }
            } else if (beginsWith(l, "#CDB")) {
                if (lineMode)
                    problems << QStringLiteral("#CDB block in a line-mode item");
                // Text from an earlier block must not leak into this one, or an empty second block
                // would pass as filled.
                inAlternative = true;
                alternative.clear();
            } else if (beginsWith(l, "FW")) {
                // Dropping three characters removes FW and the one separator after it. A bare "FW"
                // therefore leaves nothing and is reported, as is a text that itself begins with a
                // marker.
                if (!lineMode)
                    problems << QStringLiteral("FW line in a snippet item: ") + l;
                else if (stripBlanks(trimmedControls(l).mid(3)).isEmpty() || beginsWithAnyMarker(trimmedControls(l).mid(3)))
                    problems << QStringLiteral("FW line without a usable text: ") + l;
                else
                    ++alternatives;
            } else if (&l != &*ck && !trimmedControls(l).isEmpty()) {
                problems << QStringLiteral("line outside every alternative: ") + l;
            }
        }
        // The outer loop ends the item at the first line beginning with #E, even within a block,
        // so a missing #CDE shows up here.
        if (inAlternative)
            problems << QStringLiteral("#CDB without #CDE");
        if (alternatives == 0)
            problems << QStringLiteral("item without an alternative: ") + *ck;
    };
    for (const QString& l : lines) {
        if (beginsWith(l, "#B")) {
            if (inItem)
                problems << QStringLiteral("#B inside an item");
            inItem = true;
            // A second #B starts afresh: the lines of the unfinished item are dropped without
            // being checked, and their points are missing from the total.
            item.clear();
        } else if (beginsWith(l, "#E")) {
            if (!inItem)
                problems << QStringLiteral("#E without #B");
            else
                checkItem(item);
            inItem = false;
        } else if (inItem) {
            item << l;
        } else if (!trimmedControls(l).isEmpty()) {
            // Blank lines between items are allowed, any other text there is not.
            problems << QStringLiteral("line outside every item: ") + l;
        }
    }
    if (inItem)
        problems << QStringLiteral("#B without #E");
    return problems;
}

// --- the tests -----------------------------------------------------------

TEST(OnMachineBank, HasFiveSetsOrMoreInEachTier)
{
    const auto& b = bank();
    for (int t = 0; t < 3; ++t)
        EXPECT_GE(b.tierSizes[t], 5) << "tier " << t;
    ASSERT_EQ(static_cast<int>(b.sets.size()), b.tierSizes[0] + b.tierSizes[1] + b.tierSizes[2]);
    for (size_t i = 0; i < b.sets.size(); ++i) {
        // The tier follows from the position, as the sets lie in tier order. With sizes 5, 6 and
        // 7, indexes 0 to 4 are tier 0, 5 to 10 tier 1 and 11 to 17 tier 2.
        const int tier = i < size_t(b.tierSizes[0]) ? 0 : i < size_t(b.tierSizes[0] + b.tierSizes[1]) ? 1 : 2;
        EXPECT_EQ(b.sets[i].number, int(i) + 1);
        EXPECT_EQ(static_cast<int>(b.sets[i].tier), tier) << "set " << b.sets[i].number;
    }
}

TEST(OnMachineBank, KeysAreWellFormedAndAddUpToTheFullMarks)
{
    // Marks of the three questions in order, 100 together. Each set must use exactly this split.
    const std::array<int, 3> announced{30, 30, 40};
    for (const auto& set : bank().sets) {
        for (int q = 0; q < 3; ++q) {
            const auto& question = set.questions[q];
            SCOPED_TRACE(setTrace(set, question).toStdString());
            EXPECT_EQ(question.fullMarks, announced[q]);
            int points = 0;
            const QStringList problems = keyProblems(question.key, question.fileName, &points);
            EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
            // A key of three items worth 10 each fits a question of 30; a missing item or a
            // mistyped value shows as a different sum.
            EXPECT_EQ(points, question.fullMarks);
            EXPECT_FALSE(trimmedControls(question.text).isEmpty());
            EXPECT_FALSE(trimmedControls(question.analysis).isEmpty());
        }
    }
}

TEST(OnMachineBank, ReferenceAnswersScoreFullMarksAndQuestionFilesNothing)
{
    const gradictest::Gradic gradic;
    ASSERT_NE(gradic.c2(), nullptr);
    for (const auto& set : bank().sets) {
        for (const auto& question : set.questions) {
            SCOPED_TRACE(setTrace(set, question).toStdString());
            // Key and answer both go through candidateBytes(), so the grader compares texts that
            // were converted in the same way.
            const auto answer = gradictest::grade(gradic, sample::candidateBytes(question.key), question.fileName,
                                                  sample::candidateBytes(question.answerFile));
            EXPECT_EQ(answer.points, question.fullMarks)
                << "reference answer, log:\n" << answer.log.join(QLatin1Char('\n')).toStdString();
            const auto unchanged = gradictest::grade(gradic, sample::candidateBytes(question.key), question.fileName,
                                                     sample::candidateBytes(question.questionFile));
            // A key whose alternative already stood in the question file would hand out points for
            // no work.
            EXPECT_EQ(unchanged.points, 0)
                << "unchanged question file, log:\n" << unchanged.log.join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST(OnMachineBank, BlanksAndFaultsAreMarkedInTheQuestionFiles)
{
    static const QString found = QStringLiteral("/**********found**********/");
    for (const auto& set : bank().sets) {
        const auto& blank = set.questions[0];
        SCOPED_TRACE(setTrace(set, blank).toStdString());
        // The number of marks sets how many blanks are expected: with three marks, ___1___,
        // ___2___ and ___3___ must all occur. At least one mark is required, or the loop below
        // would check nothing.
        const int marks = int(blank.questionFile.count(found));
        EXPECT_GE(marks, 1);
        for (int n = 1; n <= marks; ++n)
            EXPECT_TRUE(blank.questionFile.contains(QStringLiteral("___%1___").arg(n))) << "blank " << n;
        // Three underscores in a row anywhere in the answer count as a blank left open, so
        // identifiers there must not contain them.
        EXPECT_FALSE(blank.answerFile.contains(QStringLiteral("___")));
        EXPECT_GE(set.questions[1].questionFile.count(found), 1);
        EXPECT_NE(set.questions[1].questionFile, set.questions[1].answerFile);
    }
}

TEST(OnMachineBank, ReferenceAnswersCompileAndPrintTheExpectedOutput)
{
    const QString gcc = QStandardPaths::findExecutable(QStringLiteral("gcc"));
    // A machine without the compiler skips this test instead of failing it.
    if (gcc.isEmpty())
        GTEST_SKIP() << "gcc is not installed";
    QTemporaryDir work;
    for (const auto& set : bank().sets) {
        for (const auto& question : set.questions) {
            SCOPED_TRACE(setTrace(set, question).toStdString());
            // The file exactly as the answer archive carries it.
            const QString source = work.filePath(question.fileName);
            const QString program = work.filePath(QStringLiteral("program"));
            ASSERT_TRUE(platform::writeWholeFile(source, sample::candidateBytes(question.answerFile)));
            QProcess cc;
            // With -Werror a mere warning fails the build, so reference answers have to be free of
            // warnings under -Wall.
            cc.start(gcc, {QStringLiteral("-std=c99"), QStringLiteral("-Wall"), QStringLiteral("-Werror"),
                           QStringLiteral("-o"), program, source});
            // False on a timeout and also when the process never started. The assertion ends the
            // whole test, so answers after the first failure are not tried.
            ASSERT_TRUE(cc.waitForFinished(60000));
            ASSERT_EQ(cc.exitCode(), 0) << cc.readAllStandardError().toStdString();
            QProcess run;
            run.start(program, {});
            ASSERT_TRUE(run.waitForFinished(10000));
            EXPECT_EQ(run.exitCode(), 0);
            // Compared character for character, including blanks at line ends and the final line
            // break.
            EXPECT_EQ(run.readAllStandardOutput().toStdString(), question.expectedOutput.toStdString());
        }
    }
}

// The loader refuses what would install a broken bank.
TEST(OnMachineBank, LoaderRefusesGapsAndTextsOutsideCodePage936)
{
    const sample::OnMachineBank& real = bank();
    // Writes one complete set folder, copied from a real set except for the text of question 1.
    // Everything is stored as UTF-8, so a character outside code page 936 reaches the loader
    // intact and has to be refused there.
    auto writeSet = [](const QDir& dir, const sample::BankSet& from, const QString& textOne) {
        dir.mkpath(QStringLiteral("question"));
        dir.mkpath(QStringLiteral("answer"));
        dir.mkpath(QStringLiteral("expected"));
        platform::writeWholeFile(dir.filePath(QStringLiteral("marks.txt")), "FZ1=30\nFZ2=30\nFZ3=40\n");
        for (int q = 0; q < 3; ++q) {
            const auto& src = from.questions[q];
            const QString n = QString::number(q + 1);
            platform::writeWholeFile(dir.filePath(n + QStringLiteral("-text.txt")),
                                     (q == 0 ? textOne : src.text).toUtf8());
            platform::writeWholeFile(dir.filePath(n + QStringLiteral("-key.txt")), src.key.toUtf8());
            platform::writeWholeFile(dir.filePath(n + QStringLiteral("-analysis.txt")), src.analysis.toUtf8());
            platform::writeWholeFile(dir.filePath(QStringLiteral("question/") + src.fileName), src.questionFile.toUtf8());
            platform::writeWholeFile(dir.filePath(QStringLiteral("answer/") + src.fileName), src.answerFile.toUtf8());
            platform::writeWholeFile(dir.filePath(QStringLiteral("expected/") + QFileInfo(src.fileName).completeBaseName() +
                                                  QStringLiteral(".out")),
                                     src.expectedOutput.toUtf8());
        }
    };
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, QString>> sets;  // folder, text of question 1
        bool loads;
    };
    const QString plain = real.sets[0].questions[0].text;
    // The first case shows that the copied folders load at all. Each later case changes one thing
    // against it, so a refusal can be put down to that change: numbers 1, 3, 4 leave out 2, and a
    // basic set numbered 2 stands after the standard set 1.
    const std::vector<Case> cases = {
        {"one set per tier", {{"basic/1", plain}, {"standard/2", plain}, {"excellent/3", plain}}, true},
        {"gap in the numbers", {{"basic/1", plain}, {"standard/3", plain}, {"excellent/4", plain}}, false},
        {"standard before basic", {{"basic/2", plain}, {"standard/1", plain}, {"excellent/3", plain}}, false},
        {"folder not a number", {{"basic/one", plain}, {"standard/2", plain}, {"excellent/3", plain}}, false},
        {"superscript outside code page 936",
         {{"basic/1", QStringLiteral("n\u00b2")}, {"standard/2", plain}, {"excellent/3", plain}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir content;
        // The loader is given the parent folder and finds the bank in its onmachine subfolder.
        const QDir root(content.filePath(QStringLiteral("onmachine")));
        for (const char* tier : {"basic", "standard", "excellent"})
            root.mkpath(QLatin1String(tier));
        for (const auto& [folder, text] : c.sets)
            writeSet(QDir(root.filePath(QLatin1String(folder))), real.sets[0], text);
        if (c.loads) {
            const auto loaded = sample::loadOnMachineBank(content.path());
            EXPECT_EQ(loaded.sets.size(), 3u);
            EXPECT_EQ(loaded.tierSizes, (std::array<int, 3>{1, 1, 1}));
            // The last question's key must come back unchanged, which shows that writing and
            // loading lose nothing.
            EXPECT_EQ(loaded.sets[0].questions[2].key, real.sets[0].questions[2].key);
        } else {
            // Another exception type fails the case too, so callers may rely on
            // std::runtime_error.
            EXPECT_THROW(sample::loadOnMachineBank(content.path()), std::runtime_error);
        }
    }
}

}  // namespace
