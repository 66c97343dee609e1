// The sample written papers: their structure, and every item that carries C
// code compiled with gcc and checked against its key.
#include "WrittenBank.h"

#include "platform/Cp936.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Loaded at the first call and then shared by the tests of this file. It lives until the program
// ends, so pointers to its papers and items, such as those kept in Program, stay valid.
const sample::WrittenBank& bank()
{
    static const sample::WrittenBank loaded = sample::loadWrittenBank(QStringLiteral(KAVRIN_CONTENT_DIR));
    return loaded;
}

// Gives "file:line" of the item, so that a failure leads straight to its place in the content.
std::string trace(const sample::WrittenPaper& paper, const sample::WrittenItem& item)
{
    return QStringLiteral("%1:%2").arg(paper.file).arg(item.line).toStdString();
}

// A character that CP936 lacks does not come back from the round trip as itself, so the comparison
// fails for it.
bool cp936Safe(const QString& text)
{
    return platform::cp936::decode(platform::cp936::encode(text)) == text;
}

// The text after "A）" on the option lines, in letter order; empty when the
// four lines are not there exactly once each.
QStringList options(const QString& text)
{
    // Four null strings; null marks a letter that has not been found yet.
    QStringList found(4);
    int seen = 0;
    for (const QString& line : text.split(u'\n')) {
        for (int l = 0; l < 4; ++l) {
            const QString head = QString(QChar(u'A' + l)) + QStringLiteral("）");
            if (!line.startsWith(head))
                continue;
            // seen is both the number of letters found and the index of the only one allowed next.
            // With A） read, seen is 1: a C） has l = 2 and a second A） has l = 0, and either gives
            // the empty list.
            if (!found[l].isNull() || l != seen)
                return {};
            found[l] = line.mid(head.size()).trimmed();
            ++seen;
        }
    }
    // Fewer than four letters also give an empty list, so callers need only check for size 4.
    return seen == 4 ? found : QStringList();
}

// One program of an item: its code with the keys in place, and what it printed.
struct Program {
    // Both pointers refer into the loaded bank and are not owned. The code is filled in before
    // compileAndRun, which sets ok and output.
    const sample::WrittenPaper* paper = nullptr;
    const sample::WrittenItem* item = nullptr;
    QString code;
    bool ok = false;
    QString output;  // without the final blanks; the compiler's complaint when not ok
};

// Compiles and runs the programs, four at a time.
void compileAndRun(const QString& gcc, std::vector<Program>& programs, const QString& dir)
{
    // The index in the name keeps the files of different programs apart in the one folder; the
    // source adds ".c" to the same path.
    const auto exe = [&](size_t n) { return QDir(dir).filePath(QStringLiteral("item%1").arg(n)); };
    // Only the compilers run side by side; the finished programs run one after another. Ten
    // programs make the batches 0 to 3, 4 to 7 and 8 to 9, the last one cut short by std::min.
    for (size_t first = 0; first < programs.size(); first += 4) {
        const size_t last = std::min(programs.size(), first + 4);
        // QProcess can be neither copied nor moved, so the vector holds pointers. They go at the
        // end of the batch, and a compiler still running then is killed.
        std::vector<std::unique_ptr<QProcess>> cc;
        for (size_t n = first; n < last; ++n) {
            QFile f(exe(n) + QStringLiteral(".c"));
            if (f.open(QIODevice::WriteOnly))
                f.write(programs[n].code.toUtf8());
            // Closing writes out the buffered code, which has to be on disk before gcc starts. If
            // the file could not be opened, gcc fails and its message becomes the output.
            f.close();
            cc.push_back(std::make_unique<QProcess>());
            // With -Werror a mere warning fails the item, so the sample code has to be free of
            // warnings under C99.
            cc.back()->start(gcc,
                             {QStringLiteral("-std=c99"), QStringLiteral("-Wall"), QStringLiteral("-Werror"),
                              QStringLiteral("-o"), exe(n), exe(n) + QStringLiteral(".c")});
        }
        for (size_t n = first; n < last; ++n) {
            // cc holds the current batch only, while n counts over all programs.
            QProcess& c = *cc[n - first];
            Program& p = programs[n];
            // A compiler that cannot start or takes over a minute counts as failed too. ok then
            // stays false and the loop goes on, so one bad item does not hide the others.
            if (!c.waitForFinished(60000) || c.exitCode() != 0) {
                p.output = QString::fromLocal8Bit(c.readAllStandardError());
                continue;
            }
            QProcess run;
            run.start(exe(n), {});
            // The limit of ten seconds ends a program that loops forever. A non-zero exit code
            // fails as well, so each sample's main has to return 0, which C99 does when main runs
            // off its end.
            if (!run.waitForFinished(10000) || run.exitCode() != 0) {
                p.output = QStringLiteral("the program did not end well");
                continue;
            }
            p.ok = true;
            p.output = QString::fromLocal8Bit(run.readAllStandardOutput());
            // Removes the newline most programs end with, so that "5\n" equals the key "5"; blanks
            // at the start are kept.
            while (!p.output.isEmpty() && p.output.back().isSpace())
                p.output.chop(1);
        }
    }
}

}  // namespace

