#pragma once

#include "platform/Reason.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>

namespace platform {

enum class NameCase {
    // Each component may differ in case from the name on disk when the exact
    // name does not exist, as on Windows (`Save` and `save`, `Image` and `image`).
    Insensitive,
    // Only the names as written; for the readers that compare with case respected.
    Exact,
};

// Turns a path written as the programs name it, with backslashes or slashes,
// into a real path: separators become '/', "." is dropped, ".." goes up a
// level, and (NameCase::Insensitive) each component is matched without
// regard to case when the exact name is absent; an unmatched component and
// those after it stay as written. A relative path is taken from the current
// folder. A trailing separator is kept.
QString resolvePath(const QString& path, NameCase rule = NameCase::Insensitive);

// The program folder and the candidate root of one program.
class AppPaths {
public:
    // programDir: the folder of the program file. holvaRoot: the directory
    // that holds HOLVA (the `HolvaRoot` setting); empty means the home folder.
    explicit AppPaths(const QString& programDir, const QString& holvaRoot = {});

    // The program folder with exactly one trailing '/'.
    QString GetAppDir() const;
    // The program folder without a trailing '/', except "/" itself.
    QString bareAppDir() const { return m_dir; }

    // GetAppDir followed by a relative path such as "data\\Ziruvad.mdb", resolved.
    QString path(const QString& relative, NameCase rule = NameCase::Insensitive) const;

    // The whole content of the file whose path is bareAppDir() followed by
    // name (which begins with a backslash: "\\Data\\GenerCodeoper.dat"), one
    // byte per character, read by readWholeFile with that cap; empty when the
    // file is missing, unreadable or larger.
    QByteArray ReadAppFile(const QString& name, qint64 maxBytes) const;

    // What the programs call "<drive>:\\HOLVA\\": "<HolvaRoot>/HOLVA/".
    QString holvaDir() const;

private:
    QString m_dir;
    QString m_holvaRoot;
};

// The folder of the running executable, for the composition roots.
QString executableDir();

// The most bytes readWholeFile takes of each kind of file. Each lies far
// above what the programs and the installation write and far below what
// would fill the memory or keep a window busy: a larger file is no genuine one.
namespace filecap {
// The level, paper-count and tier files and Quillex's subject files: tens of bytes.
inline constexpr qint64 kDataFile = 4 << 10;
// Tarvo.conf, Quillex.conf and ToolPath.ini: a few settings and a path.
inline constexpr qint64 kSettings = 64 << 10;
// Profile files (sys.ini, sys1.ini, the registry stand-in): room for lists of
// ten thousand items with captions and tooltips of full length.
inline constexpr qint64 kProfile = 16 << 20;
// Graded papers in save\, as large as the written paper can make them: an
// answer box takes 32,767 characters, and one code page 936 lacks is written
// as "\u-NNNNN?", nine bytes, so a full box is 294,909 bytes with its line
// end. A paper has at most 20 fill-in items of one or two blanks: 40 full
// boxes are 11.8 MB. The rest of the paper is some 30 KB for the 55 items of
// the largest paper installed; the cap leaves 5 MB for it. Larger files are
// passed over: the replay reads and lays out all of what it takes. So is a
// file with far more characters of text than those 1.31 million and the
// rest: the replay's bound is 2 million.
inline constexpr qint64 kGradedPaper = 16 << 20;
// What the process list reads under /proc/<pid>: status, comm and cmdline,
// whose arguments the kernel holds to a few MiB.
inline constexpr qint64 kProcessInfo = 8 << 20;
}  // namespace filecap

// Reads a whole regular file of at most maxBytes bytes. The file is opened
// without blocking and its type checked on the open descriptor, so a FIFO or
// a device standing at the path (or at the end of a link there) is refused at
// once; it is read to its end rather than to the size it reports, so files
// that report 0 (those under /proc) are read too. Nothing when the file is
// missing, no regular file, unreadable or larger than maxBytes.
std::optional<QByteArray> readRegularFile(const QString& realPath, qint64 maxBytes);
// The same for the readers to whom a refused file and an empty one are alike:
// empty when readRegularFile gives nothing.
QByteArray readWholeFile(const QString& realPath, qint64 maxBytes);

// Writes data whole to a new file beside target (its name with a random
// ending), made with the mode (less the umask) and synced to the disk: 0 and
// the new file's name, or the errno of the step that failed, and then nothing
// is left behind. The step every writer here takes before its rename.
int writeTemporary(const QByteArray& target, const QByteArray& data, mode_t mode, QByteArray& temporary);

// Writes data whole to a temporary file beside path and renames it into place.
bool writeWholeFile(const QString& realPath, const QByteArray& data);
// The same; a failure's message is the path with the reason: "path（磁盘空间不足）".
Status saveWholeFile(const QString& realPath, const QByteArray& data);

enum class NewFileResult { Written, Exists, Failed };
// Writes data whole to a temporary file beside path and moves it into place
// only when no file of that name exists: an existing file is never replaced
// (Exists), and nothing is left behind when the write fails (Failed, with
// the reason in *reason when given).
NewFileResult writeNewFile(const QString& realPath, const QByteArray& data, Reason* reason = nullptr);

}  // namespace platform
