#pragma once

#include "fakes/ByteFiles.h"
#include "simulator/graders/Graders.h"

#include <cerrno>
#include <filesystem>
#include <iconv.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace gradertest {

using Lines = std::vector<std::string>;
using Files = std::vector<std::pair<std::string, std::string>>;

// UTF-8 text of the test source as code page 936 bytes, through iconv itself.
inline std::string gbk(const std::string& utf8)
{
    const iconv_t cd = ::iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("no GBK converter");
    std::string input = utf8;
    std::string output(input.size() * 2 + 4, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    const std::size_t result = ::iconv(cd, &in, &inLeft, &out, &outLeft);
    ::iconv_close(cd);
    if (result == static_cast<std::size_t>(-1))
        throw std::runtime_error("not code page 936: " + utf8);
    output.resize(output.size() - outLeft);
    return output;
}

using fakes::crlf;

// A fresh folder with the candidate folder "answer/" and the script "Record1.txt".
class GradingFolder : public fakes::TempFolder {
public:
    GradingFolder() : TempFolder("quillex-graders") { std::filesystem::create_directory(candidateFolder()); }

    std::filesystem::path candidateFolder() const { return root() / "answer"; }
    // As the grading run passes it: with a trailing backslash.
    std::string candidateArgument() const { return candidateFolder().string() + "\\"; }
    std::string scriptPath() const { return (root() / "Record1.txt").string(); }
    std::filesystem::path logPath() const { return candidateFolder() / "gradix.log"; }

    // The script's lines (UTF-8 in the test) as code page 936, CR LF after each.
    void writeScript(const Lines& lines) const { writeFile(scriptPath(), gbk(crlf(lines))); }
    void writeScriptBytes(const std::string& bytes) const { writeFile(scriptPath(), bytes); }
    // A candidate file: the name as the file system holds it, the text as code page 936.
    void writeAnswer(const std::string& name, const std::string& utf8) const
    {
        writeFile(candidateFolder() / name, gbk(utf8));
    }
    void writeAnswerBytes(const std::string& name, const std::string& bytes) const
    {
        writeFile(candidateFolder() / name, bytes);
    }
    std::optional<std::string> log() const { return readFile(logPath()); }

    simulator::GradeResult grade(const std::string& code, simulator::GraderState& state) const
    {
        return simulator::GradeQuestion(code, candidateArgument(), scriptPath(), state);
    }
};

inline const std::vector<std::string> allCodes = {"CC", "CA", "VB", "VF", "WL", "SJ", "XX"};

}  // namespace gradertest
