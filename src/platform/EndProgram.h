#pragma once

#include <functional>

namespace platform {

// Ends the program at once, as the programs' "End" statement did: no further
// code of the caller runs. The composition root may install a handler; tests
// install one that throws ProgramEnded so the test can catch it.
[[noreturn]] void endProgram(int exitCode = 0);

struct ProgramEnded {
    int exitCode;
};

using EndProgramHandler = std::function<void(int exitCode)>;

// Installs the handler and returns the previous one. A handler that returns
// is followed by std::exit, so endProgram never returns either way.
EndProgramHandler setEndProgramHandler(EndProgramHandler handler);

// Throws ProgramEnded; what tests install.
void throwProgramEnded(int exitCode);

}  // namespace platform
