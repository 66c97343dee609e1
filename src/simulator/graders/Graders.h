#pragma once

#include "platform/Reason.h"
#include "simulator/graders/GraderState.h"

#include <optional>
#include <string>
#include <string_view>

namespace simulator {

// The grading log in the candidate folder, named exactly so.
inline constexpr std::string_view GradeLogName = "gradix.log";

enum class GradeFailure {
    None,
    UnknownSubject,    // no grader for the subject code
    FolderUnreadable,  // the candidate folder cannot be opened
    ScriptUnreadable,  // the script is missing or no regular file
    BadScript,         // the script breaks the format at `line`
    LogUnwritable,     // gradix.log cannot be removed or appended to
    NoMemory,          // the script or a candidate file is too large to hold
};

// Which rule of the script format a BadScript breaks.
enum class ScriptFault {
    None,
    NoBarAfterFileName,  // a check header without "|" after the file name
    NoBarAfterScore,     // a check header without "|" after the score
    ScoreNotWhole,       // the score is no whole number from -32768 to 32767
    LineNumberNotWhole,  // the line number is no whole number from -32768 to 32767
    TooManyPatterns,     // more than 100 patterns in one check
};

// How a grader call ended. On a failure the lines logged before it stay in
// the log and GradeLogWritten says whether there are any. A LogUnwritable at
// line 0 is a log that could not be removed before the script ran.
struct GradeResult {
    GradeFailure failure = GradeFailure::None;
    int line = 0;  // the script line (from 1) the call stopped at; 0 when none
    std::string reason;                     // in English, for the developer tools
    ScriptFault fault = ScriptFault::None;  // for BadScript: the rule broken
    // For FolderUnreadable and LogUnwritable: why, as far as the system said.
    std::optional<platform::Reason> cause = std::nullopt;
    bool ok() const { return failure == GradeFailure::None; }
};

// The graders: each runs the grading script at scriptPath against the
// candidate folder and appends one line per "#C" to gradix.log there (created
// when missing, never through a link). candidateFolder may end in "/" or "\".
GradeResult GradeCC(const std::string& candidateFolder, const std::string& scriptPath, GraderState& state);
GradeResult GradeCA(const std::string& candidateFolder, const std::string& scriptPath, GraderState& state);
GradeResult GradeVB(const std::string& candidateFolder, const std::string& scriptPath, GraderState& state);
GradeResult GradeVF(const std::string& candidateFolder, const std::string& scriptPath, GraderState& state);
GradeResult GradeWL(const std::string& candidateFolder, const std::string& scriptPath, GraderState& state);
GradeResult GradeSJ(const std::string& candidateFolder, const std::string& scriptPath, GraderState& state);
GradeResult GradeXX(const std::string& candidateFolder, const std::string& scriptPath, GraderState& state);

// The one entry of a grading run: grades one question with the grader of
// subjectCode ("CC", "CA", "VB", "VF", "WL", "SJ", "XX"). Before the grader
// runs it removes gradix.log from the candidate folder (a link itself, never
// its target), so a stale or planted log is never counted: afterwards the log
// holds exactly this call's lines. Never throws.
GradeResult GradeQuestion(std::string_view subjectCode, const std::string& candidateFolder,
                          const std::string& scriptPath, GraderState& state) noexcept;

// Removes gradix.log from the folder (a link itself, never its target); true
// when none is left.
bool KillScoreLog(const std::string& candidateFolder);

// The bytes of gradix.log in the folder; nothing when it is missing or is not
// a regular file (a link is not followed).
std::optional<std::string> ReadScoreLog(const std::string& candidateFolder);

}  // namespace simulator
