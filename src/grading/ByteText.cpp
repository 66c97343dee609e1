/*
 * Loads a regular file whole and supplies the byte-level steps that make its text comparable.
 * Bytes from readRegularFile can go to splitLines, and the lines on to trimming, blank removal and
 * marker tests. The functions share no state. trimmed returns a view into its argument, which must
 * outlive the result, while splitLines and StripSpaces return copies.
 */
#include "grading/ByteText.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace grading {

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        // CR LF is skipped as one break, so "a\r\n\nb" gives "a", an empty line and "b".
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string_view trimmed(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && isTrimmed(text[first]))
        ++first;
    // Stopping at first keeps the length from going below zero when everything is trimmable; the
    // result is then empty.
    std::size_t last = text.size();
    while (last > first && isTrimmed(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::string StripSpaces(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        if (c != ' ')
            result.push_back(c);
    }
    return result;
}

void upperCaseInPlace(std::string& text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
}

bool beginsWithMarker(std::string_view line, std::string_view marker)
{
    // Only the line's letters are raised, so the marker must be given in upper case. Text after it
    // is ignored: " #cdb x" matches "#CDB".
    const std::string_view head = trimmed(line).substr(0, marker.size());
    if (head.size() != marker.size())
        return false;
    for (std::size_t i = 0; i < head.size(); ++i) {
        char c = head[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != marker[i])
            return false;
    }
    return true;
}

FileRead readRegularFile(const std::string& path)
{
    FileRead result;
    int fd = -1;
    do {
        // Without O_NONBLOCK, opening a FIFO would wait for a writer.
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A regular file that may not be opened exists all the same; stat
        // never blocks, whatever stands at the path.
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            result.status = FileRead::Status::Unreadable;
        return result;
    }
    struct stat info {};
    // A folder opens without error, so this test turns it away, with the status still Missing.
    // Checking the descriptor rather than the path ensures that the file tested is the one read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return result;
    }
    // The size is just a reservation; the loop reads until end of file.
    if (info.st_size > 0)
        result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            result.bytes.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    if (!ok) {
        // Drops a partial read, so half a file never passes for content.
        result.bytes.clear();
        result.status = FileRead::Status::Unreadable;
        return result;
    }
    result.status = FileRead::Status::Read;
    return result;
}

}  // namespace grading
