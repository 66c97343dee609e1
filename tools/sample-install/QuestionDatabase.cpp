/*
 * Opens the question database ready for use: it creates the folder, opens the file with the
 * configured password, creates the two basic tables, removes repeated error book entries and adds
 * the indexes. The smaller helpers turn error results into exceptions, so a caller gets either a
 * complete database or a std::runtime_error.
 */
#include "QuestionDatabase.h"

#include "state/QuestionIndexes.h"
#include "state/TarvoConfig.h"

#include <QDir>

#include <stdexcept>

namespace sample {

void execOrThrow(platform::Database& db, const QString& sql, const QVariantList& params)
{
    const auto r = db.exec(sql, params);
    if (!r)
        throw std::runtime_error(r.error().message.toStdString());
}

// Reports only the first failure, even when several indexes could not be made.
void createIndexesOrThrow(platform::Database& db, const std::vector<platform::TableIndex>& indexes)
{
    const std::vector<platform::Error> failures = db.createMissingIndexes(indexes);
    if (!failures.empty())
        throw std::runtime_error(failures.front().message.toStdString());
}

void addTarvoIndexes(platform::Database& db)
{
    createIndexesOrThrow(db, state::questionIndexes());
}

std::unique_ptr<platform::Database> openTarvoQuestionDb(const QString& tarvoDir)
{
    // The folder is made first so that the database file can be created in it on a new
    // installation.
    QDir(tarvoDir).mkpath(QStringLiteral("data"));
    const QString key = state::tarvoConfig(tarvoDir).value(state::tarvo_setting::DatabasePassword);
    auto db = platform::Database::openOrCreate(QDir(tarvoDir).filePath(QStringLiteral("data/Ziruvad.mdb")), key);
    if (!db)
        throw std::runtime_error(db.error().message.toStdString());
    // The on-machine sets of subject T (OperPaperRow) and the error book (ErrorBookRow).
    execOrThrow(*db.value(), QStringLiteral("CREATE TABLE IF NOT EXISTS TWO_C_SJT ("
                                            "TH INTEGER PRIMARY KEY, "
                                            "TM1 TEXT, TM2 TEXT, TM3 TEXT, "
                                            "FZ1 INTEGER, FZ2 INTEGER, FZ3 INTEGER, "
                                            "DABZ1 TEXT, DABZ2 TEXT, DABZ3 TEXT, "
                                            "PX1 TEXT, PX2 TEXT, PX3 TEXT, "
                                            "NOTES1 TEXT, NOTES2 TEXT, NOTES3 TEXT)"));
    execOrThrow(*db.value(), QStringLiteral("CREATE TABLE IF NOT EXISTS TWO_C_ERROR ("
                                            "TH INTEGER, TY INTEGER, XH INTEGER, POINT TEXT)"));
    // One entry per (TH, TY, XH), the error book's unique key; a folder
    // installed before may hold repeats.
    execOrThrow(*db.value(), QStringLiteral("DELETE FROM TWO_C_ERROR WHERE rowid NOT IN "
                                            "(SELECT MIN(rowid) FROM TWO_C_ERROR GROUP BY TH, TY, XH)"));
    // The indexes come after the clean-up because a unique key cannot be built over repeats. Of
    // two entries with the same TH, TY and XH at rowid 4 and 9, the DELETE above keeps 4.
    addTarvoIndexes(*db.value());
    // The result object owns the database through a unique_ptr, which cannot be copied, so it is
    // moved out.
    return std::move(db.value());
}

}  // namespace sample
