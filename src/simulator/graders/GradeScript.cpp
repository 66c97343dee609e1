#include "simulator/graders/GradeScript.h"

#include "platform/CodePage936.h"
#include "simulator/graders/CandidateFolder.h"
#include "simulator/graders/GraderText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace simulator::graders {

namespace {

constexpr int lastSlot = 100;
constexpr std::string_view headerStart = "Symbol|";
// "文件不存在" in code page 936.
constexpr std::string_view missingSuffix = "\xCE\xC4\xBC\xFE\xB2\xBB\xB4\xE6\xD4\xDA";

// The rule broken, as the developer tools print it.
std::string faultReason(ScriptFault fault)
{
    switch (fault) {
    case ScriptFault::NoBarAfterFileName:
        return "check header without \"|\" after the file name";
    case ScriptFault::NoBarAfterScore:
        return "check header without \"|\" after the score";
    case ScriptFault::ScoreNotWhole:
        return "score is no whole number from -32768 to 32767";
    case ScriptFault::LineNumberNotWhole:
        return "line number is no whole number from -32768 to 32767";
    case ScriptFault::TooManyPatterns:
        return "more than 100 patterns in one check";
    case ScriptFault::None:
        break;
    }
    return {};
}

GradeResult badScript(int line, ScriptFault fault)
{
    return {GradeFailure::BadScript, line, faultReason(fault), fault, std::nullopt};
}

std::size_t findFrom(std::string_view text, std::size_t from, std::string_view pattern)
{
    // glibc's memmem is linear in the worst case (Two-Way beyond 256 bytes).
    // The texts are UTF-8, so a byte match always starts and ends on
    // character boundaries.
    const void* at = ::memmem(text.data() + from, text.size() - from, pattern.data(), pattern.size());
    return at == nullptr ? std::string_view::npos
                         : static_cast<std::size_t>(static_cast<const char*>(at) - text.data());
}

struct CountPattern {
    std::string_view text;
    std::int64_t count;
};

// A pattern is a count pattern only when its first "~" at or after its second
// character is followed by digits with an optional sign and nothing else.
// Otherwise ("x=~y;", "a~", "a~1b") it is a plain pattern searched with its
// "~": reading "~y;" as a count of 0 would pass the check unsearched.
std::optional<CountPattern> asCountPattern(std::string_view pattern)
{
    if (pattern.empty())
        return std::nullopt;
    const std::size_t tilde = pattern.find('~', skipCharacters(pattern, 0, 1));
    if (tilde == std::string_view::npos)
        return std::nullopt;
    const auto count = signedDigits(pattern.substr(tilde + 1));
    if (!count)
        return std::nullopt;
    return CountPattern{pattern.substr(0, tilde), *count};
}

// Line `number` (from 1) of the text. A CR ends a line and the character
// after it is skipped whatever it is; an LF that is not that skipped character
// ends a line too (files saved on Linux). The last line runs to the end of the
// text; a line end at the very end starts no further line, and a line beyond
// the last is nothing.
std::optional<std::string_view> lineOf(std::string_view text, int number)
{
    std::size_t start = 0;
    for (int line = 1; line < number; ++line) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            return std::nullopt;
        start = text[end] == '\r' ? skipCharacters(text, end + 1, 1) : end + 1;
    }
    if (start >= text.size())
        return std::nullopt;
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    return text.substr(start, end - start);
}

