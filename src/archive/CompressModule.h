#pragma once

#include "archive/ArchiveBackend.h"

#include <QString>
#include <functional>
#include <optional>

namespace platform {
class Dialogs;
class FolderWalk;
}  // namespace platform

namespace archive {

// What a program gives the archive routine: the extraction library, its
// dialogs, its archive password (a configuration setting), a way to read its
// KeepFilesMode at the moment of the call (Quillex passes none: always 0) and
// the folder walk that makes destination folders (none: an unconfined walk).
struct CompressSettings {
    ArchiveBackend& backend;
    platform::Dialogs& dialogs;
    QString password;
    std::function<int()> keepFilesMode;
    const platform::FolderWalk* folders = nullptr;
};

// Unpacks set archives; every failure shows its message captioned "Error"
// and ends the program.
class CompressModule {
public:
    explicit CompressModule(CompressSettings settings);

    // destination: an existing or missing folder, ending in "/"; a link at its
    // place is replaced by a real folder before anything is written. False,
    // after the refusal message, when the walk may not change the destination:
    // nothing is opened or written then.
    bool ExtractArchive(const QString& destination, const QString& archivePath);

    void ReportOpenError(int status, const QString& archivePath);
    void ReportProcessError(int status);
    [[noreturn]] void ShowArchiveError(const QString& text);

    // The message of each status; empty when the status has none.
    static QString openErrorText(int status, const QString& archivePath);
    static QString processErrorText(int status);

    // Where an entry goes below the destination: its path with "/" between
    // the names, "." and empty names left out (empty: the destination
    // itself), or nothing when the entry is absolute or climbs with "..".
    // The library makes the folders on the way by descriptor, so that no
    // link inside the destination is ever passed through.
    static std::optional<QString> entryPath(const QString& entryName);

    static constexpr int CommentBufferSize = 16384;

private:
    int keepFilesMode() const;

    CompressSettings m_settings;
};

}  // namespace archive
