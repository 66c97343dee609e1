#pragma once

// The byte-level pieces of the ZIP format that the end-of-file check
// (ZipDirectoryEnd) and the reader (ZipReader) both read: little-endian
// fields, record signatures, extra fields and positioned reads.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zipreader {

inline unsigned le16(const char* p)
{
    return unsigned(std::uint8_t(p[0])) | unsigned(std::uint8_t(p[1])) << 8;
}

inline std::uint32_t le32(const char* p)
{
    return std::uint32_t(le16(p)) | std::uint32_t(le16(p + 2)) << 16;
}

inline std::uint64_t le64(const char* p)
{
    return std::uint64_t(le32(p)) | std::uint64_t(le32(p + 4)) << 32;
}

// Whether a record starts at p: "PK" and its two signature bytes.
inline bool signature(const char* p, char a, char b)
{
    return p[0] == 'P' && p[1] == 'K' && p[2] == a && p[3] == b;
}

// The data of the first extra field with the id; nothing when there is none,
// or the fields run past their end before it.
std::optional<std::string_view> extraField(std::string_view extra, unsigned id);

// Reads size bytes at offset into `into`. On failure error is EIO for an
// input/output error, 0 for a short file or an offset past what a file can have.
bool readAt(int fd, std::uint64_t offset, char* into, std::size_t size, int& error);

}  // namespace zipreader
