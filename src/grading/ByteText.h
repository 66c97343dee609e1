#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Byte text as the grading libraries see it: code page 936 bytes, never
// converted; bytes of 128 and above are ordinary characters.
namespace grading {

// Characters that trimming removes: every code from 0 to 32.
inline bool isTrimmed(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

// Lines split at CR LF, a lone CR and a lone LF (LF CR is two breaks); a final
// break starts no further line, so an empty text has no lines.
std::vector<std::string> splitLines(std::string_view text);

std::string_view trimmed(std::string_view text);

// Removes every blank (code 32); tabs and other characters stay.
std::string StripSpaces(std::string_view text);

// ASCII a to z become A to Z; every other byte stays.
void upperCaseInPlace(std::string& text);

// True when the line, trimmed, cut to the marker's length and upper-cased,
// equals the marker ("#B", "#E", "CK", "#CDB", "#CDE", "FW").
bool beginsWithMarker(std::string_view line, std::string_view marker);

// True for a regular file (after following links); a folder, a device or a
// missing path is no file.
bool isExistingFile(const std::string& path);

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::string& path);

}  // namespace grading
