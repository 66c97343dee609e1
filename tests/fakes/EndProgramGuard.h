#pragma once

#include "platform/EndProgram.h"

#include <utility>

namespace fakes {

// While alive, endProgram() throws platform::ProgramEnded instead of exiting.
class EndProgramGuard {
public:
    EndProgramGuard() : m_previous(platform::setEndProgramHandler(&platform::throwProgramEnded)) {}
    ~EndProgramGuard() { platform::setEndProgramHandler(m_previous); }
    EndProgramGuard(const EndProgramGuard&) = delete;
    EndProgramGuard& operator=(const EndProgramGuard&) = delete;

private:
    platform::EndProgramHandler m_previous;
};

// Runs f with endProgram() turned into an exception; true when f ended the program.
template <typename F>
bool endsProgram(F&& f)
{
    EndProgramGuard guard;
    try {
        std::forward<F>(f)();
    } catch (const platform::ProgramEnded&) {
        return true;
    }
    return false;
}

}  // namespace fakes
