#pragma once

#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/ProgramConfig.h"
#include "simulator/graders/GraderState.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace platform {
class Dialogs;
class ProcessTerminator;
class UserSettings;
}  // namespace platform

namespace simulator {

struct SubjectProfileEntry;

// Quillex's program-wide variables. They start empty or zero and live for the
// whole run; the forms of the simulator and of its written test talk through them.
// The graders' state (GradeFileName ... GradeLogWritten) is the base: the
// grading run hands the module to GradeQuestion, and it outlives each call.
struct ProgramState : GraderState {
    QString SubjectCode;
    QString SubjectTitle;
    QString IdeName;
    QString TicketNumber;
    qint16 OperMode = 0;          // 1 on-machine test, 0 written test
    qint32 OnMachineSession = 0;  // OperMode once the launched window has returned
    qint16 WrittenPage = 0;       // 0 choice sheet, 1 fill-in sheet, 2 written-test home
    qint16 FixedPaperChosen = 0;
    qint16 FixedPaperNumber = 0;
    qint32 PaperNumber = 0;
    qint32 RemainSeconds = 0;
    qint16 ForceClose = 0;  // -1 while a hand-in or time-out closes the test windows
    qint16 OperQuestionNo = 0;
    QString OperErrorText1;
    QString OperErrorText2;
    QString OperErrorText3;
    qint16 ExamMode = 0;
    qint32 CurChoice = 0;
    qint32 CurBlank = 0;
    qint16 ChoiceCount = 0;
    qint16 BlankCount = 0;
    qint16 RebuildSheets = 0;
    qint16 KeepFilesMode = 0;  // never set: the archive routine's answer-only filter never applies

    std::shared_ptr<platform::Database> DbConnection;
};

// The settings module: the program-wide variables, the subject-file readers
// and the database connection, over the services it is given.
class GerneralModule : public ProgramState {
public:
    GerneralModule(platform::ProgramConfig config, platform::AppPaths paths, platform::Dialogs& dialogs,
                   platform::UserSettings& userSettings);

    // Every variable back to its starting value.
    void reset() { static_cast<ProgramState&>(*this) = ProgramState{}; }

    const platform::ProgramConfig& config() const { return m_config; }
    const platform::AppPaths& paths() const { return m_paths; }
    platform::Dialogs& dialogs() const { return m_dialogs; }

    // The profile row of SubjectCode; only after LoadSubjectFile.
    const SubjectProfileEntry& profile() const;

    // Reads Resour\QyvCountHand.Qyv and sets SubjectCode, SubjectTitle,
    // IdeName and TicketNumber; on a bad file shows the data-file message and
    // ends the program.
    void LoadSubjectFile();

    // The paper count of the subject file at that relative path by the full
    // check, or nothing; the caller shows showDataFileError and closes its window.
    std::optional<qint16> ReadPaperCount(const QString& relativePath) const;
    void showDataFileError() const;

    // Opens DbConnection on Resour\VORN.QYV with the database password; a
    // database that will not open is reported and ends the program.
    void OpenDatabase();

    // Stores the per-user setting TestOperTopicID (application "Vizur",
    // section "Startup"), replacing any earlier value.
    void SaveTestOperTopicID(const QString& value);
    QString GetTestOperTopicID() const;

    // Ends the subject's development tool, every process of this user that
    // answers to the profile's tool process name, and waits for it to go.
    void EndDevelopmentTool(platform::ProcessTerminator& processes) const;

    // A setting the program cannot go on without (a password): its value, or
    // a message naming key and file, and the program ends.
    QString requiredSetting(const QString& key) const;

private:
    platform::ProgramConfig m_config;
    platform::AppPaths m_paths;
    platform::Dialogs& m_dialogs;
    platform::UserSettings& m_userSettings;
};

// The caption of the boxes Quillex shows about its own files.
inline QString quillexCaption()
{
    return QStringLiteral("VORN模拟考试软件");
}

}  // namespace simulator
