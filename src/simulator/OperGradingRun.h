#pragma once

#include "platform/Database.h"
#include "platform/Result.h"
#include "simulator/graders/Graders.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class AppPaths;
class FolderWalk;
}  // namespace platform

namespace simulator {

struct ProgramState;

// How a grading run grades one question: GradeQuestion, which removes a stale
// gradix.log before the subject's grader runs. Tests put a recorder around it.
using GradeEntry = std::function<GradeResult(std::string_view subjectCode, const std::string& candidateFolder,
                                             const std::string& scriptPath, GraderState& state)>;

// What the run reads and writes: the program-wide state (SubjectCode,
// TicketNumber, PaperNumber, DbConnection, OperErrorText1 to 3 and the graders'
// state) and the services it acts through.
struct OperGradingServices {
    ProgramState& state;
    const platform::AppPaths& paths;
    // The program's walk, confined to HOLVA and Temp.
    const platform::FolderWalk& walk;
    GradeEntry grade = &GradeQuestion;
};

// OperScore1 to OperScore3.
using OperScores = std::array<qint16, 3>;

// The paper row of SubjectCode's on-machine table whose Copy_ID is
// PaperNumber; nothing when no row has it, an error when the query fails.
platform::Result<std::optional<platform::DbRow>> ReadOperPaperRow(const ProgramState& state);

// The number of on-machine questions of the subject: three for "CC", "CA",
// "VB" and "VF", one otherwise.
int operQuestionCount(const QString& subjectCode);

// The message a failed grader call adds to its question's messages, in the
// candidate's words: "评分脚本第n行有误：…" for a script that breaks the
// format, "本题评分未能进行：…" for the rest; empty for a call that ran.
QString GradeFailureText(const GradeResult& result);

// Grades the finished on-machine test: each question's grading script goes as
// code page 936 text to Temp\Record1.txt ... (Temp made anew and removed
// afterwards), is graded through the entry with the candidate folder, and the
// question's gradix.log becomes its points (held within 16 bits) and its
// messages in OperErrorText1 ... A question whose grading cannot run scores 0
// and its messages say why; the others are graded all the same.
OperScores GradeOperAnswers(const OperGradingServices& services);

}  // namespace simulator
