#pragma once

#include <QString>
#include <QStringList>

namespace onmachine {

// The file operations that empty a candidate folder. Symbolic links are
// never entered: they count as files, and removing one removes the link.
// Tests derive from it to make an operation fail.
class ExamFolderFs {
public:
    struct Listing {
        QStringList folders;  // real subfolders, full paths
        QStringList files;    // everything else, links included, full paths
    };

    virtual ~ExamFolderFs() = default;
    virtual Listing list(const QString& folder);
    // Clears what stands for the read-only attribute (the owner's write bit).
    virtual bool setNormalAttributes(const QString& path);
    virtual bool removeFile(const QString& path);
    // Removes a folder with everything in it, following no link.
    virtual bool removeFolderTree(const QString& folder);
};

}  // namespace onmachine
