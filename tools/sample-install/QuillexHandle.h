#pragma once

#include "OnMachineBank.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <utility>
#include <vector>

namespace sample {

// Calls `read` for each paper folder of <contentDir>/quillex/CC, in order:
// folders named by three-digit numbers that run from 001 without gaps, each
// paired with the on-machine set of the same number. Throws
// std::runtime_error naming the folder at fault, or when there is none.
void forEachQuillexPaperFolder(
    const QString& contentDir,
    const std::function<void(const QDir& folder, int number, const BankSet& set)>& read);

// The values of one CC_Handle row for the fields written, by Copy_ID.
struct HandleRow {
    int copyId = 0;
    QVariantList values;
};

enum class OtherRows { Keep, Remove };

// Writes the fields of each row into CC_Handle of the Quillex database in one
// transaction: a row already there keeps its other fields, a missing one is
// made. With OtherRows::Remove the rows whose Copy_ID lies outside 1 ... the
// number of rows go. Throws std::runtime_error on failure.
void writeHandleRows(const QString& quillexDir, const QStringList& fields, const std::vector<HandleRow>& rows,
                     OtherRows others);

// Writes the archive Resour\<archiveName> of the Quillex folder: the folder
// `top` with the files (name, text as the candidate's files carry it),
// encrypted with the archive password of the folder's configuration. Throws
// std::runtime_error on failure.
void writeQuillexArchive(const QString& quillexDir, const QString& archiveName, const QString& top,
                         const std::vector<std::pair<QString, QString>>& files);

}  // namespace sample
