/*
 * Installs the sample written papers into a temporary folder and checks that their content fits
 * the scoring code that reads it. One shared installation serves all the tests, which read its
 * database, count file and pictures without changing them. Rows are loaded through
 * WrittenPaperStore into the same PaperRows that scorePaper takes, so the tests cover the path
 * from stored row to final total. Each paper must add up to 100 points, 70 for choices and 30 for
 * blanks.
 */
#include "QuillexWrittenBank.h"
#include "QuillexBaseStep.h"
#include "platform/Paths.h"
#include "simulator/QuillexConfig.h"
#include "simulator/SubjectFile.h"
#include "simulator/written/PaperScoring.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace simulator::written;

namespace {

// The sample Quillex folder with its written papers, and the store over its database.
struct InstalledBank {
    // The order matters: the context names the target folders, the base installation comes before
    // the written step that adds to it, and the database is opened last, once both have run.
    InstalledBank()
    {
        ctx = {QStringLiteral(KAVRIN_CONTENT_DIR), dir.filePath(QStringLiteral("Tarvo")),
               dir.filePath(QStringLiteral("Quillex"))};
        QDir().mkpath(ctx.quillexDir);
        sample::installQuillexBase(ctx);
        sample::quillexWrittenStep().run(ctx);
        db = sample::openQuillexDatabase(ctx.quillexDir);
    }

    // Loads a whole paper in question order. Question numbers start at 1, so question i ends up at
    // index i - 1. A failed count or lookup throws from value() and fails the test.
    PaperRows rows(int paper) const
    {
        WrittenPaperStore store(*db, QStringLiteral("CC"));
        PaperRows out;
        const int c = store.count(Section::Choice, paper).value();
        for (int i = 1; i <= c; ++i)
            out.choice.push_back(store.choiceRow(paper, i).value());
        const int b = store.count(Section::Blank, paper).value();
        for (int h = 1; h <= b; ++h)
            out.blank.push_back(store.blankRow(paper, h).value());
        return out;
    }

    // Declared first so that it is destroyed last: the database is closed before the temporary
    // folder is removed.
    QTemporaryDir dir;
    sample::InstallContext ctx;
    std::unique_ptr<platform::Database> db;
};

// Installed once for the tests of this file, which only read it.
const InstalledBank& installedBank()
{
    static const InstalledBank bank;
    return bank;
}

}  // namespace

TEST(QuillexWrittenBank, PapersHaveTheShapeTheRulesAnnounce)
{
    const InstalledBank& bank = installedBank();
    const QByteArray count = platform::readWholeFile(
        QDir(bank.ctx.quillexDir).filePath(QStringLiteral("Resour/QyvCountTrain.Qyv")),
        platform::filecap::kDataFile);
    // The count file must agree with the two papers that the loops here walk through.
    EXPECT_EQ(simulator::subjectfile::paperCountOf(count), std::optional<qint16>(2));

    bool twoBlanks = false;
    bool threeBlanks = false;
    bool alternatives = false;
    for (int paper = 1; paper <= 2; ++paper) {
        SCOPED_TRACE(paper);
        const PaperRows rows = bank.rows(paper);
        ASSERT_EQ(rows.choice.size(), 40u);
        Currency total;
        for (size_t i = 0; i < rows.choice.size(); ++i) {
            ASSERT_TRUE(rows.choice[i].has_value()) << i + 1;
            const auto& r = *rows.choice[i];
            // Questions 11 to 20, indexes 10 to 19, are worth 1 point and the other thirty 2
            // points: 10 + 60 = 70.
            EXPECT_EQ(r.Mark_Value, Currency::whole(i >= 10 && i < 20 ? 1 : 2)) << i + 1;
            EXPECT_EQ(r.Answers.size(), 1) << i + 1;
            EXPECT_TRUE(QStringLiteral("ABCD").contains(r.Answers)) << i + 1;
            EXPECT_TRUE(r.Question_Name.startsWith(QStringLiteral("{\\rtf"))) << i + 1;
            total = total + r.Mark_Value;
        }
        EXPECT_EQ(total, Currency::whole(70));
        int blanks = 0;
        for (size_t h = 0; h < rows.blank.size(); ++h) {
            ASSERT_TRUE(rows.blank[h].has_value()) << h + 1;
            const auto& r = *rows.blank[h];
            // Blanks are numbered through the whole paper, not within a question: after a first
            // question with two blanks, the next one starts at 3.
            EXPECT_EQ(r.Space_ID, blanks + 1) << h + 1;
            EXPECT_EQ(r.Mark_Value, Currency::whole(2)) << h + 1;
            ASSERT_GE(r.Empty_Number, 1);
            ASSERT_LE(r.Empty_Number, 4);
            // There must be one "~" part for each blank, since a missing part accepts nothing and
            // would make full marks impossible.
            EXPECT_EQ(r.Answers.split(u'~').size(), r.Empty_Number) << h + 1;
            for (const QStringList& accepted : acceptedAnswers(r.Answers, r.Empty_Number)) {
                EXPECT_FALSE(accepted.isEmpty()) << h + 1;
                alternatives = alternatives || accepted.size() > 1;
            }
            twoBlanks = twoBlanks || r.Empty_Number == 2;
            threeBlanks = threeBlanks || r.Empty_Number == 3;
            blanks += r.Empty_Number;
        }
        // Fifteen blanks at 2 points give the 30 points that complete the 100.
        EXPECT_EQ(blanks, 15);
    }
    // Seen over both papers together, the samples must include questions with two blanks, with
    // three blanks and with alternative answers.
    EXPECT_TRUE(twoBlanks);
    EXPECT_TRUE(threeBlanks);
    EXPECT_TRUE(alternatives);
}

