#pragma once

#include "platform/FolderWalk.h"
#include "platform/Reason.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace simulator::graders {

// The whole content of a regular file, opened relative to dirFd (AT_FDCWD for
// a plain path) without waiting on a FIFO or device; nothing when it is
// missing, no regular file or unreadable. followLinks false refuses a link.
std::optional<std::string> readRegularFile(int dirFd, const char* path, bool followLinks,
                                           struct stat* info = nullptr);

// The candidate folder during one grader call, held open (no link at its own
// place), so every lookup, read and log write of the call happens in that one
// folder. Listing it and removing the log go through the platform's walk.
class CandidateFolder {
public:
    // A trailing "/" or "\" of the path is dropped.
    explicit CandidateFolder(std::string path);
    ~CandidateFolder();
    CandidateFolder(const CandidateFolder&) = delete;
    CandidateFolder& operator=(const CandidateFolder&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Why the folder could not be opened.
    platform::Reason openFailure() const { return m_openFailure; }

    // A candidate file's text. Its bytes are kept; the forms the checks need
    // are decoded from code page 936 on first use: the text with its blanks
    // trimmed at both ends (line-number mode), and the text without any blank
    // (search mode; lower-cased when asked).
    class Text {
    public:
        Text(std::string bytes, bool lowerCased) : m_bytes(std::move(bytes)), m_lowerCased(lowerCased) {}
        std::string_view trimmed();
        const std::string& withoutBlanks();

    private:
        std::string m_bytes;
        bool m_lowerCased;
        std::optional<std::string> m_decoded;
        std::optional<std::string> m_withoutBlanks;
    };

    // The name of the regular file (a link to one counts) directly in the
    // folder whose name, blanks trimmed and lower-cased, equals fileName
    // trimmed and lower-cased. The folder is listed afresh at every call.
    std::optional<std::string> findFile(std::string_view fileName) const;

    // The text of that file, kept for the call while the file's size and
    // modification time stay; nothing when it cannot be read. The blank-free
    // form is lower-cased when searchLowerCased is set.
    Text* text(const std::string& name, bool searchLowerCased);

    // One write at the end of gradix.log, created when missing; never through
    // a link, and only into a regular file. On a failure, `why` says why.
    bool appendLog(std::string_view bytes, platform::Reason& why) const;
    // Removes gradix.log (a link itself, never its target); true when none is
    // left, else `why` (when given) says why.
    bool removeLog(platform::Reason* why = nullptr) const;
    std::optional<std::string> readLog() const;

private:
    struct Identity {
        dev_t device;
        ino_t inode;
        off_t size;
        struct timespec modified;
        bool operator==(const Identity& other) const;
    };
    struct Cached {
        Identity identity;
        Text text;
    };

    platform::FolderWalk m_walk;
    platform::FolderWalk::Folder m_folder;
    int m_fd = -1;  // for reading the files and appending to the log
    platform::Reason m_openFailure = platform::Reason::Unknown;
    std::map<std::string, Cached> m_texts;
};

}  // namespace simulator::graders
