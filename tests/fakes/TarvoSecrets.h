#pragma once

#include "state/TarvoConfig.h"

#include <vector>

namespace fakes {

// Tarvo.conf's required settings (passwords, teacher codes) as an installation
// writes them, with the sample installation's values, followed by more
// (which win over them in writeAll).
inline std::vector<platform::ConfigSetting>
tarvoSecrets(const std::vector<platform::ConfigSetting>& more = {})
{
    using namespace state::tarvo_setting;
    std::vector<platform::ConfigSetting> all{
        {DatabasePassword, QStringLiteral("plumbo")},
        {ArchivePassword, QStringLiteral("KORBUMPETHAS")},
        {TeacherRedoCode, QStringLiteral("319")},
        {TeacherRedrawCode, QStringLiteral("694")},
    };
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

}  // namespace fakes
