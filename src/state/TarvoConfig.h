#pragma once

#include "platform/CommonSettings.h"
#include "platform/Paths.h"
#include "platform/ProgramConfig.h"

#include <QLatin1String>

#include <vector>

namespace state {

// Tarvo's configuration file in its program folder and its settings.
inline QString tarvoConfigFileName() { return QStringLiteral("Tarvo.conf"); }

namespace tarvo_setting {
inline constexpr QLatin1String DatabasePassword{"DatabasePassword"};
inline constexpr QLatin1String ArchivePassword{"ArchivePassword"};
inline constexpr QLatin1String TeacherRedoCode{"TeacherRedoCode"};
inline constexpr QLatin1String TeacherRedrawCode{"TeacherRedrawCode"};
inline constexpr QLatin1String WebAddress{"WebAddress"};
inline constexpr QLatin1String ToolFileName{"ToolFileName"};
inline constexpr QLatin1String RegistryFile = platform::common_setting::RegistryFile;
inline constexpr QLatin1String HolvaRoot = platform::common_setting::HolvaRoot;
}  // namespace tarvo_setting

// Every setting with the value Tarvo ships with; the passwords and teacher
// codes are required and come only from the file.
const std::vector<platform::ConfigSetting>& tarvoSettings();

// The configuration of the program in programDir (its Tarvo.conf).
platform::ProgramConfig tarvoConfig(const QString& programDir);

// The program folder and candidate root that configuration gives.
platform::AppPaths tarvoPaths(const QString& programDir, const platform::ProgramConfig& config);

// The registry stand-in's file: the setting, taken from the program folder when relative.
QString registryFilePath(const platform::AppPaths& paths, const platform::ProgramConfig& config);

}  // namespace state
