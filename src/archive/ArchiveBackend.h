#pragma once

#include <QString>
#include <cstdint>

namespace archive {

// Status values of the five operations, as the extraction library reports them.
namespace status {
inline constexpr int Success = 0;
inline constexpr int EndArchive = 10;
inline constexpr int NoMemory = 11;
inline constexpr int BadData = 12;
inline constexpr int BadArchive = 13;
inline constexpr int UnknownFormat = 14;
inline constexpr int OpenError = 15;
inline constexpr int CreateError = 16;
inline constexpr int CloseError = 17;
inline constexpr int ReadError = 18;
inline constexpr int WriteError = 19;
inline constexpr int SmallBuffer = 20;
}  // namespace status

inline constexpr int OpenForExtract = 1;
inline constexpr int OperationExtract = 2;

// The open request. Texts in this layer are UTF-8 (the comment buffer holds bytes).
struct OpenArchiveData {
    QString archiveName;
    int openMode = OpenForExtract;
    int openResult = 0;                // out
    char* commentBuffer = nullptr;
    unsigned commentBufferSize = 0;
    unsigned commentSize = 0;          // out: bytes copied, NUL included
    unsigned commentState = 0;         // out: 1 comment copied, 20 buffer too small, 0 none
};

// One entry header; the record is reused for every entry of a walk.
struct HeaderData {
    QString archiveName;
    QString fileName;  // the entry's path inside the archive
    std::uint64_t unpSize = 0;
};

// Handle of an open archive; 0 means the open failed.
using ArchiveHandle = std::intptr_t;

// The five operations of the extraction library.
class ArchiveBackend {
public:
    virtual ~ArchiveBackend() = default;
    // Fills openResult and the comment fields; returns 0 when the open failed.
    virtual ArchiveHandle openArchive(OpenArchiveData& data) = 0;
    virtual void setPassword(ArchiveHandle handle, const QString& password) = 0;
    // 0 while an entry follows (the header is filled); any other value ends the walk.
    // An entry whose header was read but not processed is skipped.
    virtual int readHeader(ArchiveHandle handle, HeaderData& header) = 0;
    // Operation 2 extracts the current entry and moves on: to destPath
    // followed by destName, a relative path whose folders are made and walked
    // below destPath without following any link (destPath itself must be a
    // real folder); or, with destPath empty, to the path destName, whose
    // missing folders are made. A method the library cannot unpack gives
    // UnknownFormat before anything is read or made.
    virtual int processFile(ArchiveHandle handle, int operation, const QString& destPath,
                            const QString& destName) = 0;
    virtual int closeArchive(ArchiveHandle handle) = 0;
};

}  // namespace archive
