#include "grading/Grader.h"

#include "grading/AnswerKey.h"
#include "grading/ByteText.h"
#include "grading/Func.h"
#include "platform/CodePage936.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace grading {

namespace {

// " 错误信息为：" and " 源文件不存在！" in code page 936.
constexpr std::string_view errorPrefix = "\x20\xB4\xED\xCE\xF3\xD0\xC5\xCF\xA2\xCE\xAA\xA3\xBA";
constexpr std::string_view missingSuffix = "\x20\xD4\xB4\xCE\xC4\xBC\xFE\xB2\xBB\xB4\xE6\xD4\xDA\xA3\xA1";
constexpr std::string_view logName = "Gradix.Log";

// The folder as passed may end in "/" or "\"; it ends in "/" afterwards.
std::string normalisedFolder(std::string folder)
{
    if (folder.back() == '\\')
        folder.back() = '/';
    else if (folder.back() != '/')
        folder.push_back('/');
    return folder;
}

// The file name field is code page 936: convert it before reading "\" as a
// separator, since a trail byte can be 0x5C. A field that is not valid code
// page 936 (or holds a NUL) names no file here.
std::optional<std::string> candidatePath(const std::string& folder, const std::string& fileName)
{
    auto name = platform::codePage936ToUtf8(fileName);
    if (!name || name->find('\0') != std::string::npos)
        return std::nullopt;
    for (char& c : *name) {
        if (c == '\\')
            c = '/';
    }
    return folder + *name;
}

// The log goes to a temporary file renamed over "Gradix.Log", so a log that
// cannot be written leaves the earlier one in place.
bool writeLog(const std::string& folder, const std::vector<std::string>& lines)
{
    std::string content;
    for (const auto& line : lines) {
        content += line;
        content += "\r\n";
    }
    const std::string target = folder + std::string(logName);
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder + "." + std::string(logName) + "." + std::to_string(::getpid()) + "." +
                    std::to_string(attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    bool ok = true;
    std::size_t written = 0;
    while (ok && written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n > 0)
            written += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
            ok = false;
    }
    if (::close(fd) != 0)
        ok = false;
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0)
        ok = false;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

class KeyGrading {
public:
    KeyGrading(Grader grader, std::string folder) : m_grader(grader), m_folder(std::move(folder)) {}

    // The item's log line, or nothing for an item without a usable check line.
    std::optional<std::string> gradeItem(const std::vector<std::string>& key, LineRange item)
    {
        // Malformed items: without a check line, or with one of fewer than
        // three bars, an item has no file name and no texts of its own; it is
        // skipped and gives no log line.
        const std::size_t checkIndex = findCheckLine(key, item);
        if (checkIndex == std::string::npos)
            return std::nullopt;
        const std::string& checkLine = key[checkIndex];
        const CheckFields probe = splitCheckLine(checkLine, false);
        if (probe.barCount < 3)
            return std::nullopt;
        const bool lineMode = m_grader == Grader::C2 && probe.barCount == 4;
        // C2_Gradix with five or more bars cannot tell which bar ends which
        // text; the item fails, with the error text between bars 3 and 4.
        const bool unreadable = m_grader == Grader::C2 && probe.barCount > 4;
        const CheckFields fields = splitCheckLine(checkLine, lineMode || unreadable);

        const auto path = candidatePath(m_folder, fields.fileName);
        if (!path || !isExistingFile(*path))
            return fields.fileName + std::string(missingSuffix);
        if (!unreadable && matches(candidateAt(*path), key, item, fields, lineMode))
            return fields.passText;
        return std::string(errorPrefix) + fields.errorText;
    }

private:
    // Items often name the same file one after another: keep the last one.
    Candidate& candidateAt(const std::string& path)
    {
        if (!m_candidate || m_candidate->path() != path)
            m_candidate = std::make_unique<Candidate>(path);
        return *m_candidate;
    }

    bool matches(Candidate& candidate, const std::vector<std::string>& key, LineRange item,
                 const CheckFields& fields, bool lineMode)
    {
        if (lineMode) {
            // A negative line number, like one past the end, checks an empty
            // line; an item without FW lines fails.
            const long long number = lineNumberOf(fields.lineNumber);
            for (const auto& fw : itemFwLines(key, item)) {
                if (CheckCodeLine(candidate, fwExpectedText(fw), number))
                    return true;
            }
            return false;
        }
        const auto alternatives = itemAlternatives(key, item);
        switch (m_grader) {
        case Grader::C3:
            return FindEqualAlternative(candidate, alternatives);
        case Grader::C2:
            for (const auto& alternative : alternatives) {
                if (FindCode(candidate, alternative))
                    return true;
            }
            return false;
        case Grader::Vb:
            for (const auto& alternative : alternatives) {
                std::string expected;
                for (const auto& line : alternative)
                    expected += line;
                if (FindVbCode(candidate, expected))
                    return true;
            }
            return false;
        case Grader::Vf:
            for (const auto& alternative : alternatives) {
                std::string expected;
                for (const auto& line : alternative) {
                    if (!trimmed(line).empty())
                        expected += line;
                }
                // A blank alternative matches without the file being read.
                if (trimmed(expected).empty() || FindVfCode(candidate, expected))
                    return true;
            }
            return false;
        }
        return false;
    }

    Grader m_grader;
    std::string m_folder;
    std::unique_ptr<Candidate> m_candidate;
};

int grade(Grader grader, const char* answerFolder, const char* keyPath)
{
    // No folder named: there is nowhere to read from or to write the log.
    if (answerFolder == nullptr || keyPath == nullptr || *answerFolder == '\0')
        return 0;
    const auto keyBytes = readWholeFile(keyPath);
    if (!keyBytes)
        return 0;
    const std::vector<std::string> key = splitLines(*keyBytes);
    const std::string folder = normalisedFolder(answerFolder);
    KeyGrading grading(grader, folder);
    std::vector<std::string> log;
    for (const LineRange item : pairItems(key)) {
        if (auto line = grading.gradeItem(key, item))
            log.push_back(std::move(*line));
    }
    return writeLog(folder, log) ? 1 : 0;
}

}  // namespace

int gradeAnswerFolder(Grader grader, const char* answerFolder, const char* keyPath) noexcept
{
    try {
        return grade(grader, answerFolder, keyPath);
    } catch (...) {
        return 0;
    }
}

}  // namespace grading
