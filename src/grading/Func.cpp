#include "grading/Func.h"

#include "grading/ByteText.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace grading {

namespace {

// Calls onMatch with every start of needle in haystack until it returns true
// (Knuth-Morris-Pratt: linear even when the needle occurs at every position).
template <typename OnMatch>
bool anyOccurrence(std::string_view haystack, std::string_view needle, OnMatch onMatch)
{
    const std::size_t m = needle.size();
    if (m == 0 || m > haystack.size())
        return false;
    std::vector<std::size_t> border(m, 0);
    for (std::size_t i = 1, k = 0; i < m; ++i) {
        while (k > 0 && needle[i] != needle[k])
            k = border[k - 1];
        if (needle[i] == needle[k])
            ++k;
        border[i] = k;
    }
    for (std::size_t i = 0, k = 0; i < haystack.size(); ++i) {
        while (k > 0 && haystack[i] != needle[k])
            k = border[k - 1];
        if (haystack[i] == needle[k])
            ++k;
        if (k == m) {
            if (onMatch(i + 1 - m))
                return true;
            k = border[k - 1];
        }
    }
    return false;
}

std::string strippedAndTrimmed(std::string_view line)
{
    return std::string(trimmed(StripSpaces(line)));
}

}  // namespace

const std::string& Candidate::bytes()
{
    if (!m_bytes) {
        m_bytes = readWholeFile(m_path);
        if (!m_bytes)
            throw CandidateUnreadable(m_path);
    }
    return *m_bytes;
}

const std::vector<std::string>& Candidate::lines()
{
    if (!m_lines)
        m_lines = splitLines(bytes());
    return *m_lines;
}

const std::string& Candidate::snippetText()
{
    if (!m_snippetText) {
        std::string text;
        for (const auto& line : lines())
            text += trimmed(StripSpaces(line));
        m_snippetText = std::move(text);
    }
    return *m_snippetText;
}

const std::string& Candidate::vbText()
{
    if (!m_vbText) {
        std::string joined;
        for (const auto& line : lines())
            joined += line;
        std::string text = StripSpaces(joined);
        upperCaseInPlace(text);
        m_vbText = std::move(text);
    }
    return *m_vbText;
}

void Candidate::buildVbRuns()
{
    if (m_vbRunsBuilt)
        return;
    const std::string& text = vbText();
    const std::size_t n = text.size();
    constexpr std::uint32_t cap = std::numeric_limits<std::uint32_t>::max();
    m_vbRunBefore.assign(n + 1, 0);
    m_vbRunAfter.assign(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (isTrimmed(text[i]))
            m_vbRunBefore[i + 1] = std::min<std::uint64_t>(cap, std::uint64_t{m_vbRunBefore[i]} + 1);
    }
    for (std::size_t i = n; i-- > 0;) {
        if (isTrimmed(text[i]))
            m_vbRunAfter[i] = std::min<std::uint64_t>(cap, std::uint64_t{m_vbRunAfter[i + 1]} + 1);
    }
    m_vbLongestRun = *std::max_element(m_vbRunBefore.begin(), m_vbRunBefore.end());
    m_vbRunsBuilt = true;
}

std::uint32_t Candidate::vbRunBefore(std::size_t i)
{
    buildVbRuns();
    return m_vbRunBefore[i];
}

std::uint32_t Candidate::vbRunAfter(std::size_t i)
{
    buildVbRuns();
    return m_vbRunAfter[i];
}

std::size_t Candidate::vbLongestRun()
{
    buildVbRuns();
    return m_vbLongestRun;
}

const std::string& Candidate::vfText()
{
    if (!m_vfText) {
        std::string text;
        text.reserve(bytes().size());
        for (const char c : bytes()) {
            if (c != '\0' && c != ' ' && c != '\r' && c != '\n')
                text.push_back(c);
        }
        upperCaseInPlace(text);
        m_vfText = std::move(text);
    }
    return *m_vfText;
}

bool containsRun(const std::string& haystack, const std::string& needle)
{
    if (needle.empty())
        return true;
    if (needle.size() > haystack.size())
        return false;
    const std::boyer_moore_searcher searcher(needle.begin(), needle.end());
    return std::search(haystack.begin(), haystack.end(), searcher) != haystack.end();
}

bool FindCode(Candidate& candidate, const std::vector<std::string>& alternative)
{
    const std::string& text = candidate.snippetText();
    std::string expected;
    for (const auto& line : alternative)
        expected += trimmed(StripSpaces(line));
    return containsRun(text, expected);
}

bool CheckCodeLine(Candidate& candidate, std::string_view expected, long long lineNumber)
{
    const auto& lines = candidate.lines();
    std::string_view line;
    if (lineNumber >= 0 && static_cast<unsigned long long>(lineNumber) < lines.size())
        line = lines[static_cast<std::size_t>(lineNumber)];
    return strippedAndTrimmed(line) == strippedAndTrimmed(expected);
}

// A run W of the candidate with trimmed(W) == trimmed(E) is the trimmed core of
// E preceded by x and followed by y trimmable characters, x + y being what
// trimming took off E. So look for the core and check the runs around it,
// which a plain substring search of E would miss ("\tABC" matches "ABC\t").
bool FindVbCode(Candidate& candidate, std::string_view expected)
{
    std::string full = StripSpaces(expected);
    upperCaseInPlace(full);
    const std::string& text = candidate.vbText();
    const std::size_t length = full.size();
    if (text.size() < length)
        return false;
    const std::string core(trimmed(full));
    const std::size_t around = length - core.size();
    if (core.empty())
        return around == 0 || candidate.vbLongestRun() >= around;
    if (around == 0)
        return containsRun(text, core);
    return anyOccurrence(text, core, [&](std::size_t at) {
        return std::uint64_t{candidate.vbRunBefore(at)} + candidate.vbRunAfter(at + core.size()) >= around;
    });
}

bool FindVfCode(Candidate& candidate, std::string_view expected)
{
    std::string filtered;
    for (const char c : expected) {
        if (c != '\0' && c != ' ' && c != '\r' && c != '\n')
            filtered.push_back(c);
    }
    upperCaseInPlace(filtered);
    return containsRun(candidate.vfText(), filtered);
}

bool FindEqualAlternative(Candidate& candidate, const std::vector<std::vector<std::string>>& alternatives)
{
    for (const auto& alternative : alternatives) {
        const auto& lines = candidate.lines();
        if (alternative.size() != lines.size())
            return false;
        if (alternative == lines)
            return true;
    }
    return false;
}

// Any run of digits is a number; one too large to hold stays past the end of
// every file, so it is held at a bound no file reaches.
long long lineNumberOf(std::string_view field)
{
    constexpr long long bound = std::numeric_limits<long long>::max() / 10;
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    const std::string_view digits = field.substr(i);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    long long value = 0;
    for (const char c : digits)
        value = value >= bound ? bound : value * 10 + (c - '0');
    return negative ? -value : value;
}

std::string fwExpectedText(std::string_view fwLine)
{
    const std::string_view text = trimmed(fwLine);
    return std::string(text.substr(std::min<std::size_t>(3, text.size())));
}

}  // namespace grading

