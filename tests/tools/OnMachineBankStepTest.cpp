/*
 * Installs the base and the on-machine bank into a temporary folder and compares the result with
 * the same content loaded directly. The fixture repeats the installation for each test, so a test
 * may change the database without touching the others. Rows are read through the question
 * database, archives are unpacked with the configured password, and their files go to the grader
 * together with the key taken from the row. The last test installs a second time over changed rows
 * to see what is kept and what is replaced.
 */
#include "GradicRun.h"
#include "OnMachineBank.h"
#include "OnMachineBankStep.h"
#include "QuestionDatabase.h"
#include "TarvoBaseStep.h"

#include "archive/CompressModule.h"
#include "archive/ZipArchiveBackend.h"
#include "fakes/EndProgramGuard.h"
#include "fakes/FakeDialogs.h"
#include "platform/Cp936.h"
#include "platform/RichText.h"
#include "state/TarvoConfig.h"
#include "state/tongGuanMode.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Unpacks an archive of the staged TOPRAR as the practice program does; the
// files it holds, by name.
std::map<QString, QByteArray> extract(const QString& tarvoDir, const QString& archiveName, const QString& dest)
{
    archive::ZipArchiveBackend backend;
    fakes::FakeDialogs dialogs;
    const QString password = state::tarvoConfig(tarvoDir).value(state::tarvo_setting::ArchivePassword);
    // The password comes from the installed configuration, so an archive packed with a different
    // one fails here.
    archive::CompressModule module({backend, dialogs, password, {}});
    {
        fakes::EndProgramGuard guard;
        module.ExtractArchive(dest + u'/', QDir(tarvoDir).filePath(QStringLiteral("TOPRAR/") + archiveName));
    }
    EXPECT_TRUE(dialogs.messages.empty());
    std::map<QString, QByteArray> files;
    // Only files directly in dest are listed. An archive that put its files in a subfolder would
    // give an empty map and fail the callers' count of three.
    for (const QString& name : QDir(dest).entryList(QDir::Files))
        files[name] = platform::readWholeFile(QDir(dest).filePath(name), 1 << 20);
    return files;
}

class OnMachineBankStep : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_ctx = {QStringLiteral(KAVRIN_CONTENT_DIR), m_dist.filePath(QStringLiteral("Tarvo")),
                 m_dist.filePath(QStringLiteral("Quillex"))};
        // The base goes in before the bank, and the tests open the database only after both.
        sample::installTarvoBase(m_ctx);
        sample::installOnMachineBank(m_ctx);
    }

    // Declared before m_ctx, whose paths lie inside it, and deleted with all its contents when the
    // fixture ends.
    QTemporaryDir m_dist;
    sample::InstallContext m_ctx;
    // Loaded when the fixture is constructed, before SetUp, from the same folder the installer
    // reads. It is the expected side of the comparisons.
    const sample::OnMachineBank m_bank = sample::loadOnMachineBank(QStringLiteral(KAVRIN_CONTENT_DIR));
};

TEST_F(OnMachineBankStep, RowsHoldTheContentAsTheWindowsReadIt)
{
    auto db = sample::openTarvoQuestionDb(m_ctx.tarvoDir);
    const auto rows = db->query(QStringLiteral("SELECT * FROM TWO_C_SJT ORDER BY TH"));
    ASSERT_TRUE(rows.ok());
    // Set numbers run from 1 without gaps and the rows are sorted by TH, so set n is row n - 1.
    // The equal sizes, asserted here, keep at() within range.
    ASSERT_EQ(rows->size(), m_bank.sets.size());
    for (const auto& set : m_bank.sets) {
        SCOPED_TRACE(set.number);
        const platform::DbRow& row = rows->at(size_t(set.number - 1));
        EXPECT_EQ(row.integer(QStringLiteral("TH")), set.number);
        for (int q = 0; q < 3; ++q) {
            const QString n = QString::number(q + 1);
            const auto& question = set.questions[q];
            EXPECT_EQ(row.integer(QStringLiteral("FZ") + n), question.fullMarks);
            EXPECT_EQ(row.text(QStringLiteral("DABZ") + n), sample::withCrLf(question.key));
            const QString tm = row.text(QStringLiteral("TM") + n);
            const QString px = row.text(QStringLiteral("PX") + n);
            EXPECT_TRUE(platform::isRtf(tm));
            EXPECT_TRUE(platform::isRtf(px));
            // White space at both ends is ignored, as the trip through rich text may change it.
            // Line breaks inside the text still have to be CR LF.
            EXPECT_EQ(platform::rtfToPlainText(tm).trimmed(), sample::withCrLf(question.text).trimmed());
            EXPECT_EQ(platform::rtfToPlainText(px).trimmed(), sample::withCrLf(question.analysis).trimmed());
            // The notes column must hold an empty text, not NULL. The two are told apart here
            // because text() alone need not show the difference.
            EXPECT_FALSE(row.isNull(QStringLiteral("NOTES") + n));
            EXPECT_TRUE(row.text(QStringLiteral("NOTES") + n).isEmpty());
        }
    }
}

