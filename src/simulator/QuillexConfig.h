#pragma once

#include "platform/CommonSettings.h"
#include "platform/Paths.h"
#include "platform/ProgramConfig.h"

#include <QLatin1String>

#include <vector>

namespace simulator {

// Quillex's configuration file in its program folder and its settings.
inline QString quillexConfigFileName()
{
    return QStringLiteral("Quillex.conf");
}

namespace quillex_setting {
inline constexpr QLatin1String DatabasePassword{"DatabasePassword"};
inline constexpr QLatin1String ArchivePassword{"ArchivePassword"};
inline constexpr QLatin1String WebAddress{"WebAddress"};
inline constexpr QLatin1String HolvaRoot = platform::common_setting::HolvaRoot;
inline constexpr QLatin1String RegistryFile = platform::common_setting::RegistryFile;
}  // namespace quillex_setting

// The setting that holds the practice candidate's ticket number of a subject
// code: "TicketNumberCC" for "CC".
QString ticketNumberKey(const QString& subjectCode);

// Every setting with the value Quillex ships with. The two passwords have no
// value here: the installation writes them, and a program folder without
// them does not start.
const std::vector<platform::ConfigSetting>& quillexSettings();

// The configuration of the program in programDir (its Quillex.conf).
platform::ProgramConfig quillexConfig(const QString& programDir);

// The program folder and candidate root that configuration gives.
platform::AppPaths quillexPaths(const QString& programDir, const platform::ProgramConfig& config);

}  // namespace simulator
