#pragma once

#include "archive/ArchiveBackend.h"

#include <map>
#include <memory>

namespace archive {

// The five operations over password-protected (AES-256) ZIP files.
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
