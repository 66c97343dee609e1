#pragma once

#include "platform/Database.h"

#include <QString>

#include <memory>

namespace sample {

// Tarvo's question database data\Ziruvad.mdb in the program folder tarvoDir,
// keyed with the database password of that folder's configuration (write the
// configuration first). Created with the tables every installation has when
// it is missing; later steps add their rows and tables through it. Throws
// std::runtime_error when the file cannot be opened or set up.
std::unique_ptr<platform::Database> openTarvoQuestionDb(const QString& tarvoDir);

// Runs one statement, throwing std::runtime_error on failure.
void execOrThrow(platform::Database& db, const QString& sql, const QVariantList& params = {});

}  // namespace sample
