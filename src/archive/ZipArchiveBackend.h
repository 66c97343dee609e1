#pragma once

#include "archive/ArchiveBackend.h"

#include <map>
#include <memory>

namespace archive {

// The five operations over password-protected ZIP files as common tools
// write them, read through ZipReader: AES (AE-1 and AE-2) and traditional
// encryption, names in code page 936 or, with the UTF-8 flag, in UTF-8. A
// wrong password fails the processing of the entry like damaged data (12).
// The end of the file is checked first (ZipDirectoryEnd), so a central
// directory that disagrees with itself fails the open.
// Entries are only ever written as plain files and folders: link entries
// are written as files holding their stored text, and an existing link at
// the destination name is never opened through.
class ZipArchiveBackend final : public ArchiveBackend {
public:
    ZipArchiveBackend();
    ~ZipArchiveBackend() override;
    ZipArchiveBackend(const ZipArchiveBackend&) = delete;
    ZipArchiveBackend& operator=(const ZipArchiveBackend&) = delete;

    ArchiveHandle openArchive(OpenArchiveData& data) override;
    void setPassword(ArchiveHandle handle, const QString& password) override;
    int readHeader(ArchiveHandle handle, HeaderData& header) override;
    int processFile(ArchiveHandle handle, int operation, const QString& destPath,
                    const QString& destName) override;
    int closeArchive(ArchiveHandle handle) override;

private:
    struct Archive;
    Archive* find(ArchiveHandle handle) const;
    int extractCurrent(Archive& archive, const QString& target);

    std::map<ArchiveHandle, std::unique_ptr<Archive>> m_open;
    ArchiveHandle m_nextHandle = 1;
};

}  // namespace archive
