#include "state/TarvoConfig.h"

#include <QDir>

namespace state {

const std::vector<platform::ConfigSetting>& tarvoSettings()
{
    using namespace tarvo_setting;
    static const std::vector<platform::ConfigSetting> table{
        {DatabasePassword, QStringLiteral("plumbo")},
        {ArchivePassword, QStringLiteral("KORBUMPETHAS")},
        {TeacherRedoCode, QStringLiteral("319")},
        {TeacherRedrawCode, QStringLiteral("694")},
        {WebAddress, QString()},
        {ToolFileName, QStringLiteral("MSDEV.EXE")},
        platform::registryFileSetting(),
        platform::holvaRootSetting(),
    };
    return table;
}

platform::ProgramConfig tarvoConfig(const QString& programDir)
{
    return platform::ProgramConfig(QDir(programDir).filePath(tarvoConfigFileName()), tarvoSettings());
}

platform::AppPaths tarvoPaths(const QString& programDir, const platform::ProgramConfig& config)
{
    return platform::programPaths(programDir, config);
}

QString registryFilePath(const platform::AppPaths& paths, const platform::ProgramConfig& config)
{
    return platform::registryFilePath(paths, config);
}

}  // namespace state
