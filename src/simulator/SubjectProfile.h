#pragma once

#include <QString>

#include <array>
#include <vector>

namespace simulator {

// One on-machine question of a subject: its kind and the points the notice
// page states for it.
struct QuestionKind {
    QString name;
    int points = 0;
};

// One row of Quillex's SubjectProfile: everything that differs by subject code.
struct SubjectProfileEntry {
    QString code;  // "CC", "WL", "VB", "VF", "CA", "SJ", "XX"
    QString SubjectTitle;
    QString startCaption;         // the start form's subject caption
    QString aboutTitle;           // the about box's first line
    QString testWindowCaption;    // followed by the ticket number (testWindowCaptionFor)
    QString shippedTicketNumber;  // the installation setting's shipped value
    QString IdeName;
    QString toolProcessName;                 // ended before a test and before grading
    QString toolProgram;                     // appended to the Visual Studio 6 folder
    QString lecturePlayer;                   // appended to the program folder; empty: none
    QString helpFile;                        // appended to the program folder
    qint32 operSeconds = 0;                  // exam time of the on-machine test
    qint32 writtenSeconds = 0;               // exam time of the written test
    std::vector<QuestionKind> questions;     // one or three, in order
    std::array<QString, 3> pictureFamilies;  // evaluation window question buttons; empty: none
    QString writtenRules;                    // the written-test home's rules text
};

// The seven rows, in the order "CC", "WL", "VB", "VF", "CA", "SJ", "XX".
const std::array<SubjectProfileEntry, 7>& subjectProfiles();

// The row of a code, compared exactly (case-sensitive); nullptr for any other code.
const SubjectProfileEntry* findSubjectProfile(const QString& code);

// The test window's caption: the subject's caption, the ticket number, and
// for "CC" one further blank.
QString testWindowCaptionFor(const SubjectProfileEntry& profile, const QString& ticketNumber);

// The subject's tables: the code followed by the kind ("CC_Handle").
inline QString handleTable(const QString& code)
{
    return code + QStringLiteral("_Handle");
}
inline QString chooseTable(const QString& code)
{
    return code + QStringLiteral("_Choose");
}
inline QString blanksTable(const QString& code)
{
    return code + QStringLiteral("_blanks");
}

// The name of the subject's grader ("GradeCC").
inline QString graderName(const QString& code)
{
    return QStringLiteral("Grade") + code;
}

// The descriptions the start form shows for its three launchers (lectures,
// written test, on-machine test), each beginning with eight blanks.
const std::array<QString, 3>& launcherDescriptions();

}  // namespace simulator
