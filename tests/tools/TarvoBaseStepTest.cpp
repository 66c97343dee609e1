/*
 * Installs the Tarvo base into temporary folders and reads the result back through the
 * configuration, module and database classes, so the written files are judged by their readers.
 * Each test makes its own QTemporaryDir and shares nothing with the others. The install has to
 * come before the configuration or the database is read, as both come from the files it writes.
 * The cases are a fresh folder installed twice, question rows that outlive a reopened database,
 * and a folder that already holds a configuration.
 */
#include "QuestionDatabase.h"
#include "TarvoBaseStep.h"

#include "fakes/EndProgramGuard.h"
#include "fakes/FakeDialogs.h"
#include "platform/UserSettings.h"
#include "state/DataFiles.h"
#include "state/GerneralModule.h"
#include "state/TarvoConfig.h"
#include "state/tongGuanMode.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList columns(platform::Database& db, const QString& table)
{
    QStringList out;
    const auto rows = db.query(QStringLiteral("PRAGMA table_info(") + table + u')');
    for (const auto& r : rows.value())
        out << r.text(QStringLiteral("name"));
    return out;
}

}  // namespace

TEST(TarvoBaseStep, WritesAFolderTheReadersAccept)
{
    QTemporaryDir dist;
    QTemporaryDir home;
    // The content folder is empty and the Tarvo folder is not made here, so the install has to
    // manage without the first and create the second.
    const sample::InstallContext ctx{QString(), dist.filePath(QStringLiteral("Tarvo")),
                                     dist.filePath(QStringLiteral("Quillex"))};
    sample::installTarvoBase(ctx);
    sample::installTarvoBase(ctx);  // a second run over the same folder is fine

    fakes::FakeDialogs dialogs;
    fakes::EndProgramGuard guard;
    platform::UserSettings settings(home.filePath(QStringLiteral("Vizur.ini")));
    const auto config = state::tarvoConfig(ctx.tarvoDir);
    state::GerneralModule module(config, state::tarvoPaths(ctx.tarvoDir, config), dialogs, settings);
    ASSERT_NO_THROW(module.LoadLevelFile());
    ASSERT_NO_THROW(module.LoadPenPaperCount());
    // Checked after both loads, so a message from either one fails the test even when nothing was
    // thrown.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(module.SubjectCode, QStringLiteral("T"));
    EXPECT_EQ(module.TicketNumber, QStringLiteral("4801230100010001"));
    EXPECT_EQ(module.PenPaperCount, 5);
    EXPECT_TRUE(module.readPaperCountFile(state::datafiles::operCountFilePath()).has_value());
    const auto tiers = state::tongGuanMode::create(module);
    ASSERT_TRUE(tiers.ok());
    EXPECT_EQ(tiers->getzongCode(), 15);

    EXPECT_EQ(config.value(state::tarvo_setting::DatabasePassword), QStringLiteral("plumbo"));
    EXPECT_EQ(config.value(state::tarvo_setting::ArchivePassword), QStringLiteral("KORBUMPETHAS"));
    EXPECT_TRUE(QFile::exists(QDir(ctx.tarvoDir).filePath(state::tarvoConfigFileName())));

    auto db = platform::Database::open(module.paths().path(QStringLiteral("data\\Ziruvad.mdb")),
                                       config.value(state::tarvo_setting::DatabasePassword));
    // An ASSERT, because everything below dereferences the opened database.
    ASSERT_TRUE(db.ok()) << db.error().message.toStdString();
    const QStringList sjt{QStringLiteral("TH"),     QStringLiteral("TM1"),    QStringLiteral("TM2"),
                          QStringLiteral("TM3"),    QStringLiteral("FZ1"),    QStringLiteral("FZ2"),
                          QStringLiteral("FZ3"),    QStringLiteral("DABZ1"),  QStringLiteral("DABZ2"),
                          QStringLiteral("DABZ3"),  QStringLiteral("PX1"),    QStringLiteral("PX2"),
                          QStringLiteral("PX3"),    QStringLiteral("NOTES1"), QStringLiteral("NOTES2"),
                          QStringLiteral("NOTES3")};
    EXPECT_EQ(columns(*db.value(), QStringLiteral("TWO_C_SJT")), sjt);
    EXPECT_EQ(columns(*db.value(), QStringLiteral("TWO_C_ERROR")),
              (QStringList{QStringLiteral("TH"), QStringLiteral("TY"), QStringLiteral("XH"), QStringLiteral("POINT")}));
    // Also shows that the two installs left no rows of their own in the error book.
    EXPECT_EQ(db.value()->query(QStringLiteral("SELECT * FROM TWO_C_ERROR"))->size(), 0u);
    ASSERT_TRUE(db.value()->exec(QStringLiteral("INSERT INTO TWO_C_ERROR VALUES (1, 1, 2, 'p')")).ok());
    // Differs from the row above only in POINT and must be refused, so uniqueness rests on the
    // leading number columns and POINT is no part of it.
    EXPECT_FALSE(db.value()->exec(QStringLiteral("INSERT INTO TWO_C_ERROR VALUES (1, 1, 2, 'q')")).ok());
    // A wrong password has to fail at the open itself and not at a later query.
    EXPECT_FALSE(platform::Database::open(module.paths().path(QStringLiteral("data\\Ziruvad.mdb")),
                                          QStringLiteral("wrong")).ok());
}

