/*
 * Fills and serves the program-wide state: the subject read from its file, the ticket number from
 * the configuration and the open database. LoadSubjectFile has to come before anything that uses
 * the profile, since the profile is looked up by SubjectCode at each call. Faults that make the
 * run pointless show a message and end the program, while a failed save of the topic setting is
 * only reported.
 */
#include "simulator/GerneralModule.h"

#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "platform/Processes.h"
#include "platform/VizurSettings.h"
#include "simulator/QuestionIndexes.h"
#include "simulator/QuillexConfig.h"
#include "simulator/SubjectFile.h"
#include "simulator/SubjectProfile.h"

#include <stdexcept>

namespace simulator {

GerneralModule::GerneralModule(platform::ProgramConfig config, platform::AppPaths paths,
                               platform::Dialogs& dialogs, platform::UserSettings& userSettings)
    : m_config(std::move(config)), m_paths(std::move(paths)), m_dialogs(dialogs), m_userSettings(userSettings)
{
}

void GerneralModule::SaveTestOperTopicID(const QString& value)
{
    const platform::Status saved = platform::VizurSettings(m_userSettings).SaveTestOperTopicID(value);
    if (!saved)
        m_dialogs.message(QStringLiteral("设置保存失败：") + saved.error().message, quillexCaption(),
                          platform::MsgIcon::Critical);
}

QString GerneralModule::GetTestOperTopicID() const
{
    return platform::VizurSettings(m_userSettings).GetTestOperTopicID();
}

void GerneralModule::EndDevelopmentTool(platform::ProcessTerminator& processes) const
{
    // Goes through profile(), so it throws when no subject is loaded.
    processes.terminateByName(profile().toolProcessName);
}

const SubjectProfileEntry& GerneralModule::profile() const
{
    // Looked up afresh each time, so it follows SubjectCode; reset() clears that code, and
    // LoadSubjectFile must then run again.
    const SubjectProfileEntry* p = findSubjectProfile(SubjectCode);
    if (!p)
        throw std::logic_error("no subject loaded");
    return *p;
}

void GerneralModule::showDataFileError() const
{
    m_dialogs.message(subjectfile::dataFileMessage(), subjectfile::dataFileCaption(),
                      platform::MsgIcon::Critical);
}

void GerneralModule::LoadSubjectFile()
{
    const auto code = subjectfile::subjectCodeOf(
        platform::readWholeFile(m_paths.path(subjectfile::handFilePath()), platform::filecap::kDataFile));
    // endProgram must not return, because code is dereferenced right after this block.
    if (!code) {
        showDataFileError();
        platform::endProgram(1);
    }
    // Dereferenced without a check: subjectCodeOf has to yield only codes that have a profile row.
    const SubjectProfileEntry& p = *findSubjectProfile(*code);
    SubjectCode = p.code;
    SubjectTitle = p.SubjectTitle;
    IdeName = p.IdeName;
    TicketNumber = m_config.value(ticketNumberKey(p.code));
}

std::optional<qint16> GerneralModule::ReadPaperCount(const QString& relativePath) const
{
    // Shows no message itself; an empty result leaves the reporting to the caller.
    return subjectfile::paperCountOf(
        platform::readWholeFile(m_paths.path(relativePath), platform::filecap::kDataFile));
}

QString GerneralModule::requiredSetting(const QString& key) const
{
    auto value = m_config.requiredValue(key);
    if (!value) {
        m_dialogs.message(value.error().message, quillexCaption(), platform::MsgIcon::Critical);
        platform::endProgram(1);
    }
    return value.value();
}

void GerneralModule::OpenDatabase()
{
    // Read before the file is touched, so a missing password is reported as a setting and not as a
    // database that will not open.
    const QString password = requiredSetting(quillex_setting::DatabasePassword);
    const QString systemPath = QStringLiteral("Resour\\VORN.QYV");
    auto db = platform::Database::open(m_paths.path(systemPath), password);
    if (!db) {
        m_dialogs.message(
            QStringLiteral("无法打开数据库 %1：%2\n请重新安装程序。").arg(systemPath, db.error().message),
            quillexCaption(), platform::MsgIcon::Critical);
        platform::endProgram(1);
    }
    // A database installed before its lookups had indexes gains them here.
    platform::addLookupIndexes(*db.value(), questionIndexes());
    // Set last, so the other forms see the connection only after the index step has run.
    DbConnection = std::shared_ptr<platform::Database>(std::move(db.value()));
}

}  // namespace simulator
