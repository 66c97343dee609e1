#pragma once

#include "fakes/ByteFiles.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gradingtest {

// " 错误信息为：" and " 源文件不存在！" as the log holds them (code page 936).
inline const std::string failed = "\x20\xB4\xED\xCE\xF3\xD0\xC5\xCF\xA2\xCE\xAA\xA3\xBA";
inline const std::string missing = "\x20\xD4\xB4\xCE\xC4\xBC\xFE\xB2\xBB\xB4\xE6\xD4\xDA\xA3\xA1";

using Files = std::vector<std::pair<std::string, std::string>>;

// A fresh folder holding an answer folder "answer/" and the key "key.txt".
class GradingFolder : public fakes::TempFolder {
public:
    GradingFolder() : TempFolder("gradix") { std::filesystem::create_directory(answerFolder()); }

    std::filesystem::path answerFolder() const { return root() / "answer"; }
    // With the trailing separator, as the caller passes it.
    std::string answerArgument() const { return answerFolder().string() + "/"; }
    std::string keyPath() const { return (root() / "key.txt").string(); }
    std::filesystem::path logPath() const { return answerFolder() / "Gradix.Log"; }

    void writeKey(const std::string& bytes) const { writeFile(keyPath(), bytes); }
    void writeAnswer(const std::string& name, const std::string& bytes) const
    {
        const auto path = answerFolder() / name;
        std::filesystem::create_directories(path.parent_path());
        writeFile(path, bytes);
    }
    void writeAnswers(const Files& files) const
    {
        for (const auto& [name, bytes] : files)
            writeAnswer(name, bytes);
    }
    std::optional<std::string> log() const { return readFile(logPath()); }
};

// Key lines joined with CR LF, the way the caller writes a record.
using fakes::crlf;

}  // namespace gradingtest