TEST(QuillexWrittenBank, EachPaperRowLookupHasAnIndex)
{
    const InstalledBank& bank = installedBank();
    // SQLite stores no SQL text for the indexes it makes itself for key and unique constraints, so
    // this condition keeps only those created by a statement. Names sort by byte value, which puts
    // "CC_Choose" before "CC_blanks".
    const auto rows = bank.db->query(QStringLiteral(
        "SELECT tbl_name, name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"));
    QStringList indexes;
    for (const auto& r : rows.value())
        indexes << r.text(QStringLiteral("tbl_name")) + u' ' + r.text(QStringLiteral("name"));
    EXPECT_EQ(indexes, (QStringList{QStringLiteral("CC_Choose CC_Choose_GroupID_TiID"),
                                    QStringLiteral("CC_blanks CC_blanks_GroupID_TiID")}));
}

TEST(QuillexWrittenBank, ReferenceAnswersScoreFullMarksAndNothingScoresZero)
{
    const InstalledBank& bank = installedBank();
    for (int paper = 1; paper <= 2; ++paper) {
        SCOPED_TRACE(paper);
        const PaperRows rows = bank.rows(paper);
        HandedInAnswers reference;
        // Rows are dereferenced unchecked here and below, which relies on every row of the paper
        // being present.
        for (const auto& r : rows.choice)
            reference.letters.push_back(r->Answers);
        for (const auto& r : rows.blank) {
            std::array<QString, 4> typed;
            const auto accepted = acceptedAnswers(r->Answers, r->Empty_Number);
            // Takes the last alternative of each blank, in upper case and with spaces around it,
            // so full marks also depend on alternatives, trimming and letter case being handled.
            // The four slots suffice because no question has more than four blanks.
            for (size_t k = 0; k < accepted.size(); ++k)
                typed[k] = QStringLiteral("  ") + accepted[k].last().toUpper() + QStringLiteral(" ");
            reference.blanks.push_back(typed);
        }
        const ScoredPaper full = scorePaper(rows, reference);
        EXPECT_EQ(full.total, Currency::whole(100));
        for (const ScoreRow& row : full.rows)
            EXPECT_TRUE(row.heading || row.right) << row.number << " " << row.columns[4].toStdString();

        EXPECT_EQ(scorePaper(rows, HandedInAnswers{}).total, Currency());
    }
}

TEST(QuillexWrittenBank, PicturesOfTheWrittenWindows)
{
    const InstalledBank& bank = installedBank();
    const QDir image(QDir(bank.ctx.quillexDir).filePath(QStringLiteral("Image")));
    const struct {
        const char* stem;
        QSize size;
    } buttons[] = {{"WrittenCh", {78, 30}},
                   {"WrittenCm", {78, 30}},
                   {"ChReturn", {52, 20}},
                   {"WrittenReturn", {21, 21}}};
    // Each button has three pictures, numbered from 1, such as WrittenCh1.jpg to WrittenCh3.jpg. A
    // picture that is missing or cannot be decoded loads as a null image of size 0 by 0, so the
    // size check catches that too.
    for (const auto& b : buttons)
        for (int f = 1; f <= 3; ++f) {
            const QString name = QString::fromLatin1(b.stem) + QString::number(f) + QStringLiteral(".jpg");
            EXPECT_EQ(QImage(image.filePath(name)).size(), b.size) << name.toStdString();
        }
    EXPECT_EQ(QImage(image.filePath(QStringLiteral("WrittenPen.jpg"))).size(), QSize(600, 450));
    for (const char* skin : {"WrittenChoice.jpg", "WrittenBlank.jpg", "WrittenScore.jpg"})
        EXPECT_EQ(QImage(image.filePath(QString::fromLatin1(skin))).size(), QSize(800, 600)) << skin;
}
