#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
class GradingFolder {
public:
    GradingFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "gradix-XXXXXX").string();
        m_root = ::mkdtemp(pattern.data());
        std::filesystem::create_directory(answerFolder());
    }
    ~GradingFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(m_root, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_root, ignored);
    }
    GradingFolder(const GradingFolder&) = delete;
    GradingFolder& operator=(const GradingFolder&) = delete;

    std::filesystem::path root() const { return m_root; }
    std::filesystem::path answerFolder() const { return m_root / "answer"; }
    // With the trailing separator, as the caller passes it.
    std::string answerArgument() const { return answerFolder().string() + "/"; }
    std::string keyPath() const { return (m_root / "key.txt").string(); }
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

    static void writeFile(const std::filesystem::path& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::optional<std::string> readFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_root;
};

// Key lines joined with CR LF, the way the caller writes a record.
inline std::string crlf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

}  // namespace gradingtest
