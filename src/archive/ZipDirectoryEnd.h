#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace archive {

// What the end of a ZIP file says about the archive: the end record, checked
// against the central directory it points to, and the archive comment.
struct ZipDirectoryEnd {
    enum class Kind {
        Unreadable,    // the file cannot be opened or read
        NotZip,        // no end record
        Inconsistent,  // the end record and the central directory disagree
        Zip,
    };
    Kind kind = Kind::Unreadable;
    // Entries the central directory holds; -1 for ZIP64 archives, whose
    // counts live in a record of their own and are left to the reader.
    std::int64_t entries = -1;
    QByteArray comment;  // as stored
};

// Reads the end of the ZIP file at path. Every central-directory record must
// lie inside the directory the end record names, and their number must be the
// one it gives: an archive whose directory lost or gained records is damaged,
// however readable the records left are.
ZipDirectoryEnd readZipDirectoryEnd(const QString& path);

// The archive comment as text. The comment has no flag of its own: bytes
// that are valid UTF-8 are read as UTF-8 (what this installation's writer
// stores), any others as code page 936, the system's ANSI code page that
// Chinese Windows tools write.
QString zipCommentText(const QByteArray& comment);

}  // namespace archive
