#pragma once

#include "archive/ZipReader.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace archive {

// What the end of a ZIP file says about the archive: the end record (and the
// ZIP64 one it points to), checked against the central directory it names,
// whose records it holds, and the archive comment.
struct ZipDirectoryEnd {
    enum class Kind {
        Unreadable,    // the file cannot be read
        NotZip,        // no end record
        Inconsistent,  // the end record and the central directory disagree
        Zip,
    };
    Kind kind = Kind::Unreadable;
    std::int64_t entries = 0;  // records in the central directory
    std::vector<zipreader::DirectoryRecord> records;  // in the directory's order
    std::uint64_t directoryOffset = 0;  // where the central directory starts
    QByteArray comment;        // as stored
};

// Opens the archive file without blocking: a pipe or device named as an
// archive must not hang or flood the reader. -1 unless it is a regular file.
int openArchiveFile(const QString& path);

// Reads the end of the ZIP file open at fd. The central directory must end
// where the end record (or the ZIP64 end record) starts, every record must lie
// inside it, and their number must be the one the end record gives: an archive
// whose directory lost or gained records is damaged, however readable the
// records left are, and one with bytes between directory and end record would
// be read by libarchive at another place than here.
ZipDirectoryEnd readZipDirectoryEnd(int fd);

// The archive comment as text. The comment has no flag of its own: bytes
// that are valid UTF-8 are read as UTF-8 (what this installation's writer
// stores), any others as code page 936, the system's ANSI code page that
// Chinese Windows tools write.
QString zipCommentText(const QByteArray& comment);

}  // namespace archive
