// Copies the stand-in lecture player into Quillex's folder.
#include "SampleInstall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace sample {

namespace {

void installQuillexStandIns(const InstallContext& ctx)
{
    const QString target = QDir(ctx.quillexDir).filePath(QStringLiteral("CCVideo/main.exe"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    const QString built = QString::fromUtf8(KAVRIN_STANDIN_LECTURES);
    if (!QFile::copy(built, target))
        throw std::runtime_error("cannot copy " + built.toStdString() + " to " + target.toStdString());
    QFile::setPermissions(target,
                          QFile::permissions(target) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

}  // namespace

InstallStep quillexStandInsStep()
{
    return {"Quillex stand-in lecture player", &installQuillexStandIns};
}

}  // namespace sample
