#pragma once

#include "platform/Reason.h"
#include "platform/Result.h"

#include <QByteArray>
#include <QString>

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
    // byte per character; empty when the file is missing or unreadable.
    QByteArray ReadAppFile(const QString& name) const;

    // What the programs call "<drive>:\\HOLVA\\": "<HolvaRoot>/HOLVA/".
    QString holvaDir() const;

private:
    QString m_dir;
    QString m_holvaRoot;
};

// The folder of the running executable, for the composition roots.
QString executableDir();

// Reads a whole file; empty when missing or unreadable.
QByteArray readWholeFile(const QString& realPath);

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
