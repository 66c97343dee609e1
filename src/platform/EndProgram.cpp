/*
 * Ends the process through one replaceable handler slot: a handler that throws skips the exit,
 * while one that returns, or an empty slot, leads on to std::exit.
 */
#include "platform/EndProgram.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {
EndProgramHandler& handlerSlot()
{
    // Built on first use, so a handler may be installed even during static initialisation.
    static EndProgramHandler handler;
    return handler;
}
}  // namespace

void endProgram(int exitCode)
{
    if (auto& handler = handlerSlot())
        handler(exitCode);
    std::fflush(nullptr);
    std::exit(exitCode);
}

EndProgramHandler setEndProgramHandler(EndProgramHandler handler)
{
    return std::exchange(handlerSlot(), std::move(handler));
}

void throwProgramEnded(int exitCode)
{
    throw ProgramEnded{exitCode};
}

}  // namespace platform
