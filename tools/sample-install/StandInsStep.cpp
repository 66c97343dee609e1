// Copies the small stand-in programs the main menu starts into Tarvo's folder.
#include "SampleInstall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace sample {

namespace {
// Shared by the three installs below; a failed copy throws, which ends the step.
void copyProgram(const QString& built, const QString& target)
{
    // QFile::copy makes no folders, and the help program goes into help/, which may not exist yet.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy refuses an existing target, so without this a second run would fail.
    QFile::remove(target);
    if (!QFile::copy(built, target))
        throw std::runtime_error("cannot copy " + built.toStdString() + " to " + target.toStdString());
    // Adds the execute bits to whatever the copy already has.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeOwner | QFile::ExeGroup
                                      | QFile::ExeOther);
}
}  // namespace

namespace {
void installStandIns(const InstallContext& ctx)
{
    const QDir dir(ctx.tarvoDir);
    copyProgram(QString::fromUtf8(KAVRIN_STANDIN_WAKEUP), dir.filePath(QStringLiteral("WakeUpExe.exe")));
    copyProgram(QString::fromUtf8(KAVRIN_STANDIN_HELP), dir.filePath(QStringLiteral("help/lintra_Help.exe")));
    copyProgram(QString::fromUtf8(KAVRIN_STANDIN_UPDATER), dir.filePath(QStringLiteral("升级程序.exe")));
}

}  // namespace

InstallStep tarvoStandInsStep()
{
    return {"Tarvo stand-in programs", &installStandIns};
}

}  // namespace sample
