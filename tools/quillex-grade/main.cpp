// quillex-grade CODE FOLDER SCRIPT...
// Grades the candidate FOLDER with the grader of subject CODE, each SCRIPT in
// turn, with one grader state across them as one test's grading run keeps it.
// After each script: the bytes that call wrote to gradix.log, then the line
// "GradeLogWritten=<value>". The log is then removed, as the grading run does.
// A script error goes to standard error with its line and reason (exit 2);
// a folder or log that cannot be used ends the tool the same way with
// exit 1.
#include "simulator/graders/Graders.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

bool writeAll(std::FILE* stream, std::string_view bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fputs("usage: quillex-grade CODE FOLDER SCRIPT...\n"
                   "  CODE: CC, CA, VB, VF, WL, SJ or XX\n",
                   stderr);
        return 2;
    }
    const std::string_view code = argv[1];
    const std::string folder = argv[2];
    simulator::GraderState state;
    for (int i = 3; i < argc; ++i) {
        const std::string script = argv[i];
        const simulator::GradeResult result = simulator::GradeQuestion(code, folder, script, state);
        if (result.failure == simulator::GradeFailure::UnknownSubject) {
            std::fprintf(stderr,
                         "quillex-grade: no grader for subject code \"%s\" (CC, CA, VB, VF, WL, SJ, XX)\n",
                         argv[1]);
            return 2;
        }
        // GradeQuestion removed any earlier log, so the log is this call's lines.
        std::string written;
        if (state.GradeLogWritten != 0) {
            written = simulator::ReadScoreLog(folder).value_or(std::string());
            simulator::KillScoreLog(folder);
        }
        const std::string flag = "GradeLogWritten=" + std::to_string(state.GradeLogWritten) + "\n";
        if (!writeAll(stdout, written) || !writeAll(stdout, flag) || std::fflush(stdout) != 0)
            return 1;
        if (!result.ok()) {
            if (result.line > 0)
                std::fprintf(stderr, "quillex-grade: %s: line %d: %s\n", script.c_str(), result.line,
                             result.reason.c_str());
            else
                std::fprintf(stderr, "quillex-grade: %s: %s\n", script.c_str(), result.reason.c_str());
            const bool scriptError = result.failure == simulator::GradeFailure::BadScript
                                     || result.failure == simulator::GradeFailure::ScriptUnreadable;
            return scriptError ? 2 : 1;
        }
    }
    return 0;
}