// Lines end at CR LF, a lone CR or a lone LF; a line end at the very end
// starts no further line.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}
    bool next(std::string_view& line)
    {
        if (m_at >= m_text.size())
            return false;
        const std::size_t end = std::min(m_text.find_first_of("\r\n", m_at), m_text.size());
        line = m_text.substr(m_at, end - m_at);
        m_at = end + 1;
        if (end + 1 < m_text.size() && m_text[end] == '\r' && m_text[end + 1] == '\n')
            ++m_at;
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

class ScriptRun {
public:
    ScriptRun(const GraderRules& rules, CandidateFolder& folder, GraderState& state)
        : m_rules(rules), m_folder(folder), m_state(state)
    {
    }

    GradeResult run(std::string_view script)
    {
        LineReader reader(script);
        std::string_view rawLine;
        int lineNumber = 0;
        while (reader.next(rawLine)) {
            ++lineNumber;
            // Lines are classified by their trimmed text, case-sensitively:
            // "symbol|...", "Symbol |...", an empty line and a tab-indented
            // "#FAS" are all pattern lines.
            const std::string_view line = trimBlanks(rawLine);
            if (m_skipToLog) {
                // A passed check waits for its "#C"; headers and "#FAS" included, all else is ignored.
                if (line == "#C" && !logCheck())
                    return logFailure(lineNumber);
                continue;
            }
            if (line.starts_with(headerStart)) {
                if (const auto fault = readHeader(line))
                    return badScript(lineNumber, *fault);
            } else if (line == "#FAS") {
                // Only "#FAS" resets the slots.
                m_nextSlot = 1;
            } else if (line.empty() || line.front() != '#') {
                // Slots end at 100: a 101st pattern stops the script, like a bad header.
                if (m_nextSlot > lastSlot)
                    return badScript(lineNumber, ScriptFault::TooManyPatterns);
                std::string& slot = m_buffer[static_cast<std::size_t>(m_nextSlot++)];
                slot = line;
                if (m_rules.lowerCase)
                    lowerCase(slot);
            } else if (line == "#FAC") {
                runCheck();
            } else if (line == "#C") {
                if (!logCheck())
                    return logFailure(lineNumber);
            }
        }
        return {};
    }

private:
    GradeResult logFailure(int lineNumber) const
    {
        return {GradeFailure::LogUnwritable, lineNumber, "gradix.log cannot be written", ScriptFault::None,
                m_logFailure};
    }

    // A bad header (a "|" missing, a score or line number that, blanks around
    // it aside, is no 16-bit whole number) stops the script at its line: what
    // was logged stays, the header fields stay as they were, and the reason is
    // returned. Only the ASCII "|" separates; a full-width one is text.
    std::optional<ScriptFault> readHeader(std::string_view header)
    {
        const std::size_t fileEnd = header.find('|', headerStart.size());
        if (fileEnd == std::string_view::npos)
            return ScriptFault::NoBarAfterFileName;
        // The file field is lower-cased but not trimmed: the missing-file
        // message shows it so; the folder lookup trims it.
        std::string fileName(header.substr(headerStart.size(), fileEnd - headerStart.size()));
        lowerCase(fileName);
        const std::string_view rest = trimBlanks(header.substr(fileEnd + 1));
        const std::size_t scoreEnd = rest.find('|');
        if (scoreEnd == std::string_view::npos)
            return ScriptFault::NoBarAfterScore;
        const auto score = wholeNumber16(rest.substr(0, scoreEnd));
        if (!score)
            return ScriptFault::ScoreNotWhole;
        // The message is taken untrimmed; only its line was trimmed.
        std::string_view message = rest.substr(scoreEnd + 1);
        std::optional<std::int16_t> lineNo;
        if (m_rules.lineNumberField) {
            lineNo = -1;
            if (const std::size_t messageEnd = message.find('|'); messageEnd != std::string_view::npos) {
                lineNo = wholeNumber16(message.substr(messageEnd + 1));
                if (!lineNo)
                    return ScriptFault::LineNumberNotWhole;
                message = message.substr(0, messageEnd);
            }
        }
        // GradeWL, GradeSJ and GradeXX take the message as GradeVF does, to
        // the end of the line: a failed check then tells the candidate why.
        m_state.GradeFileName = std::move(fileName);
        m_state.GradeScore = *score;
        m_state.GradeMessage = message;
        if (lineNo)
            m_state.GradeLineNo = *lineNo;
        return std::nullopt;
    }

    void runCheck()
    {
        m_checkPassed = false;
        m_fileFound = false;
        const std::size_t patternCount = m_nextSlot > 1 ? static_cast<std::size_t>(m_nextSlot - 1) : 0;
        const std::span<std::string> patterns(m_buffer.data() + 1, patternCount);
        bool passed = false;
        if (const auto name = m_folder.findFile(m_state.GradeFileName)) {
            m_fileFound = true;
            // No pattern, or an empty slot 1: a presence check; the file is not read.
            if (patterns.empty() || patterns.front().empty())
                passed = true;
            else if (CandidateFolder::Text* text = m_folder.text(*name, m_rules.lowerCase))
                passed = matches(*text, patterns);
            // A file that cannot be read fails the check with its message.
        }
        if (passed) {
            m_checkPassed = true;
            m_skipToLog = true;
        }
        for (std::string& slot : patterns)
            slot.clear();
    }

    bool matches(CandidateFolder::Text& text, std::span<const std::string> patterns) const
    {
        if (m_rules.lineNumberField && m_state.GradeLineNo != -1)
            return lineMatches(text.trimmed(), withoutBlanks(patterns.front()));
        std::vector<std::string> searched;
        searched.reserve(patterns.size());
        for (const std::string& pattern : patterns)
            searched.push_back(withoutBlanks(pattern));
        return m_rules.searchAnywhere ? foundAnywhere(text.withoutBlanks(), searched)
                                      : foundInOrder(text.withoutBlanks(), searched);
    }

    bool lineMatches(std::string_view text, std::string_view pattern) const
    {
        std::string_view line = text;
        if (m_state.GradeLineNo > 0) {
            const auto numbered = lineOf(text, m_state.GradeLineNo);
            if (!numbered)
                return false;
            line = *numbered;
        }
        const std::string candidate = withoutBlanks(line);
        // Pattern 1 may carry one character in front ("~" before a line that begins with "#").
        if (candidate == pattern || candidate == dropCharacters(pattern, 1))
            return true;
        for (int drop = 1; drop <= m_rules.extraLeadingCharacters; ++drop) {
            if (dropCharacters(candidate, static_cast<std::uint64_t>(drop)) == pattern)
                return true;
        }
        return false;
    }

    // GradeVB: every pattern somewhere in the whole text, "~" an ordinary
    // character. Both sides are lower-cased by one table, so the comparison
    // folds case and nothing else (no width), alike in every locale.
    static bool foundAnywhere(std::string_view text, const std::vector<std::string>& patterns)
    {
        for (const std::string& pattern : patterns) {
            if (pattern.empty() ? text.empty() : findFrom(text, 0, pattern) == std::string_view::npos)
                return false;
        }
        return true;
    }

    // The others: the patterns in order through the text; the text is an
    // offset into the candidate's, never a copy, and has no length cap.
    static bool foundInOrder(std::string_view text, const std::vector<std::string>& patterns)
    {
        std::size_t at = 0;
        bool lastWasCount = false;
        for (const std::string& pattern : patterns) {
            const auto counted = asCountPattern(pattern);
            lastWasCount = counted.has_value();
            if (!counted) {
                if (pattern.empty()) {
                    if (at >= text.size())
                        return false;
                    continue;
                }
                at = findFrom(text, at, pattern);
                if (at == std::string_view::npos)
                    return false;
                continue;
            }
            if (counted->count <= 0)
                return true;
            for (std::int64_t search = 1;; ++search) {
                const std::size_t found = findFrom(text, at, counted->text);
                if (found == std::string_view::npos) {
                    // Every search left misses too, each dropping the text's
                    // first length-of-P - 1 characters: all of them in one step.
                    const auto misses = static_cast<std::uint64_t>(counted->count - search + 1);
                    const std::uint64_t perMiss = characterCount(counted->text) - 1;
                    if (perMiss > 0) {
                        const std::uint64_t drop =
                            misses > std::numeric_limits<std::uint64_t>::max() / perMiss
                                ? std::numeric_limits<std::uint64_t>::max()
                                : misses * perMiss;
                        at = skipCharacters(text, at, drop);
                    }
                    break;
                }
                at = found + counted->text.size();
                if (search == counted->count)
                    return true;
            }
        }
        return !lastWasCount;
    }

    bool logCheck()
    {
        std::string line;
        if (m_checkPassed) {
            line = std::to_string(m_state.GradeScore);
        } else if (m_fileFound) {
            line = '"' + platform::cp936::fromCharacters(m_state.GradeMessage) + '"';
            m_fileFound = false;
        } else {
            line = '"' + platform::cp936::fromCharacters(m_state.GradeFileName) + std::string(missingSuffix)
                   + '"';
        }
        line += "\r\n";
        if (!m_folder.appendLog(line, m_logFailure))
            return false;
        m_state.GradeLogWritten = -1;
        m_skipToLog = false;
        return true;
    }

    const GraderRules& m_rules;
    CandidateFolder& m_folder;
    GraderState& m_state;
    std::array<std::string, lastSlot + 1> m_buffer;
    int m_nextSlot = 0;
    bool m_checkPassed = false;
    bool m_fileFound = false;
    bool m_skipToLog = false;
    platform::Reason m_logFailure = platform::Reason::Unknown;
};

}  // namespace

