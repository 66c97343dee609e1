/*
 * Lists the program's settings and builds its configuration and paths from them. The table joins
 * fixed entries with one ticket-number entry per subject profile; quillexConfig passes it on with
 * the file in programDir, and quillexPaths needs the configuration that results.
 */
#include "simulator/QuillexConfig.h"

#include "simulator/SubjectProfile.h"

#include <QDir>

namespace simulator {

QString ticketNumberKey(const QString& subjectCode)
{
    return QStringLiteral("TicketNumber") + subjectCode;
}

const std::vector<platform::ConfigSetting>& quillexSettings()
{
    using namespace quillex_setting;
    // Built on the first call and shared from then on, so the returned reference stays good until
    // the program ends.
    static const std::vector<platform::ConfigSetting> table = [] {
        std::vector<platform::ConfigSetting> t{
            {DatabasePassword, QString(), platform::ConfigSetting::Required},
            {ArchivePassword, QString(), platform::ConfigSetting::Required},
            {WebAddress, QString()},
            platform::holvaRootSetting(),
            platform::registryFileSetting(),
        };
        for (const SubjectProfileEntry& p : subjectProfiles())
            t.push_back({ticketNumberKey(p.code), p.shippedTicketNumber});
        return t;
    }();
    return table;
}

platform::ProgramConfig quillexConfig(const QString& programDir)
{
    return platform::ProgramConfig(QDir(programDir).filePath(quillexConfigFileName()), quillexSettings());
}

platform::AppPaths quillexPaths(const QString& programDir, const platform::ProgramConfig& config)
{
    return platform::programPaths(programDir, config);
}

}  // namespace simulator
