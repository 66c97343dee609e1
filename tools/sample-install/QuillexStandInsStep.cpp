// Copies the stand-in helpers into Quillex's folder: the lecture player, the
// development tool (a small code page 936 editor) in the Visual Studio 6
// layout with the registry stand-in that names it, and the help page.
#include "SampleInstall.h"

#include "platform/Paths.h"
#include "simulator/QuillexConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace sample {

namespace {

void copyProgram(const QString& built, const QString& target)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    if (!QFile::copy(built, target))
        throw std::runtime_error("cannot copy " + built.toStdString() + " to " + target.toStdString());
    QFile::setPermissions(target,
                          QFile::permissions(target) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

void installQuillexStandIns(const InstallContext& ctx)
{
    const QDir dir(ctx.quillexDir);
    copyProgram(QString::fromUtf8(KAVRIN_STANDIN_LECTURES), dir.filePath(QStringLiteral("CCVideo/main.exe")));
    const QString common = dir.absoluteFilePath(QStringLiteral("VS98/Common"));
    copyProgram(QString::fromUtf8(KAVRIN_STANDIN_TOOL), common + QStringLiteral("/MSDev98/Bin/MSDEV.EXE"));

    // The registry stand-in names the tools' folder; a file the user pointed
    // elsewhere is kept.
    const platform::ProgramConfig config = simulator::quillexConfig(ctx.quillexDir);
    const QString registry = platform::registryFilePath(platform::AppPaths(ctx.quillexDir), config);
    if (!QFileInfo::exists(registry)) {
        const QByteArray text =
            "[Registry]\r\n"
            "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\VisualStudio\\6.0\\Setup\\VsCommonDir="
            + QFile::encodeName(common) + "\r\n";
        if (!platform::writeWholeFile(registry, text))
            throw std::runtime_error("cannot write " + registry.toStdString());
    }

    const QString page = dir.filePath(QStringLiteral("Help/CC.html"));
    QDir().mkpath(QFileInfo(page).absolutePath());
    QFile::remove(page);
    const QString source = QDir(ctx.contentDir).filePath(QStringLiteral("quillex/help/CC.html"));
    if (!QFile::copy(source, page))
        throw std::runtime_error("cannot copy " + source.toStdString() + " to " + page.toStdString());
}

}  // namespace

InstallStep quillexStandInsStep()
{
    return {"Quillex stand-in lecture player, development tool and help page", &installQuillexStandIns};
}

}  // namespace sample
