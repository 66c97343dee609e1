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

// What reading a key or candidate file by its path found.
struct FileRead {
    enum class Status { Missing, Unreadable, Read };
    Status status = Status::Missing;
    std::string bytes;  // the whole file when Read
};

// The one way the libraries read a file. It opens without blocking and takes
// only a regular file (after following links): a FIFO, a device, a socket or a
// folder counts as Missing, like a path with nothing there, so no reader can
// hold a call up or feed it without end. A regular file that cannot be opened
// or read is Unreadable.
FileRead readRegularFile(const std::string& path);

}  // namespace grading