TEST(WrittenBank, TwelveRegularPapersAndFivePastPapers)
{
    const auto& b = bank();
    EXPECT_EQ(b.regularCount, 12);
    ASSERT_EQ(b.papers.size(), 17u);
    for (size_t i = 0; i < b.papers.size(); ++i) {
        // Numbers follow the position without gaps: 1 to 12 are the regular papers and 13 to 17
        // the past ones.
        EXPECT_EQ(b.papers[i].number, int(i) + 1);
        EXPECT_EQ(b.papers[i].past, i >= 12);
    }
    // The first paper has to stay at full size and hold an item with two blanks, so that the
    // longest numbering case is present in the samples.
    const auto& full = b.papers[0];
    EXPECT_EQ(full.choiceItems.size(), 40u);
    EXPECT_EQ(full.fillInItems.size(), 15u);
    EXPECT_TRUE(std::any_of(full.fillInItems.begin(), full.fillInItems.end(),
                            [](const sample::WrittenItem& i) { return i.blanks.size() == 2; }));
    for (const auto& paper : b.papers) {
        SCOPED_TRACE(paper.file.toStdString());
        EXPECT_GE(paper.choiceItems.size(), 10u);
        EXPECT_GE(paper.fillInItems.size(), 5u);
        int total = 0;
        for (const auto& i : paper.choiceItems)
            total += i.itemPoints();
        for (const auto& i : paper.fillInItems)
            total += i.itemPoints();
        // The points of each paper add up to 100, so changing those of one item needs a balancing
        // change in the same paper.
        EXPECT_EQ(total, 100);
    }
}

TEST(WrittenBank, EveryItemIsComplete)
{
    // The word boundary lets "main(" and "main (" match but not "domain(".
    static const QRegularExpression program(QStringLiteral("\\bmain\\s*\\("));
    for (const auto& paper : bank().papers) {
        for (const auto* list : {&paper.choiceItems, &paper.fillInItems}) {
            for (const auto& item : *list) {
                SCOPED_TRACE(trace(paper, item));
                EXPECT_FALSE(item.point.trimmed().isEmpty());
                EXPECT_FALSE(item.text.trimmed().isEmpty());
                EXPECT_FALSE(item.analysis.trimmed().isEmpty());
                EXPECT_GT(item.itemPoints(), 0);
                for (const QString* t : {&item.point, &item.text, &item.answer, &item.analysis})
                    EXPECT_TRUE(cp936Safe(*t));
                // An item has either no code fence and no check, or one fence and a check. This
                // tie is what makes ProgramsPrintWhatTheKeysSay cover every fenced program, since
                // it skips items without a check.
                if (item.fences == 0) {
                    EXPECT_FALSE(program.match(item.text).hasMatch()) << "C code outside a code fence";
                    EXPECT_EQ(item.check, sample::CodeCheck::None);
                } else {
                    EXPECT_EQ(item.fences, 1);
                    EXPECT_NE(item.check, sample::CodeCheck::None) << "code without 检验";
                }
                if (item.choice) {
                    EXPECT_TRUE(QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                             QStringLiteral("D")})
                                    .contains(item.answer));
                    const QStringList opts = options(item.text);
                    ASSERT_EQ(opts.size(), 4) << "options A） to D） once each, in order";
                    // A set drops duplicates, so a size below 4 means that two options read the
                    // same.
                    EXPECT_EQ(QSet<QString>(opts.begin(), opts.end()).size(), 4) << "options differ";
                    EXPECT_EQ(item.check == sample::CodeCheck::FillIn, false);
                } else {
                    ASSERT_GE(item.blanks.size(), 1u);
                    EXPECT_LE(item.blanks.size(), 2u);
                    for (size_t k = 0; k < item.blanks.size(); ++k) {
                        EXPECT_TRUE(item.text.contains(QStringLiteral("【%1】").arg(k + 1)))
                            << "blank " << k + 1;
                        EXPECT_TRUE(item.answer.contains(item.blanks[k].key))
                            << "DA holds the key of blank " << k + 1;
                        EXPECT_TRUE(cp936Safe(item.blanks[k].key));
                    }
                    // The marks must stop at the last key: an item with two blanks may hold 【1】
                    // and 【2】 but not 【3】.
                    EXPECT_FALSE(item.text.contains(QStringLiteral("【%1】").arg(item.blanks.size() + 1)));
                }
            }
        }
    }
}

