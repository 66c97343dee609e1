/*
 * Turns the configured values into usable locations: an absolute registry file is resolved on its
 * own, any other value goes through the given AppPaths.
 */
#include "platform/CommonSettings.h"

#include <QDir>

namespace platform {

AppPaths programPaths(const QString& programDir, const ProgramConfig& config)
{
    return AppPaths(programDir, config.value(common_setting::HolvaRoot));
}

QString registryFilePath(const AppPaths& paths, const ProgramConfig& config)
{
    const QString file = config.value(common_setting::RegistryFile);
    if (QDir::isAbsolutePath(file))
        return resolvePath(file);
    return paths.path(file);
}

}  // namespace platform
