#pragma once

#include "simulator/graders/GraderState.h"
#include "simulator/graders/Graders.h"

#include <string>

namespace simulator::graders {

// What sets the seven graders apart; the interpreter of the grading script is
// the same for all of them.
struct GraderRules {
    // GradeCC, GradeCA: the header may end in a line number, and the message
    // stops at the next "|".
    bool lineNumberField = false;
    // GradeCA: in line-number mode the line may carry up to this many
    // characters in front of pattern 1.
    int extraLeadingCharacters = 0;
    // The other five: patterns and candidate text lower-cased.
    bool lowerCase = false;
    // GradeVB: each pattern anywhere in the whole text, no count patterns.
    bool searchAnywhere = false;
};

// One grader call. removeLogFirst: remove gradix.log before the script runs.
GradeResult RunGradeScript(const GraderRules& rules, const std::string& candidateFolder,
                           const std::string& scriptPath, GraderState& state, bool removeLogFirst) noexcept;

}  // namespace simulator::graders
