#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace grading {

// A candidate file that exists but cannot be read: the call ends without a log.
class CandidateUnreadable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One candidate file and the forms the matching rules compare against. The file
// is read at the first use and each form is built once, so trying many
// alternatives costs one read instead of one per alternative.
class Candidate {
public:
    explicit Candidate(std::string path) : m_path(std::move(path)) {}

    const std::string& path() const { return m_path; }
    const std::string& bytes();
    const std::vector<std::string>& lines();
    // Each line with its blanks removed, then trimmed, all joined.
    const std::string& snippetText();
    // All lines joined, blanks removed, upper-cased.
    const std::string& vbText();
    // Length of the run of trimmable characters ending right before position i
    // of vbText(), and of the run starting at i.
    std::uint32_t vbRunBefore(std::size_t i);
    std::uint32_t vbRunAfter(std::size_t i);
    std::size_t vbLongestRun();
    // The file's bytes without NUL, blank, CR and LF, upper-cased.
    const std::string& vfText();

private:
    void buildVbRuns();

    std::string m_path;
    std::optional<std::string> m_bytes;
    std::optional<std::vector<std::string>> m_lines;
    std::optional<std::string> m_snippetText;
    std::optional<std::string> m_vbText;
    std::vector<std::uint32_t> m_vbRunBefore;
    std::vector<std::uint32_t> m_vbRunAfter;
    std::size_t m_vbLongestRun = 0;
    bool m_vbRunsBuilt = false;
    std::optional<std::string> m_vfText;
};

// Snippet mode of C2_Gradix: the alternative's lines, blanks removed and trimmed,
// joined, occur as one run in the candidate's text built the same way.
bool FindCode(Candidate& candidate, const std::vector<std::string>& alternative);

// Line mode of C2_Gradix: the candidate line lineNumber (from 0; outside the
// file an empty line) equals the expected text, both with blanks removed and trimmed.
bool CheckCodeLine(Candidate& candidate, std::string_view expected, long long lineNumber);

// VB_Gradix: some run of the candidate text as long as the expected text equals
// it once both are trimmed (blanks removed, upper-cased beforehand).
bool FindVbCode(Candidate& candidate, std::string_view expected);

// VF_Gradix: the filtered expected text occurs in the filtered file bytes,
// without regard to ASCII letter case.
bool FindVfCode(Candidate& candidate, std::string_view expected);

// C3_Gradix: true when an alternative equals the file line for line; the search
// stops at the first alternative whose line count differs from the file's.
bool FindEqualAlternative(Candidate& candidate,
                          const std::vector<std::vector<std::string>>& alternatives);

// The line number field of a line-mode check line: optional blanks, an optional
// sign and decimal digits to the end; anything else is 0.
long long lineNumberOf(std::string_view field);

// The expected text of an FW line: trimmed, without its first three characters.
std::string fwExpectedText(std::string_view fwLine);

// Whether needle occurs in haystack (std::boyer_moore_searcher).
bool containsRun(const std::string& haystack, const std::string& needle);

}  // namespace grading