TEST_F(OnMachineBankStep, InstalledArchivesAndKeysGradeLikeTheContent)
{
    const gradictest::Gradic gradic;
    ASSERT_NE(gradic.c2(), nullptr);
    auto db = sample::openTarvoQuestionDb(m_ctx.tarvoDir);
    for (const auto& set : m_bank.sets) {
        SCOPED_TRACE(set.number);
        // The number is padded to three digits: set 7 gives T007, hence T007Question.KZP and
        // T007Answer.KZP, unpacked into T007q and T007a so that equal file names don't overwrite
        // each other.
        const QString digits = QStringLiteral("T%1").arg(set.number, 3, 10, QLatin1Char('0'));
        const auto questionFiles =
            extract(m_ctx.tarvoDir, digits + QStringLiteral("Question.KZP"), m_dist.filePath(digits + QStringLiteral("q")));
        const auto answerFiles =
            extract(m_ctx.tarvoDir, digits + QStringLiteral("Answer.KZP"), m_dist.filePath(digits + QStringLiteral("a")));
        ASSERT_EQ(questionFiles.size(), 3u);
        ASSERT_EQ(answerFiles.size(), 3u);
        const auto row = db->query(QStringLiteral("SELECT * FROM TWO_C_SJT WHERE TH = ?"), {set.number});
        ASSERT_EQ(row->size(), 1u);
        for (int q = 0; q < 3; ++q) {
            const auto& question = set.questions[q];
            SCOPED_TRACE(question.fileName.toStdString());
            ASSERT_TRUE(questionFiles.count(question.fileName));
            ASSERT_TRUE(answerFiles.count(question.fileName));
            EXPECT_EQ(platform::cp936::decode(answerFiles.at(question.fileName)), sample::withCrLf(question.answerFile));
            EXPECT_TRUE(answerFiles.at(question.fileName).contains("\r\n"));
            // The record as the grading run writes it: the key field in code page 936.
            const QByteArray record =
                platform::cp936::encode(row->at(0).text(QStringLiteral("DABZ") + QString::number(q + 1)));
            // The same key must give full marks to the reference answer and nothing to the
            // untouched question file, so both ends of the scale are checked with installed data
            // only.
            EXPECT_EQ(gradictest::grade(gradic, record, question.fileName, answerFiles.at(question.fileName)).points,
                      question.fullMarks);
            EXPECT_EQ(gradictest::grade(gradic, record, question.fileName, questionFiles.at(question.fileName)).points, 0);
        }
    }
}

TEST_F(OnMachineBankStep, TierFileHoldsTheTierSizesOfTheContent)
{
    const auto config = state::tarvoConfig(m_ctx.tarvoDir);
    const auto tiers = state::tongGuanMode::create(state::tarvoPaths(m_ctx.tarvoDir, config));
    ASSERT_TRUE(tiers.ok()) << tiers.error().message.toStdString();
    EXPECT_EQ(tiers->getjichuCode(), m_bank.tierSizes[0]);
    EXPECT_EQ(tiers->getdabiaoCode(), m_bank.tierSizes[1]);
    // The third number is the count of all sets, not the size of the third tier: tiers of 5, 5 and
    // 6 would give 16.
    EXPECT_EQ(tiers->getzongCode(), static_cast<int>(m_bank.sets.size()));
}

TEST_F(OnMachineBankStep, ReinstallKeepsNotesAndDropsSetsNoLongerInTheContent)
{
    {
        // The inner block ends this database handle before the installer works on the same file
        // again.
        auto db = sample::openTarvoQuestionDb(m_ctx.tarvoDir);
        // Two changes to one row with opposite fates: the note belongs to the user and must
        // survive, while the mark belongs to the content and must return to 30.
        sample::execOrThrow(*db, QStringLiteral("UPDATE TWO_C_SJT SET NOTES2 = ?, FZ1 = 1 WHERE TH = 3"),
                            {QStringLiteral("1@@%%练习者##%%2024-05-01 10:00&&%%先求总和")});
        // One past the highest set number, so this row has no counterpart in the content and must
        // be gone after the second installation.
        sample::execOrThrow(*db, QStringLiteral("INSERT INTO TWO_C_SJT (TH, FZ1) VALUES (?, ?)"),
                            {int(m_bank.sets.size()) + 1, 30});
    }
    sample::installOnMachineBank(m_ctx);
    auto db = sample::openTarvoQuestionDb(m_ctx.tarvoDir);
    const auto row = db->query(QStringLiteral("SELECT * FROM TWO_C_SJT WHERE TH = 3"));
    ASSERT_EQ(row->size(), 1u);
    EXPECT_EQ(row->at(0).text(QStringLiteral("NOTES2")), QStringLiteral("1@@%%练习者##%%2024-05-01 10:00&&%%先求总和"));
    EXPECT_EQ(row->at(0).integer(QStringLiteral("FZ1")), 30);
    EXPECT_EQ(db->query(QStringLiteral("SELECT TH FROM TWO_C_SJT"))->size(), m_bank.sets.size());
}

}  // namespace
