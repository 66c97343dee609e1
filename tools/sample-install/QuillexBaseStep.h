#pragma once

#include "SampleInstall.h"
#include "platform/Database.h"

#include <memory>

namespace sample {

// Quillex's program folder basics: Quillex.conf with the shipped passwords,
// the two subject files and the database Resour\VORN.QYV with its tables.
void installQuillexBase(const InstallContext& ctx);

// The passwords Quillex ships with; they live in the installation, never in
// the program's code.
inline QString quillexDatabasePassword()
{
    return QStringLiteral("Z!7k#Pq2%Lm9*Rx4&w");
}
inline QString quillexArchivePassword()
{
    return QStringLiteral("H58T31W94E62LB");
}

// Quillex's database Resour\VORN.QYV in the program folder quillexDir, keyed
// with the database password of that folder's configuration (write the
// configuration first); created with the on-machine table CC_Handle when
// missing, with the lookup indexes of every table there (addQuillexIndexes).
// Throws std::runtime_error when it cannot be opened or set up.
std::unique_ptr<platform::Database> openQuillexDatabase(const QString& quillexDir);
// Quillex's lookup indexes on the tables of its database that exist; a step
// that adds a table calls it again.
void addQuillexIndexes(platform::Database& db);

}  // namespace sample
