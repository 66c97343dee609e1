#pragma once

#include "grading/ByteText.h"

#include <optional>
#include <span>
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
// is opened once, when the candidate is made; each form is built at its first
// use, so trying many alternatives costs one read instead of one per alternative.
class Candidate {
public:
    explicit Candidate(std::string path);

    const std::string& path() const { return m_path; }
    // Nothing, or no regular file, stands at the path.
    bool missing() const { return m_read.status == FileRead::Status::Missing; }
    // The file's bytes; throws CandidateUnreadable for a file that cannot be read.
    const std::string& bytes();
    const std::vector<std::string>& lines();
    // Each line with its blanks removed, then trimmed, all joined.
    const std::string& snippetText();
    // All lines joined, blanks removed, upper-cased.
    const std::string& vbText();
    // The longest run of trimmable characters in vbText().
    std::size_t vbLongestRun();
    // The file's bytes without NUL, blank, CR and LF, upper-cased.
    const std::string& vfText();

private:
    std::string m_path;
    FileRead m_read;
    std::optional<std::vector<std::string>> m_lines;
    std::optional<std::string> m_snippetText;
    std::optional<std::string> m_vbText;
    std::optional<std::size_t> m_vbLongestRun;
    std::optional<std::string> m_vfText;
};

// Snippet mode of C2_Gradix: the alternative's lines, blanks removed and trimmed,
// joined, occur as one run in the candidate's text built the same way.
bool FindCode(Candidate& candidate, std::span<const std::string> alternative);

// Line mode of C2_Gradix: the candidate line lineNumber (from 0; outside the
// file an empty line) equals the expected text, both with blanks removed and trimmed.
bool CheckCodeLine(Candidate& candidate, std::string_view expected, long long lineNumber);
// The two sides of that comparison: a text with blanks removed and trimmed,
// and the candidate line so made.
std::string codeLineForm(std::string_view text);
std::string candidateCodeLine(Candidate& candidate, long long lineNumber);

// VB_Gradix: some run of the candidate text as long as the expected text equals
// it once both are trimmed (blanks removed, upper-cased beforehand).
bool FindVbCode(Candidate& candidate, std::string_view expected);

// VF_Gradix: the filtered expected text occurs in the filtered file bytes,
// without regard to ASCII letter case.
bool FindVfCode(Candidate& candidate, std::string_view expected);

// C3_Gradix for one alternative: true when it equals the file line for line,
// false when its line count differs from the file's (which ends the search),
// nothing when it has the file's line count but another line differs.
std::optional<bool> CompareWholeFile(Candidate& candidate, std::span<const std::string> alternative);

// The line number field of a line-mode check line: optional blanks, an optional
// sign and decimal digits to the end; anything else is 0.
long long lineNumberOf(std::string_view field);

// The expected text of an FW line: trimmed, without its first three characters.
std::string fwExpectedText(std::string_view fwLine);

// Whether needle occurs in haystack (glibc memmem: linear in the worst case).
bool containsRun(std::string_view haystack, std::string_view needle);

}  // namespace grading
