#pragma once

#include "platform/Result.h"

#include <QString>
#include <optional>
#include <vector>

namespace platform {
class AppPaths;
}

namespace errorbook {

// One readable graded paper and the file it was read from.
struct SavedPaper {
    QString path;  // the real path of the file
    QString title;
    QString header;
    QString body;
};

// The reading pass over the saved graded papers in the program folder's
// "Save\": files whose names end in "_sav.dat" (letter case respected), each
// read whole and decoded from code page 936; a file the format cannot read is
// passed over. Every call reads the files anew.
class GradedPaperFolder {
public:
    explicit GradedPaperFolder(const platform::AppPaths& paths);

    // The real path of the folder, however its name is spelled on disk.
    QString folder() const;
    // Every readable paper by file name, letter case ignored; none when the
    // folder does not exist.
    std::vector<SavedPaper> list() const;
    // The paper in that file, read anew; nothing when it is gone or unreadable.
    std::optional<SavedPaper> read(const QString& path) const;
    // Deletes exactly that file.
    platform::Status remove(const QString& path) const;

private:
    const platform::AppPaths& m_paths;
};

}  // namespace errorbook
