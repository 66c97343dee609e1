// The written papers as installed: the rows the written paper reads, the
// paper count and the folder for the graded papers.
#include "QuestionDatabase.h"
#include "SampleInstall.h"
#include "TarvoBaseStep.h"
#include "WrittenBank.h"

#include "platform/Paths.h"
#include "state/DataFiles.h"
#include "state/PenItems.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sample {
// The test reaches the step through this declaration, so its namespace, name and parameters have
// to match the definition or the test does not link.
InstallStep writtenBankStep();
}  // namespace sample

namespace {

// Gives each test freshly installed folders and, in m_bank, the same papers loaded straight from
// the content folder, so that the installed rows can be compared with their source. SetUp runs the
// base step first and the written step on top of it, so a test body starts with one complete
// install.
class WrittenBankStep : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_ctx = {QStringLiteral(KAVRIN_CONTENT_DIR), m_dist.filePath(QStringLiteral("Tarvo")),
                 m_dist.filePath(QStringLiteral("Quillex"))};
        sample::installTarvoBase(m_ctx);
        sample::writtenBankStep().run(m_ctx);
    }

    // Owns the folders on disk and removes them when the test ends; m_ctx holds only paths below
    // it.
    QTemporaryDir m_dist;
    sample::InstallContext m_ctx;
    const sample::WrittenBank m_bank = sample::loadWrittenBank(QStringLiteral(KAVRIN_CONTENT_DIR));
};

// The bank's texts break lines with "\n" and the rows with "\r\n", so "a\nb" is expected as
// "a\r\nb". The input must have bare "\n" only, since a text that already had "\r\n" would come
// out with "\r\r\n".
QString crlf(QString text)
{
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

}  // namespace

TEST_F(WrittenBankStep, RowsNumberItemsKeysAndBlanksAsThePaperReadsThem)
{
    auto db = sample::openTarvoQuestionDb(m_ctx.tarvoDir);
    auto store = state::PenPaperStore::forSubject(*db, QStringLiteral("T"));
    ASSERT_TRUE(store.ok());
    for (const auto& paper : m_bank.papers) {
        SCOPED_TRACE(paper.file.toStdString());
        const qint32 th = paper.number;
        const int c = int(paper.choiceItems.size());
        const int f = int(paper.fillInItems.size());
        EXPECT_EQ(store->countItems(th, state::choiceKind()).value(), c);
        EXPECT_EQ(store->countItems(th, state::blankKind()).value(), f);
        // A choice item has exactly one key, so items and keys of this kind are equal in number.
        EXPECT_EQ(store->countKeys(th, state::choiceKind()).value(), c);

        // Choice items take XH 1 to c in the order of the bank, hence index i - 1 in the vector.
        for (int i = 1; i <= c; ++i) {
            const auto& item = paper.choiceItems[size_t(i - 1)];
            const auto row = store->item(th, i).value();
            ASSERT_TRUE(row.has_value()) << "item " << i;
            EXPECT_EQ(row->lx, state::choiceKind());
            EXPECT_EQ(row->TM, crlf(item.text));
            EXPECT_EQ(row->PX, crlf(item.analysis));
            EXPECT_EQ(row->POINT, item.point);
            const auto key = store->key(th, i).value();
            ASSERT_TRUE(key.has_value());
            EXPECT_EQ(key->da, item.answer);
            EXPECT_EQ(key->FZ, item.points);
        }
        std::vector<int> blankCounts;
        for (const auto& item : paper.fillInItems)
            blankCounts.push_back(int(item.blanks.size()));
        // The XH of fill-in items and of their blank keys depend on the number of choice items and
        // on the blanks of each item, so they are taken from the numbering and not counted here.
        const state::PaperNumbering numbering(c, blankCounts);
        EXPECT_EQ(store->countKeys(th, state::blankKind()).value(), numbering.blankCount());
        for (int j = 1; j <= f; ++j) {
            const auto& item = paper.fillInItems[size_t(j - 1)];
            const int xh = numbering.fillInItemXH(j);
            const auto row = store->item(th, xh).value();
            ASSERT_TRUE(row.has_value()) << "fill-in item " << j;
            EXPECT_EQ(row->lx, state::blankKind());
            EXPECT_EQ(row->DA, crlf(item.answer));
            // KS is the number of the item's blank keys, which follow its place in the numbering.
            const auto keys = store->blankKeysOfItem(th, xh).value();
            EXPECT_EQ(row->KS, qint16(keys.size()));
            EXPECT_EQ(store->blankCount(th, xh).value(), std::optional<qint16>(qint16(item.blanks.size())));
            // Both ends belong to the item: with two blanks last is first + 1, the size expected
            // is 2, and k - first runs over 0 and 1.
            const auto [first, last] = numbering.blanksOfItem(j);
            // An ASSERT, because the loop below indexes keys by this range.
            ASSERT_EQ(int(keys.size()), last - first + 1);
            for (int k = first; k <= last; ++k) {
                const auto& key = keys[size_t(k - first)];
                EXPECT_EQ(key.XH, numbering.blankKeyXH(k));
                EXPECT_EQ(key.da, item.blanks[size_t(k - first)].key);
                EXPECT_EQ(key.FZ, item.blanks[size_t(k - first)].points);
                // The way back: from the XH of a blank key the store has to find the item that
                // owns it.
                EXPECT_EQ(store->itemOfBlank(th, key.XH).value(), std::optional<qint16>(qint16(xh)));
            }
        }
    }
}

