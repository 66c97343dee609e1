#pragma once

#include "platform/EndProgram.h"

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

}  // namespace fakes