TEST(TarvoBaseStep, QuestionDatabaseKeepsRowsOfLaterSteps)
{
    QTemporaryDir dist;
    const sample::InstallContext ctx{QString(), dist.path(), QString()};
    sample::installTarvoBase(ctx);
    {
        // The block ends this handle's life before the database is opened again, so the row read
        // below comes from the file and from an open that kept existing tables.
        auto db = sample::openTarvoQuestionDb(ctx.tarvoDir);
        sample::execOrThrow(*db, QStringLiteral("INSERT INTO TWO_C_SJT (TH, FZ1) VALUES (?, ?)"), {1, 30});
        // execOrThrow turns a failed statement into an exception, whereas exec on the database
        // returns a result that the caller has to check.
        EXPECT_THROW(sample::execOrThrow(*db, QStringLiteral("INSERT INTO NoTable VALUES (1)")), std::runtime_error);
    }
    auto again = sample::openTarvoQuestionDb(ctx.tarvoDir);
    const auto rows = again->query(QStringLiteral("SELECT * FROM TWO_C_SJT WHERE TH = ?"), {1});
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->at(0).integer(QStringLiteral("FZ1")), 30);
    // The insert named only TH and FZ1, so a column left out must read as Null and not as empty
    // text.
    EXPECT_TRUE(rows->at(0).isNull(QStringLiteral("NOTES1")));
}

// A Tarvo.conf of an earlier installation, written by QSettings and without
// the passwords: a reinstall adds them and keeps every value there.
TEST(TarvoBaseStep, ReinstallKeepsAnEarlierConfiguration)
{
    QTemporaryDir dist;
    const sample::InstallContext ctx{QString(), dist.filePath(QStringLiteral("Tarvo")), QString()};
    QDir().mkpath(ctx.tarvoDir);
    const QString path = QDir(ctx.tarvoDir).filePath(state::tarvoConfigFileName());
    {
        // QSettings writes its file at the latest when it is destroyed, so the block has to end
        // before the install runs. The values hold commas and semicolons on purpose: QSettings
        // quotes them, and an unquoted comma would split a value into a list.
        QSettings old(path, QSettings::IniFormat);
        old.setValue(QStringLiteral("HolvaRoot"), QStringLiteral("/data/exam,2;b#1"));
        old.setValue(QStringLiteral("ToolFileName"), QStringLiteral("geany"));
        old.setValue(QStringLiteral("TeacherRedoCode"), QStringLiteral("5150"));
        old.setValue(QStringLiteral("WebAddress"), QStringLiteral("https://example.org/?a=1,2"));
    }
    sample::installTarvoBase(ctx);

    const auto config = state::tarvoConfig(ctx.tarvoDir);
    namespace key = state::tarvo_setting;
    EXPECT_EQ(config.value(key::HolvaRoot), QStringLiteral("/data/exam,2;b#1"));
    EXPECT_EQ(config.value(key::ToolFileName), QStringLiteral("geany"));
    EXPECT_EQ(config.value(key::TeacherRedoCode), QStringLiteral("5150"));
    EXPECT_EQ(config.value(key::WebAddress), QStringLiteral("https://example.org/?a=1,2"));
    // This code and the password below were not in the old file, so they show missing settings
    // being supplied beside the ones kept.
    EXPECT_EQ(config.value(key::TeacherRedrawCode), QStringLiteral("694"));
    EXPECT_EQ(config.value(key::DatabasePassword), QStringLiteral("plumbo"));
    EXPECT_TRUE(config.checkRequired().ok());
    // The password from the merged configuration must open the database of the same install, so
    // the two have to agree.
    EXPECT_TRUE(platform::Database::open(QDir(ctx.tarvoDir).filePath(QStringLiteral("data/Ziruvad.mdb")),
                                         config.value(key::DatabasePassword))
                    .ok());
}