GradeResult RunGradeScript(const GraderRules& rules, const std::string& candidateFolder,
                           const std::string& scriptPath, GraderState& state, bool removeLogFirst) noexcept
{
    try {
        CandidateFolder folder(candidateFolder);
        state.GradeLogWritten = 0;
        if (!folder.isOpen())
            return {GradeFailure::FolderUnreadable, 0, "the candidate folder cannot be opened",
                    ScriptFault::None, folder.openFailure()};
        platform::Reason notRemoved = platform::Reason::Unknown;
        if (removeLogFirst && !folder.removeLog(&notRemoved))
            return {GradeFailure::LogUnwritable, 0, "gradix.log cannot be removed", ScriptFault::None,
                    notRemoved};
        const auto script = readRegularFile(AT_FDCWD, scriptPath.c_str(), true);
        if (!script)
            return {GradeFailure::ScriptUnreadable, 0, "the script cannot be read"};
        // Script and candidate files are decoded from code page 936 before
        // anything is looked for in them: a trail byte can be "|", "~" or a capital.
        ScriptRun run(rules, folder, state);
        return run.run(platform::cp936::toCharacters(*script));
    } catch (const std::exception&) {
        // Only allocation can fail here: a script or file too large to hold.
        return {GradeFailure::NoMemory, 0, "not enough memory"};
    }
}

}  // namespace simulator::graders
