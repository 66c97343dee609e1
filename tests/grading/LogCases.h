#pragma once

#include "GradingTestSupport.h"
#include "grading/Grader.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace gradingtest {

using Lines = std::vector<std::string>;

// One scoring item: "#B", the check line, each alternative in "#CDB"/"#CDE", "#E".
inline Lines item(const std::string& check, std::initializer_list<Lines> alternatives)
{
    Lines lines{"#B", check};
    for (const auto& alternative : alternatives) {
        lines.push_back("#CDB");
        lines.insert(lines.end(), alternative.begin(), alternative.end());
        lines.push_back("#CDE");
    }
    lines.push_back("#E");
    return lines;
}

inline Lines join(std::initializer_list<Lines> parts)
{
    Lines lines;
    for (const auto& part : parts)
        lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

struct LogCase {
    const char* name;
    grading::Grader grader;
    Lines key;
    Files answers;
    Lines log;  // each line followed by CR LF in the file
};

// Grades each case in a fresh folder and compares the log byte for byte.
inline void expectLogs(const std::vector<LogCase>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GradingFolder folder;
        folder.writeKey(crlf(c.key));
        folder.writeAnswers(c.answers);
        const std::string answer = folder.answerArgument();
        ASSERT_EQ(grading::gradeAnswerFolder(c.grader, answer.c_str(), folder.keyPath().c_str()), 1);
        EXPECT_EQ(folder.log(), crlf(c.log));
    }
}

}  // namespace gradingtest
