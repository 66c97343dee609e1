#include "grading/Grader.h"

#include "grading/AnswerKey.h"
#include "grading/ByteText.h"
#include "grading/Func.h"
#include "platform/CodePage936.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace grading {

namespace {

// " 错误信息为：" and " 源文件不存在！" in code page 936.
constexpr std::string_view errorPrefix = "\x20\xB4\xED\xCE\xF3\xD0\xC5\xCF\xA2\xCE\xAA\xA3\xBA";
constexpr std::string_view missingSuffix = "\x20\xD4\xB4\xCE\xC4\xBC\xFE\xB2\xBB\xB4\xE6\xD4\xDA\xA3\xA1";
constexpr std::string_view logName = "Gradix.Log";

// Items that share their lines (nested "#B" lines under one long check line)
// could ask for a log many times the key's size: such a log is not written.
constexpr std::size_t kLogLimit = std::size_t{64} << 20;
// Bytes of candidate files a call keeps read; past them it starts afresh.
constexpr std::size_t kCandidateCacheLimit = std::size_t{64} << 20;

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

// Among a run of alternatives of one pairing (the k-th "#CDB" of an item with
// its k-th "#CDE"), the first that decides an item. Nested items share their
// alternatives, so each is decided at most once for a candidate, and one known
// not to decide is skipped for good.
class FirstDeciding {
public:
    template <typename Decide>
    std::optional<bool> find(std::size_t from, std::size_t to, Decide decide)
    {
        for (std::size_t i = next(from); i < to; i = next(i)) {
            if (const auto known = m_verdicts.find(i); known != m_verdicts.end())
                return known->second;
            if (const std::optional<bool> verdict = decide(i)) {
                m_verdicts.emplace(i, *verdict);
                return verdict;
            }
            m_skip[i] = i + 1;
        }
        return std::nullopt;
    }

private:
    // The first index at or after i not known to be undeciding.
    std::size_t next(std::size_t i)
    {
        std::size_t root = i;
        for (auto it = m_skip.find(root); it != m_skip.end(); it = m_skip.find(root))
            root = it->second;
        while (i != root) {
            auto it = m_skip.find(i);
            i = std::exchange(it->second, root);
        }
        return root;
    }

    std::unordered_map<std::size_t, std::size_t> m_skip;
    std::unordered_map<std::size_t, bool> m_verdicts;
};

// A candidate file and what the call has learnt about it.
struct CandidateState {
    explicit CandidateState(std::string path) : candidate(std::move(path)) {}

    Candidate candidate;
    // By pairing: the item's first "#CDE" index less its first "#CDB" index.
    std::unordered_map<long long, FirstDeciding> alternatives;
    std::unordered_map<long long, std::string> codeLines;
};

// What an item's check line says, worked out once per check line.
struct ItemCheck {
    CheckFields fields;
    bool lineMode = false;
    bool unreadable = false;
    std::optional<std::string> path;
    long long lineNumber = 0;
};

class KeyGrading {
public:
    KeyGrading(Grader grader, std::string folder, const std::vector<std::string>& key)
        : m_grader(grader), m_folder(std::move(folder)), m_key(key), m_index(key)
    {
    }

    const std::vector<LineRange>& items() const { return m_index.items(); }

    // The item's log line, or nothing for an item without a usable check line.
    std::optional<std::string> gradeItem(LineRange item)
    {
        const std::size_t checkIndex = m_index.checkLine(item);
        if (checkIndex == std::string::npos)
            return std::nullopt;
        const ItemCheck* check = checkAt(checkIndex);
        if (!check)
            return std::nullopt;
        if (!check->path)
            return check->fields.fileName + std::string(missingSuffix);
        CandidateState& state = candidateAt(*check->path);
        if (state.candidate.missing())
            return check->fields.fileName + std::string(missingSuffix);
        if (!check->unreadable && matches(state, item, *check))
            return check->fields.passText;
        return std::string(errorPrefix) + check->fields.errorText;
    }

private:
    // Malformed items: without a check line, or with one of fewer than three
    // bars, an item has no file name and no texts of its own; it is skipped
    // and gives no log line.
    const ItemCheck* checkAt(std::size_t line)
    {
        auto [at, added] = m_checks.try_emplace(line);
        if (!added)
            return at->second ? &*at->second : nullptr;
        const std::string& checkLine = m_key[line];
        const CheckFields probe = splitCheckLine(checkLine, false);
        if (probe.barCount < 3)
            return nullptr;
        ItemCheck check;
        check.lineMode = m_grader == Grader::C2 && probe.barCount == 4;
        // C2_Gradix with five or more bars cannot tell which bar ends which
        // text; the item fails, with the error text between bars 3 and 4.
        check.unreadable = m_grader == Grader::C2 && probe.barCount > 4;
        check.fields = splitCheckLine(checkLine, check.lineMode || check.unreadable);
        check.path = candidatePath(m_folder, check.fields.fileName);
        // A negative line number, like one past the end, checks an empty line.
        if (check.lineMode)
            check.lineNumber = lineNumberOf(check.fields.lineNumber);
        at->second = std::move(check);
        return &*at->second;
    }

