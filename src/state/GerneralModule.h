#pragma once

#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/ProgramConfig.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace platform {
class Dialogs;
class RandomSource;
class UserSettings;
}  // namespace platform

namespace state {

// Tarvo's program-wide variables. They start empty or zero and live for the
// whole run; forms of every module talk through them.
struct ProgramState {
    QString SubjectCode;
    QString SubjectTitle;
    QString IdeName;
    QString TicketNumber;
    qint32 TopicID = 0;
    qint32 OperMode = 0;
    qint32 ExamMode = 0;
    qint16 KeepFilesMode = 0;
    QString LastOperSubject;
    qint16 GuideVideoKind = 0;
    qint32 OperQuestionNo = 0;
    qint16 ForceClose = 0;
    qint32 RemainSeconds = 0;
    QString OperErrorText1;
    QString OperErrorText2;
    QString OperErrorText3;
    std::shared_ptr<platform::Database> DbConnection;
    qint16 PenPaperCount = 0;
    std::array<QString, 6> YearPaperNames;  // entries 1 to 5 used

    // Written practice and error book.
    qint32 CurChoice = 0;
    qint32 CurBlank = 0;
    qint16 ChoicePoints = 0;
    qint16 BlankPoints = 0;
    QString CurrentPoint;
};

// The settings module: the program-wide variables, the data-file readers and
// the per-user setting routines, over the services it is given.
class GerneralModule : public ProgramState {
public:
    GerneralModule(platform::ProgramConfig config, platform::AppPaths paths, platform::Dialogs& dialogs,
                   platform::UserSettings& userSettings);

    // Every variable back to its starting value.
    void reset() { static_cast<ProgramState&>(*this) = ProgramState{}; }

    const platform::ProgramConfig& config() const { return m_config; }
    const platform::AppPaths& paths() const { return m_paths; }
    platform::Dialogs& dialogs() const { return m_dialogs; }

    QString GetAppDir() const { return m_paths.GetAppDir(); }
    QByteArray ReadAppFile(const QString& name, qint64 maxBytes) const
    {
        return m_paths.ReadAppFile(name, maxBytes);
    }

    // Ends the program with a message naming the key and the file when a
    // required setting of the configuration is missing or empty.
    void requireSettings() const;
    // Reads the level file; on a bad file shows the data-file message and ends the program.
    void LoadLevelFile();
    // Reads the written-paper count; on a bad file shows the data-file message and ends the program.
    void LoadPenPaperCount();
    void FillYearPaperNames();
    // A regular written paper drawn at random, each of 1 to the count of the
    // active tab's paper-count file equally likely; on a bad file the
    // data-file message and 0.
    qint16 DrawRandomPaper(platform::RandomSource& random);

    // For the other readers of a paper-count file (pickers, login, notice):
    // the checked count field of the file at that relative path, or nothing.
    std::optional<QByteArray> readPaperCountFile(const QString& relativePath) const;
    // The data-file message box; the caller then closes its window or ends.
    void showDataFileError() const;

    // Per-user settings (application "Vizur", section "Startup").
    void SaveOperTopicID(const qint32& setNumber);
    void SavePenTopicID(const qint32& setNumber);
    void SaveOfficeExTopicID(const qint32& setNumber);
    qint32 GetOperTopicID();
    void SaveTestOperTopicID(const QString& value);
    QString GetTestOperTopicID() const;
    void SaveOfficeTestTopicID(const QString& value);
    QString GetOfficeTestTopicID() const;
    void SaveTestPope(const qint16& tier);
    void SaveSuccessTime(const qint16& count);
    qint16 GetSuccessTime() const;
    qint16 GetTestPope() const { return 0; }  // the tier is never read back

private:
    [[noreturn]] void failDataFile() const;
    QString get(const QString& key) const;
    void save(const QString& key, const QString& value);

    platform::ProgramConfig m_config;
    platform::AppPaths m_paths;
    platform::Dialogs& m_dialogs;
    platform::UserSettings& m_userSettings;
};

}  // namespace state
