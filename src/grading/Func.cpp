#include "grading/Func.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace grading {

namespace {

// The Knuth-Morris-Pratt failure function of the needle.
std::vector<std::size_t> borders(std::string_view needle)
{
    std::vector<std::size_t> border(needle.size(), 0);
    for (std::size_t i = 1, k = 0; i < needle.size(); ++i) {
        while (k > 0 && needle[i] != needle[k])
            k = border[k - 1];
        if (needle[i] == needle[k])
            ++k;
        border[i] = k;
    }
    return border;
}

// Calls accept with the starts of needle in haystack, in order, until it
// returns true. memmem jumps to each start; after a start that accept refuses,
// the search goes on by Knuth-Morris-Pratt from the end of that start, so
// starts that crowd together cost no rescanning, and it hands back to memmem
// once no partial match is open and a needle's length has gone by since the
// last start (memmem's set-up then costs no more than the text it skips).
template <typename Accept>
bool anyOccurrence(std::string_view haystack, std::string_view needle, Accept accept)
{
    const std::size_t n = haystack.size();
    const std::size_t m = needle.size();
    if (m == 0 || m > n)
        return false;
    std::vector<std::size_t> border;
    std::size_t from = 0;
    while (from + m <= n) {
        const void* hit = ::memmem(haystack.data() + from, n - from, needle.data(), m);
        if (hit == nullptr)
            return false;
        std::size_t last = static_cast<std::size_t>(static_cast<const char*>(hit) - haystack.data());
        if (accept(last))
            return true;
        if (border.empty())
            border = borders(needle);
        std::size_t k = border[m - 1];
        std::size_t i = last + m;
        for (; i < n; ++i) {
            if (k == 0 && i >= last + 2 * m)
                break;
            while (k > 0 && haystack[i] != needle[k])
                k = border[k - 1];
            if (haystack[i] == needle[k])
                ++k;
            if (k == m) {
                last = i + 1 - m;
                if (accept(last))
                    return true;
                k = border[k - 1];
            }
        }
        from = i;
    }
    return false;
}

std::size_t trimmableRunBefore(std::string_view text, std::size_t at, std::size_t enough)
{
    std::size_t run = 0;
    while (run < enough && run < at && isTrimmed(text[at - run - 1]))
        ++run;
    return run;
}

std::size_t trimmableRunFrom(std::string_view text, std::size_t at, std::size_t enough)
{
    std::size_t run = 0;
    while (run < enough && at + run < text.size() && isTrimmed(text[at + run]))
        ++run;
    return run;
}

}  // namespace

Candidate::Candidate(std::string path) : m_path(std::move(path)), m_read(readRegularFile(m_path)) {}

const std::string& Candidate::bytes()
{
    if (m_read.status != FileRead::Status::Read)
        throw CandidateUnreadable(m_path);
    return m_read.bytes;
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

std::size_t Candidate::vbLongestRun()
{
    if (!m_vbLongestRun) {
        std::size_t longest = 0;
        std::size_t run = 0;
        for (const char c : vbText()) {
            run = isTrimmed(c) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        m_vbLongestRun = longest;
    }
    return *m_vbLongestRun;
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

bool containsRun(std::string_view haystack, std::string_view needle)
{
    if (needle.empty())
        return true;
    if (needle.size() > haystack.size())
        return false;
    return ::memmem(haystack.data(), haystack.size(), needle.data(), needle.size()) != nullptr;
}

bool FindCode(Candidate& candidate, std::span<const std::string> alternative)
{
    const std::string& text = candidate.snippetText();
    std::string expected;
    for (const auto& line : alternative)
        expected += trimmed(StripSpaces(line));
    return containsRun(text, expected);
}

std::string codeLineForm(std::string_view text)
{
    return std::string(trimmed(StripSpaces(text)));
}

std::string candidateCodeLine(Candidate& candidate, long long lineNumber)
{
    const auto& lines = candidate.lines();
    if (lineNumber >= 0 && static_cast<unsigned long long>(lineNumber) < lines.size())
        return codeLineForm(lines[static_cast<std::size_t>(lineNumber)]);
    return {};
}

bool CheckCodeLine(Candidate& candidate, std::string_view expected, long long lineNumber)
{
    return candidateCodeLine(candidate, lineNumber) == codeLineForm(expected);
}

// A run W of the candidate with trimmed(W) == trimmed(E) is the trimmed core of
// E preceded by x and followed by y trimmable characters, x + y being what
// trimming took off E. So look for the core and check the runs around it,
// which a plain substring search of E would miss ("\tABC" matches "ABC\t").
// The core begins and ends with a character that trimming keeps, so the runs
// looked at around different starts never overlap: the checks add up to at
// most the length of the text.
bool FindVbCode(Candidate& candidate, std::string_view expected)
{
    std::string full = StripSpaces(expected);
    upperCaseInPlace(full);
    const std::string& text = candidate.vbText();
    const std::size_t length = full.size();
    if (text.size() < length)
        return false;
    const std::string_view core = trimmed(full);
    const std::size_t around = length - core.size();
    if (core.empty())
        return around == 0 || candidate.vbLongestRun() >= around;
    if (around == 0)
        return containsRun(text, core);
    return anyOccurrence(text, core, [&](std::size_t at) {
        const std::size_t before = trimmableRunBefore(text, at, around);
        return before + trimmableRunFrom(text, at + core.size(), around - before) >= around;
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

std::optional<bool> CompareWholeFile(Candidate& candidate, std::span<const std::string> alternative)
{
    const auto& lines = candidate.lines();
    if (alternative.size() != lines.size())
        return false;
    if (std::equal(alternative.begin(), alternative.end(), lines.begin()))
        return true;
    return std::nullopt;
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