TEST(WrittenBank, ProgramsPrintWhatTheKeysSay)
{
    const QString gcc = QStandardPaths::findExecutable(QStringLiteral("gcc"));
    // Without gcc the test is skipped and says nothing about the programs.
    if (gcc.isEmpty())
        GTEST_SKIP() << "gcc is not installed";
    std::vector<Program> programs;
    for (const auto& paper : bank().papers) {
        for (const auto* list : {&paper.choiceItems, &paper.fillInItems}) {
            for (const auto& item : *list) {
                if (item.check == sample::CodeCheck::None)
                    continue;
                // The values are given by position, so they follow the order of the fields in
                // Program.
                Program p{&paper, &item, item.code, false, QString()};
                if (item.check == sample::CodeCheck::FillIn) {
                    for (size_t k = 0; k < item.blanks.size(); ++k) {
                        const QString mark = QStringLiteral("【%1】").arg(k + 1);
                        EXPECT_TRUE(p.code.contains(mark))
                            << trace(paper, item) << ": the code has blank " << k + 1;
                        // Each occurrence of the mark is replaced. The check above is needed
                        // because a mark missing from the code would leave its key out of the
                        // compiled program unnoticed.
                        p.code.replace(mark, item.blanks[k].key);
                    }
                }
                programs.push_back(p);
            }
        }
    }
    // Keeps the test from passing on an empty or nearly empty list, for instance if the loader
    // stopped reporting checks.
    EXPECT_GT(programs.size(), 100u);
    QTemporaryDir dir;
    compileAndRun(gcc, programs, dir.path());
    for (const Program& p : programs) {
        const sample::WrittenItem& item = *p.item;
        SCOPED_TRACE(trace(*p.paper, item));
        ASSERT_TRUE(p.ok) << p.output.toStdString();
        // What the output is compared with depends on the item: a filled-in program has its own
        // expected output, a choice item is compared with the option its key names, and other
        // fill-in items with their key.
        if (item.check == sample::CodeCheck::FillIn) {
            EXPECT_EQ(p.output, item.expectedOutput);
        } else if (item.choice) {
            const QStringList opts = options(item.text);
            ASSERT_EQ(opts.size(), 4);
            // Turns the letter into an index, "C" into 2. An index outside the list would make
            // opts.value give an empty string instead of failing.
            const int key = item.answer.at(0).unicode() - u'A';
            EXPECT_EQ(p.output, opts.value(key)) << "the key's option is what the program prints";
            EXPECT_EQ(opts.count(p.output), 1) << "and no other option is";
        } else {
            // The program's whole output is the key here, so there can be only one blank.
            ASSERT_EQ(item.blanks.size(), 1u);
            EXPECT_EQ(p.output, item.blanks[0].key);
        }
    }
}
