#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace archive {
class CompressModule;
}
namespace platform {
class Dialogs;
class FolderWalk;
}  // namespace platform

namespace simulator {

class GerneralModule;

// The last-write time of each file directly in the candidate folder, in
// nanoseconds, as the unpack left them; what the done marks compare with.
using FileTimes = QHash<QString, qint64>;

// Why an unpack stopped; the caller words its message from it.
struct UnpackFailure {
    enum Step {
        Holva,          // HOLVA could not be made
        PrivateFolder,  // the private folder could not be made
        Archive,        // the archive routine reported it already
        TopFolder,      // the archive holds no top folder of that name
        OldFolder,      // the folder in the target's place could not be removed
        Move,           // the top folder could not be moved into place
    } step;
    QString path;    // the folder or file at fault
    QString reason;  // why, in words (ReasonText.h), when it is known
};

// Puts the top folder of an archive under HOLVA by a name of its own: the
// question archive as the candidate folder, the answer archive as 答案.
// The archive is unpacked into a fresh private folder (mode 0700) in HOLVA,
// so nothing left in HOLVA is merged in and the move into place is a rename;
// the old folder of that name goes first (a link standing in its place goes
// as a link); the private folder is removed afterwards, or at the next unpack
// when an archive error ended the program.
class TestDirectory {
public:
    TestDirectory(const platform::FolderWalk& walk, archive::CompressModule& compress,
                  platform::Dialogs& dialogs);

    // holvaDir: the candidate root; folderName: the name the top folder
    // takes, a plain name; topFolder: the archive's top folder, found without
    // regard to case. Nothing when the folder is in place; otherwise no
    // half-built folder is left.
    std::optional<UnpackFailure> unpack(const QString& holvaDir, const QString& folderName,
                                        const QString& archivePath, const QString& topFolder);

    // The candidate folder rebuilt from a question archive: the file times
    // after the unpack, or nothing after a message (a name from the ticket
    // that is not a plain name, no top folder, an old folder that cannot be
    // removed, a failed move).
    std::optional<FileTimes> prepare(const QString& holvaDir, const QString& folderName,
                                     const QString& archivePath, const QString& topFolder);

    // The private folders' names begin with this.
    static QString privatePrefix() { return QStringLiteral(".QyvUnpack-"); }

private:
    void removeLeftovers(const QString& holvaDir);
    void fail(const QString& text) const;

    const platform::FolderWalk& m_walk;
    archive::CompressModule& m_compress;
    platform::Dialogs& m_dialogs;
};

// The test window's preparation: the candidate folder of TicketNumber rebuilt
// from the question archive of PaperNumber of SubjectCode.
std::optional<FileTimes> PrepareTestDir(const GerneralModule& gm, TestDirectory& directory);

// The files directly in a folder (no subfolders, no links), in name order
// without regard to case.
QStringList candidateFiles(const platform::FolderWalk& walk, const QString& folder);
// The last-write time of a file in nanoseconds; nothing when it cannot be read.
std::optional<qint64> lastWriteTime(const QString& path);
// The last-write times of the files directly in a folder.
FileTimes folderFileTimes(const platform::FolderWalk& walk, const QString& folder);

// "（已做题）" for a file whose last-write time differs from the one the unpack
// left, or that was not there then; "（未做题）" otherwise, also for a file whose
// time cannot be read.
QString doneMark(const FileTimes& atUnpack, const QString& fileName, std::optional<qint64> lastWrite);
inline QString doneText()
{
    return QStringLiteral("（已做题）");
}
inline QString notDoneText()
{
    return QStringLiteral("（未做题）");
}

}  // namespace simulator
