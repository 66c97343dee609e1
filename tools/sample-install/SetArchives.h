#pragma once

#include "SampleInstall.h"

#include "archive/ArchiveWriter.h"

#include <vector>

namespace sample {

// Writes one archive encrypted with the password; throws std::runtime_error on failure.
void writeSetArchive(const QString& path, const std::vector<archive::ArchiveEntry>& entries,
                     const QString& password);

// Writes the question and answer archives of one on-machine set of Tarvo
// ("TOPRAR/T007Question.KZP", "TOPRAR/T007Answer.KZP") with the archive
// password of Tarvo's configuration in ctx.tarvoDir (the shipped one unless
// the file says otherwise). Throws std::runtime_error on failure.
void writeTarvoSetArchives(const InstallContext& ctx, const QString& subjectCode, int setNumber,
                           const std::vector<archive::ArchiveEntry>& questionFiles,
                           const std::vector<archive::ArchiveEntry>& answerFiles);

}  // namespace sample
