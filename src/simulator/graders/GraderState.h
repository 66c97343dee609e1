#pragma once

#include <cstdint>
#include <string>

namespace simulator {

// The program-wide grader state: it belongs to the settings module and
// outlives a grader call. The header fields keep the last check header read,
// across checks and across calls. Texts are UTF-8 as
// platform::cp936::toCharacters gives them, so bytes that code page 936 does
// not map come back unchanged when the log is written.
struct GraderState {
    std::string GradeFileName;  // lower-cased, not trimmed
    std::int16_t GradeScore = 0;
    std::string GradeMessage;      // not trimmed
    std::int16_t GradeLineNo = 0;  // -1: search mode (only GradeCC and GradeCA read it)
    // 0 at the start of every call, -1 once the call appended a line to the log.
    std::int16_t GradeLogWritten = 0;
};

}  // namespace simulator