    // Every file named is read once per call; a call that names more than
    // the cache holds starts it afresh.
    CandidateState& candidateAt(const std::string& path)
    {
        if (const auto known = m_candidates.find(path); known != m_candidates.end())
            return *known->second;
        auto state = std::make_unique<CandidateState>(path);
        const std::size_t size = state->candidate.missing() ? 0 : fileSize(state->candidate);
        if (m_cachedBytes + size > kCandidateCacheLimit) {
            m_candidates.clear();
            m_cachedBytes = 0;
        }
        m_cachedBytes += size;
        return *m_candidates.emplace(path, std::move(state)).first->second;
    }

    static std::size_t fileSize(Candidate& candidate)
    {
        try {
            return candidate.bytes().size();
        } catch (const CandidateUnreadable&) {
            return 0;
        }
    }

    bool matches(CandidateState& state, LineRange item, const ItemCheck& check)
    {
        if (check.lineMode) {
            // An item without FW lines fails.
            const auto [from, to] = m_index.fwLinesOf(item);
            if (from == to)
                return false;
            const auto texts = fwByText().find(codeLine(state, check.lineNumber));
            if (texts == fwByText().end())
                return false;
            const auto first = std::lower_bound(texts->second.begin(), texts->second.end(), from);
            return first != texts->second.end() && *first < to;
        }
        const ItemAlternatives alternatives = m_index.alternatives(item);
        if (alternatives.count == 0)
            return false;
        const long long pairing =
            static_cast<long long>(alternatives.firstEnd) - static_cast<long long>(alternatives.firstBegin);
        const auto verdict = state.alternatives[pairing].find(
            alternatives.firstBegin, alternatives.firstBegin + alternatives.count, [&](std::size_t begin) {
                return decide(state.candidate, m_index.altBegins()[begin],
                              m_index.altEnds()[static_cast<std::size_t>(static_cast<long long>(begin) + pairing)]);
            });
        return verdict.value_or(false);
    }

    // Whether the alternative between these marker lines decides the item:
    // true when it passes it; false when it fails it for good (C3_Gradix, a
    // line count other than the file's); nothing to go on with the next.
    std::optional<bool> decide(Candidate& candidate, std::size_t beginLine, std::size_t endLine)
    {
        if (endLine < beginLine)
            return std::nullopt;
        const std::span<const std::string> lines(m_key.data() + beginLine + 1, endLine - beginLine - 1);
        const auto passes = [](bool found) { return found ? std::optional<bool>(true) : std::nullopt; };
        switch (m_grader) {
        case Grader::C3:
            return CompareWholeFile(candidate, lines);
        case Grader::C2:
            return passes(FindCode(candidate, lines));
        case Grader::Vb: {
            std::string expected;
            for (const auto& line : lines)
                expected += line;
            return passes(FindVbCode(candidate, expected));
        }
        case Grader::Vf: {
            std::string expected;
            for (const auto& line : lines) {
                if (!trimmed(line).empty())
                    expected += line;
            }
            // A blank alternative matches without the file being read.
            return passes(trimmed(expected).empty() || FindVfCode(candidate, expected));
        }
        }
        return std::nullopt;
    }

    const std::string& codeLine(CandidateState& state, long long number)
    {
        auto [at, added] = state.codeLines.try_emplace(number);
        if (added)
            at->second = candidateCodeLine(state.candidate, number);
        return at->second;
    }

    // The key's FW lines by the text they expect (blanks removed, trimmed),
    // each with the FW indexes, in key order, that expect it.
    const std::unordered_map<std::string, std::vector<std::size_t>>& fwByText()
    {
        if (!m_fwByText) {
            m_fwByText.emplace();
            const auto& fw = m_index.fwLines();
            for (std::size_t i = 0; i < fw.size(); ++i)
                (*m_fwByText)[codeLineForm(fwExpectedText(m_key[fw[i]]))].push_back(i);
        }
        return *m_fwByText;
    }

    Grader m_grader;
    std::string m_folder;
    const std::vector<std::string>& m_key;
    KeyIndex m_index;
    std::unordered_map<std::size_t, std::optional<ItemCheck>> m_checks;
    std::unordered_map<std::string, std::unique_ptr<CandidateState>> m_candidates;
    std::size_t m_cachedBytes = 0;
    std::optional<std::unordered_map<std::string, std::vector<std::size_t>>> m_fwByText;
};

int grade(Grader grader, const char* answerFolder, const char* keyPath)
{
    // No folder named: there is nowhere to read from or to write the log.
    if (answerFolder == nullptr || keyPath == nullptr || *answerFolder == '\0')
        return 0;
    const FileRead keyFile = readRegularFile(keyPath);
    if (keyFile.status != FileRead::Status::Read)
        return 0;
    const std::vector<std::string> key = splitLines(keyFile.bytes);
    const std::string folder = normalisedFolder(answerFolder);
    KeyGrading grading(grader, folder, key);
    std::vector<std::string> log;
    std::size_t logBytes = 0;
    for (const LineRange item : grading.items()) {
        auto line = grading.gradeItem(item);
        if (!line)
            continue;
        logBytes += line->size() + 2;
        if (logBytes > kLogLimit)
            return 0;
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
