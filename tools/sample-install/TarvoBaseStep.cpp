/*
 * Lays down the files a Tarvo folder starts from: the configuration, three data files and the
 * question database. A rerun keeps settings already present but writes the data files again with
 * the starting values, so the bank steps that refine the counts must run afterwards. A failed
 * write becomes an exception and ends the installation.
 */
#include "TarvoBaseStep.h"

#include "QuestionDatabase.h"
#include "platform/Paths.h"
#include "state/DataFiles.h"
#include "state/TarvoConfig.h"

#include <QDir>

#include <stdexcept>

namespace sample {

namespace {

// Until the written and on-machine banks set them from content/.
constexpr int kPenPapers = 5;
constexpr int kBasicSets = 5;
constexpr int kStandardSets = 5;
constexpr int kExcellentSets = 5;

// The path is relative to dir; missing parent folders are made first, so data/ need not exist.
void writeFile(const QString& dir, const QString& relative, const QByteArray& bytes)
{
    const QString path = QDir(dir).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!platform::writeWholeFile(path, bytes))
        throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace

std::vector<platform::ConfigSetting> tarvoInstallSettings()
{
    using namespace state::tarvo_setting;
    return {
        {DatabasePassword, QStringLiteral("plumbo")},
        {ArchivePassword, QStringLiteral("KORBUMPETHAS")},
        {TeacherRedoCode, QStringLiteral("319")},
        {TeacherRedrawCode, QStringLiteral("694")},
    };
}

void installTarvoBase(const InstallContext& ctx)
{
    namespace df = state::datafiles;
    // A configuration installed before keeps its values and gains what it lacks.
    if (!state::tarvoConfig(ctx.tarvoDir).writeMissing(tarvoInstallSettings()))
        throw std::runtime_error("cannot write the configuration file");
    // The two ticket parts have 6 and 10 characters, which together give the 16 of a full ticket.
    writeFile(ctx.tarvoDir, QStringLiteral("data/GenerLevel.dat"),
              df::makeLevelFile('T', sampleTicketFirstPart(), sampleTicketSecondPart()));
    writeFile(ctx.tarvoDir, QStringLiteral("data/GenerCodePen.dat"),
              df::makePaperCountFile(QByteArray::number(kPenPapers)));
    writeFile(ctx.tarvoDir, QStringLiteral("data/GenerCodeOper.dat"),
              df::makePaperCountFile(df::makeTierCountField(kBasicSets, kStandardSets, kExcellentSets)));
    // Called for its effect alone: opening brings the database and its base tables into being, and
    // the returned handle is dropped.
    openTarvoQuestionDb(ctx.tarvoDir);
}

}  // namespace sample

namespace sample {

InstallStep tarvoBaseStep()
{
    return {"Tarvo configuration, data files and question database", &installTarvoBase};
}

}  // namespace sample
