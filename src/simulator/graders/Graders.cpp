/*
 * Picks the rule set for a subject and hands the work to RunGradeScript, whose result goes back to
 * the caller unchanged. The per-subject functions pass false as the last argument, so new lines
 * are added to an existing gradix.log. GradeQuestion looks the rules up by code and passes true to
 * have the log removed first. The two log functions open the candidate folder anew for each call
 * and share no state with the graders.
 */
#include "simulator/graders/Graders.h"

#include "simulator/graders/CandidateFolder.h"
#include "simulator/graders/GradeScript.h"

namespace simulator {

namespace {

using graders::GraderRules;
using graders::RunGradeScript;

constexpr GraderRules ccRules{.lineNumberField = true};
constexpr GraderRules caRules{.lineNumberField = true, .extraLeadingCharacters = 3};
constexpr GraderRules vbRules{.lowerCase = true, .searchAnywhere = true};
// GradeVF, GradeWL, GradeSJ and GradeXX are one routine.
constexpr GraderRules vfRules{.lowerCase = true};

// The match is exact and case-sensitive, so "cc" finds nothing. The pointer refers to a constant
// with static storage and stays valid after the return; null means no grader.
const GraderRules* rulesFor(std::string_view subjectCode)
{
    if (subjectCode == "CC")
        return &ccRules;
    if (subjectCode == "CA")
        return &caRules;
    if (subjectCode == "VB")
        return &vbRules;
    if (subjectCode == "VF" || subjectCode == "WL" || subjectCode == "SJ" || subjectCode == "XX")
        return &vfRules;
    return nullptr;
}

}  // namespace

GradeResult GradeCC(const std::string& candidateFolder, const std::string& scriptPath, GraderState& state)
{
    return RunGradeScript(ccRules, candidateFolder, scriptPath, state, false);
}

GradeResult GradeCA(const std::string& candidateFolder, const std::string& scriptPath, GraderState& state)
{
    return RunGradeScript(caRules, candidateFolder, scriptPath, state, false);
}

GradeResult GradeVB(const std::string& candidateFolder, const std::string& scriptPath, GraderState& state)
{
    return RunGradeScript(vbRules, candidateFolder, scriptPath, state, false);
}

GradeResult GradeVF(const std::string& candidateFolder, const std::string& scriptPath, GraderState& state)
{
    return RunGradeScript(vfRules, candidateFolder, scriptPath, state, false);
}

GradeResult GradeWL(const std::string& candidateFolder, const std::string& scriptPath, GraderState& state)
{
    return RunGradeScript(vfRules, candidateFolder, scriptPath, state, false);
}

GradeResult GradeSJ(const std::string& candidateFolder, const std::string& scriptPath, GraderState& state)
{
    return RunGradeScript(vfRules, candidateFolder, scriptPath, state, false);
}

GradeResult GradeXX(const std::string& candidateFolder, const std::string& scriptPath, GraderState& state)
{
    return RunGradeScript(vfRules, candidateFolder, scriptPath, state, false);
}

GradeResult GradeQuestion(std::string_view subjectCode, const std::string& candidateFolder,
                          const std::string& scriptPath, GraderState& state) noexcept
{
    // Reset before the lookup, so that an unknown subject code also leaves 0 here and not the
    // value of an earlier run.
    state.GradeLogWritten = 0;
    const GraderRules* rules = rulesFor(subjectCode);
    if (rules == nullptr)
        return {GradeFailure::UnknownSubject, 0, "no grader for this subject code"};
    // The run reads whatever gradix.log holds after the call, so a log left
    // over or planted in the folder goes first.
    return RunGradeScript(*rules, candidateFolder, scriptPath, state, true);
}

bool KillScoreLog(const std::string& candidateFolder)
{
    const graders::CandidateFolder folder(candidateFolder);
    // The order matters: removeLog runs only on an open folder. A folder that cannot be opened
    // gives false.
    return folder.isOpen() && folder.removeLog();
}

std::optional<std::string> ReadScoreLog(const std::string& candidateFolder)
{
    const graders::CandidateFolder folder(candidateFolder);
    // The result is the same as for a missing log, so a caller cannot tell the two apart.
    if (!folder.isOpen())
        return std::nullopt;
    return folder.readLog();
}

}  // namespace simulator
