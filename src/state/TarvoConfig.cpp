/*
 * Defines the settings Tarvo knows and binds them to the configuration file in its program folder.
 * tarvoConfig comes first: the object it makes is what tarvoPaths and registryFilePath take, and
 * registryFilePath also needs the paths that tarvoPaths gives.
 */
#include "state/TarvoConfig.h"

#include <QDir>

namespace state {

// The table is a static built on the first call, so the returned reference stays valid for the
// rest of the run.
const std::vector<platform::ConfigSetting>& tarvoSettings()
{
    using namespace tarvo_setting;
    constexpr auto required = platform::ConfigSetting::Required;
    // The secrets have no value here: the installation writes them.
    static const std::vector<platform::ConfigSetting> table{
        {DatabasePassword, QString(), required},
        {ArchivePassword, QString(), required},
        {TeacherRedoCode, QString(), required},
        {TeacherRedrawCode, QString(), required},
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
