#pragma once

#include "GraderTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace gradertest {

// A quoted message of the log, and the missing-file message.
inline std::string q(const std::string& text)
{
    return "\"" + text + "\"";
}
inline std::string missing(const std::string& fileName)
{
    return q(fileName + "文件不存在");
}

// One check: header, "#FAS", the patterns, "#FAC", "#C".
inline Lines check(const std::string& header, std::initializer_list<std::string> patterns)
{
    Lines lines{header, "#FAS"};
    lines.insert(lines.end(), patterns.begin(), patterns.end());
    lines.push_back("#FAC");
    lines.push_back("#C");
    return lines;
}

inline Lines join(std::initializer_list<Lines> parts)
{
    Lines lines;
    for (const auto& part : parts)
        lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

// A script and the candidate files (texts in UTF-8, written as code page 936),
// and the log lines each grader writes: a column per grader where they differ.
struct LogCase {
    std::string name;
    Lines script;
    Files files;
    Lines cc;                      // GradeCC
    std::optional<Lines> ca = {};  // GradeCA; as GradeCC when unset
    std::optional<Lines> vf = {};  // GradeVF, GradeWL, GradeSJ, GradeXX; as GradeCC when unset
    std::optional<Lines> vb = {};  // GradeVB; as GradeVF when unset
};

inline const Lines& expectedFor(const LogCase& c, const std::string& code)
{
    if (code == "CC")
        return c.cc;
    if (code == "CA")
        return c.ca ? *c.ca : c.cc;
    const Lines& vf = c.vf ? *c.vf : c.cc;
    if (code == "VB")
        return c.vb ? *c.vb : vf;
    return vf;
}

// Runs each case with every grader through GradeQuestion in a fresh folder and
// compares the log byte for byte, and GradeLogWritten.
inline void expectLogs(const std::vector<LogCase>& cases)
{
    for (const auto& c : cases) {
        for (const auto& code : allCodes) {
            SCOPED_TRACE(c.name + " / " + code);
            GradingFolder folder;
            folder.writeScript(c.script);
            for (const auto& [name, text] : c.files)
                folder.writeAnswer(name, text);
            simulator::GraderState state;
            const auto result = folder.grade(code, state);
            ASSERT_TRUE(result.ok()) << result.line << ": " << result.reason;
            const Lines& expected = expectedFor(c, code);
            if (expected.empty()) {
                EXPECT_EQ(folder.log(), std::nullopt);
                EXPECT_EQ(state.GradeLogWritten, 0);
            } else {
                EXPECT_EQ(folder.log(), gbk(crlf(expected)));
                EXPECT_EQ(state.GradeLogWritten, -1);
            }
        }
    }
}

}  // namespace gradertest
