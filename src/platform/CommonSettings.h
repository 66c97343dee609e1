#pragma once

#include "platform/Paths.h"
#include "platform/ProgramConfig.h"

#include <QLatin1String>

namespace platform {

// Settings both programs' configuration files hold, with the same meaning.
namespace common_setting {
// The registry stand-in's file; relative = in the program folder.
inline constexpr QLatin1String RegistryFile{"RegistryFile"};
// The folder that holds HOLVA; empty = the user's home folder.
inline constexpr QLatin1String HolvaRoot{"HolvaRoot"};
}  // namespace common_setting

// The two settings with the values the programs ship with.
inline ConfigSetting registryFileSetting()
{
    return {common_setting::RegistryFile, QStringLiteral("Registry.ini")};
}
inline ConfigSetting holvaRootSetting()
{
    return {common_setting::HolvaRoot, QString()};
}

// The program folder and candidate root that a configuration gives.
AppPaths programPaths(const QString& programDir, const ProgramConfig& config);

// The registry stand-in's file: the setting, taken from the program folder when relative.
QString registryFilePath(const AppPaths& paths, const ProgramConfig& config);

}  // namespace platform