TEST_F(WrittenBankStep, CountFileAndSaveFolderAndARepeatedInstall)
{
    const auto count = state::datafiles::checkPaperCountFile(
        platform::readWholeFile(QDir(m_ctx.tarvoDir).filePath(QStringLiteral("data/GenerCodePen.dat")),
                                platform::filecap::kDataFile));
    ASSERT_TRUE(count.has_value());
    // Only the 12 regular papers are counted, not all papers of the bank.
    EXPECT_EQ(*count, QByteArray("12"));
    const QDir save(QDir(m_ctx.tarvoDir).filePath(QStringLiteral("save")));
    ASSERT_TRUE(save.exists());
    // Hidden entries are asked for as well, so a placeholder file would show up; "." and ".." are
    // left out because they would keep the list from ever being empty.
    EXPECT_TRUE(save.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

    // A second install keeps the candidate's graded papers and does not double the rows.
    ASSERT_TRUE(platform::writeWholeFile(save.filePath(QStringLiteral("3600_sav.dat")), "paper"));
    // SetUp has already run the step once, so this is the repeat.
    sample::writtenBankStep().run(m_ctx);
    EXPECT_EQ(platform::readWholeFile(save.filePath(QStringLiteral("3600_sav.dat")),
                                      platform::filecap::kGradedPaper),
              QByteArray("paper"));
    auto db = sample::openTarvoQuestionDb(m_ctx.tarvoDir);
    const auto store = state::PenPaperStore::forSubject(*db, QStringLiteral("T"));
    // Paper 1 has 40 choice items; a step that added its rows without clearing the earlier ones
    // would give 80.
    EXPECT_EQ(store->countItems(1, state::choiceKind()).value(), 40);
}

// The per-row lookups of the written papers and the error book each have an
// index, the error book's key among them, whatever the installation ran before.
TEST_F(WrittenBankStep, TheQuestionDatabaseHasAnIndexForEachLookup)
{
    auto db = platform::Database::open(QDir(m_ctx.tarvoDir).filePath(QStringLiteral("data/Ziruvad.mdb")),
                                       QStringLiteral("plumbo"));
    ASSERT_TRUE(db.ok());
    // SQLite stores no SQL text for the indexes it makes itself for UNIQUE and PRIMARY KEY
    // constraints, so the condition leaves only those made by CREATE INDEX. Ordering by name fixes
    // the sequence that the list below is compared with.
    const auto rows = db.value()->query(QStringLiteral(
        "SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"));
    QStringList indexes;
    for (const auto& r : rows.value())
        indexes << r.text(QStringLiteral("tbl_name")) + u' ' + r.text(QStringLiteral("name"));
    const QStringList expected{
        QStringLiteral("DA DA_TH_XH"),
        QStringLiteral("DA DA_TH_XZT_XH"),
        QStringLiteral("TWO_C_ERROR TWO_C_ERROR_KEY"),
        QStringLiteral("TWO_C_ERROR TWO_C_ERROR_POINT"),
        QStringLiteral("TWO_C_XZT TWO_C_XZT_TH_XH"),
    };
    EXPECT_EQ(indexes, expected);
}
