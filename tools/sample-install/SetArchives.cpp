/*
 * Writes encrypted archives and turns a failure, which the archive writer reports in its result,
 * into an exception. For a set, the password is looked up once and used for both archives. The
 * questions are written first, so if that fails the answers are not attempted.
 */
#include "SetArchives.h"

#include "onmachine/SetNames.h"
#include "state/TarvoConfig.h"

#include <QDir>
#include <stdexcept>

namespace sample {

void writeSetArchive(const QString& path, const std::vector<archive::ArchiveEntry>& entries,
                     const QString& password)
{
    const archive::WriteResult result = archive::writeArchive(path, entries, password);
    if (!result.ok)
        throw std::runtime_error(result.message.toStdString());
}

void writeTarvoSetArchives(const InstallContext& ctx, const QString& subjectCode, int setNumber,
                           const std::vector<archive::ArchiveEntry>& questionFiles,
                           const std::vector<archive::ArchiveEntry>& answerFiles)
{
    // Taken from the configuration on each call, so a changed password applies to the sets written
    // afterwards.
    const QString password =
        state::tarvoConfig(ctx.tarvoDir).value(state::tarvo_setting::ArchivePassword);
    const QDir topRar(QDir(ctx.tarvoDir).filePath(QStringLiteral("TOPRAR")));
    writeSetArchive(topRar.filePath(onmachine::QuestionArchiveName(subjectCode, setNumber)),
                    questionFiles, password);
    writeSetArchive(topRar.filePath(onmachine::AnswerArchiveName(subjectCode, setNumber)),
                    answerFiles, password);
}

}  // namespace sample
