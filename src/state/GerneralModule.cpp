/*
 * Fills the program-wide variables from the data files and keeps the user's choices in the
 * per-user settings. The two start-up loaders end the program on a bad file, whereas drawing a
 * paper only reports it and returns. LoadLevelFile must run before the topic savers that put
 * SubjectCode in front of a number. Settings are stored as text, and get() and save() are the
 * common way to them.
 */
#include "state/GerneralModule.h"

#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "platform/NumberText.h"
#include "platform/RandomSource.h"
#include "platform/VizurSettings.h"
#include "state/DataFiles.h"
#include "state/SubjectProfile.h"

namespace state {

GerneralModule::GerneralModule(platform::ProgramConfig config, platform::AppPaths paths,
                               platform::Dialogs& dialogs, platform::UserSettings& userSettings)
    : m_config(std::move(config)), m_paths(std::move(paths)), m_dialogs(dialogs), m_userSettings(userSettings)
{
}

void GerneralModule::showDataFileError() const
{
    m_dialogs.message(datafiles::dataFileMessage(), datafiles::dataFileCaption(), platform::MsgIcon::Critical);
}

// Declared as not returning, which is what lets the loaders use their optional values straight
// after calling it.
void GerneralModule::failDataFile() const
{
    showDataFileError();
    platform::endProgram();
}

// Returns only when the configuration is complete, so later code can rely on the required keys.
void GerneralModule::requireSettings() const
{
    const platform::Status s = m_config.checkRequired();
    if (s)
        return;
    m_dialogs.message(s.error().message, datafiles::dataFileCaption(), platform::MsgIcon::Critical);
    platform::endProgram();
}

void GerneralModule::LoadLevelFile()
{
    const auto info = datafiles::parseLevelFile(
        platform::readWholeFile(m_paths.path(datafiles::levelFilePath()), platform::filecap::kDataFile));
    if (!info)
        failDataFile();
    // Not null here, because parseLevelFile has already refused letters without a profile.
    const SubjectProfileEntry* profile = findSubjectProfile(info->subjectCode);
    SubjectTitle = profile->SubjectTitle;
    // A profile without an IdeName leaves the earlier value in place; it does not clear it.
    if (!profile->IdeName.isEmpty())
        IdeName = profile->IdeName;
    SubjectCode = info->subjectCode;
    TicketNumber = info->ticketNumber;
}

std::optional<QByteArray> GerneralModule::readPaperCountFile(const QString& relativePath) const
{
    return datafiles::checkPaperCountFile(
        platform::readWholeFile(m_paths.path(relativePath), platform::filecap::kDataFile));
}

void GerneralModule::LoadPenPaperCount()
{
    const auto count = readPaperCountFile(datafiles::penCountFilePath());
    if (!count)
        failDataFile();
    // A count that passed the check but does not fit 16 bits is no genuine file either.
    const double n = platform::readNumber(*count);
    // The range is tested on the wide number, before the conversion to 16 bits below.
    if (n < 0 || n > 32767)
        failDataFile();
    PenPaperCount = platform::readRoundedInt16(QString::fromLatin1(*count));
}

void GerneralModule::FillYearPaperNames()
{
    // The index is the paper's position after the last regular paper, which is how paperTitle
    // looks the name up; index 0 stays empty.
    YearPaperNames[1] = QStringLiteral("2008年4月真卷");
    YearPaperNames[2] = QStringLiteral("2008年9月真卷");
    YearPaperNames[3] = QStringLiteral("2009年3月真卷");
    YearPaperNames[4] = QStringLiteral("2009年9月真卷");
    YearPaperNames[5] = QStringLiteral("2010年3月真卷");
}

qint16 GerneralModule::DrawRandomPaper(platform::RandomSource& random)
{
    // The file is read and checked again at each draw, so PenPaperCount plays no part here.
    // OperMode 0 selects the written papers, any other value the operation papers.
    const auto count =
        readPaperCountFile(OperMode == 0 ? datafiles::penCountFilePath() : datafiles::operCountFilePath());
    // The -1 only stands in for a missing count, which the next test rejects anyway.
    const double n = count ? platform::readNumber(*count) : -1;
    if (!count || n < 0 || n > 32767) {
        showDataFileError();
        return 0;
    }
    return qint16(random.between(1, platform::readRoundedInt16(QString::fromLatin1(*count))));
}

QString GerneralModule::get(const QString& key) const
{
    return platform::VizurSettings(m_userSettings).get(key);
}

void GerneralModule::save(const QString& key, const QString& value)
{
    // A failed save is shown to the user but not passed on, so callers carry on as if it had
    // worked.
    const platform::Status saved = platform::VizurSettings(m_userSettings).save(key, value);
    if (!saved)
        m_dialogs.message(QStringLiteral("设置保存失败：") + saved.error().message,
                          QStringLiteral("Kavrin模拟软件"), platform::MsgIcon::Critical);
}

void GerneralModule::SaveOperTopicID(const qint32& setNumber)
{
    // With SubjectCode "B", set 12 is stored as "B12". With no subject loaded it would be "12",
    // which GetOperTopicID would split into subject "1" and number 2.
    save(QStringLiteral("OperTopicID"), SubjectCode + QString::number(setNumber));
}

void GerneralModule::SavePenTopicID(const qint32& setNumber)
{
    save(QStringLiteral("PenTopicID"), SubjectCode + QString::number(setNumber));
}

void GerneralModule::SaveOfficeExTopicID(const qint32& setNumber)
{
    save(QStringLiteral("OfficeExTopicID"), SubjectCode + QString::number(setNumber));
}

qint32 GerneralModule::GetOperTopicID()
{
    const QString value = get(QStringLiteral("OperTopicID"));
    // Reading also sets LastOperSubject, which is why this getter is not const: "B12" gives "B"
    // there and returns 12.
    LastOperSubject = value.left(1);
    // qMin keeps the start inside the text when the setting is empty.
    return platform::readRoundedInt32(QStringView(value).mid(qMin<qsizetype>(1, value.size())));
}

void GerneralModule::SaveTestOperTopicID(const QString& value)
{
    // The value is stored as given, without the subject letter the other savers add.
    save(platform::VizurSettings::testOperTopicIDKey(), value);
}

QString GerneralModule::GetTestOperTopicID() const
{
    return platform::VizurSettings(m_userSettings).GetTestOperTopicID();
}

void GerneralModule::SaveOfficeTestTopicID(const QString& value)
{
    save(QStringLiteral("OfficeTestTopicID"), value);
}

QString GerneralModule::GetOfficeTestTopicID() const
{
    return get(QStringLiteral("OfficeTestTopicID"));
}

void GerneralModule::SaveTestPope(const qint16& tier)
{
    save(QStringLiteral("Testpope"), QString::number(tier));
}

void GerneralModule::SaveSuccessTime(const qint16& count)
{
    save(QStringLiteral("successTime"), QString::number(count));
}

qint16 GerneralModule::GetSuccessTime() const
{
    return platform::readRoundedInt16(get(QStringLiteral("successTime")));
}

}  // namespace state
