#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace archive {

// One entry to store: its path inside the archive ("/"-separated; a name
// ending in "/" is a folder) and its bytes.
struct ArchiveEntry {
    QString name;
    QByteArray data;
};

struct WriteResult {
    bool ok = true;
    QString message;
};

// Writes a ZIP archive whose entries are encrypted with AES-256 under the
// password (stored plain when the password is empty), with an optional
// archive comment. Missing folders on the path are created; an existing
// file at path is replaced.
WriteResult writeArchive(const QString& path, const std::vector<ArchiveEntry>& entries,
                         const QString& password, const QString& comment = {});

}  // namespace archive
