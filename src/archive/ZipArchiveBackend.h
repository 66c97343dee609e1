#pragma once

#include "archive/ArchiveBackend.h"
#include "platform/FolderWalk.h"

#include <functional>
#include <map>
#include <memory>

namespace archive {

// The five operations over password-protected ZIP files as common tools
// write them, read through ZipReader: AES (AE-1 and AE-2) and traditional
// encryption, names as ZipReader decodes them. A wrong password fails the
// processing of the entry like damaged data (12); a method that cannot be
// unpacked is an unknown format (14), told from the entry's headers.
// The archive is opened once, without blocking, and read from that
// descriptor to its close: the end of the file is checked first
// (ZipDirectoryEnd), so a central directory that disagrees with itself fails
// the open, and a file put at the path afterwards is never read.
// Entries are only ever written as plain files and folders, by descriptor
// from the folder given: link entries are written as files holding their
// stored text, and an existing link at an entry's or a folder's place is
// never opened through.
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

    // Seam for tests: runs when the archive file has been checked, before its
    // entries are read.
    void setAfterCheck(std::function<void(const QString& path)> hook) { m_afterCheck = std::move(hook); }

private:
    struct Archive;
    Archive* find(ArchiveHandle handle) const;
    int extractCurrent(Archive& archive, const QString& base, const QString& relative);
    bool reachFolder(Archive& archive, const QString& base, const std::vector<std::string>& folders) const;

    std::map<ArchiveHandle, std::unique_ptr<Archive>> m_open;
    ArchiveHandle m_nextHandle = 1;
    platform::FolderWalk m_walk;
    std::function<void(const QString&)> m_afterCheck;
};

}  // namespace archive
