#pragma once

#include "platform/Database.h"

#include <QString>

#include <memory>
#include <vector>

namespace sample {

// Tarvo's question database data\Ziruvad.mdb in the program folder tarvoDir,
// keyed with the database password of that folder's configuration (write the
// configuration first). Created with the tables every installation has when
// it is missing; later steps add their rows and tables through it, and the
// lookup indexes of every table there (addTarvoIndexes). Throws
// std::runtime_error when the file cannot be opened or set up.
std::unique_ptr<platform::Database> openTarvoQuestionDb(const QString& tarvoDir);

// Runs one statement, throwing std::runtime_error on failure.
void execOrThrow(platform::Database& db, const QString& sql, const QVariantList& params = {});

// Creates those of the indexes that are missing on tables that exist,
// throwing std::runtime_error when one cannot be made.
void createIndexesOrThrow(platform::Database& db, const std::vector<platform::TableIndex>& indexes);
// Tarvo's lookup indexes on the tables of its question database that exist;
// a step that adds a table calls it again.
void addTarvoIndexes(platform::Database& db);

}  // namespace sample
