#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// libarchive declares a global `struct archive`, which no translation unit
// that sees the namespace `archive` may also see: ZipReader.cpp alone
// includes it, and this reader stands outside that namespace.
namespace zipreader {

struct EntryHeader {
    enum class Type { File, Folder, Link };
    std::string name;      // UTF-8
    std::int64_t size = -1;  // -1 when the archive does not say
    Type type = Type::File;
    std::string linkText;  // UTF-8, for a link
};

enum class Step { Ok, End, Failed };

// A ZIP file read entry by entry through its central directory, with
// libarchive: AES (AE-1 and AE-2) and traditional encryption, entry names
// without the UTF-8 flag read as code page 936. An entry's data is checked
// as it ends: its CRC (AE-1 and traditional encryption) and its
// authentication code (AES); a mismatch fails the last read.
class ZipReader {
public:
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Null when the file cannot be opened as a ZIP archive; error is then
    // the errno of the failure (ENOENT, ENOMEM, ...), or 0 for a format fault.
    static std::unique_ptr<ZipReader> open(const std::string& path, int& error);

    // The password tried on every encrypted entry that follows; empty: none.
    void setPassword(const std::string& password);

    // The header of the next entry; the data of the one before, if unread,
    // is skipped. Failed for a header that cannot be read, or a name that
    // cannot be decoded.
    Step next(EntryHeader& header);

    // The current entry's data, block by block: Ok with the next block (its
    // offset in the entry), End after the last, Failed when the data is
    // damaged or cannot be decrypted with the password.
    Step read(const void*& block, std::size_t& size, std::int64_t& offset);

    // The errno of the last failure: ENOMEM, EIO, or 0 for a fault of the
    // archive's data (a wrong password, a CRC or authentication code that
    // does not match, data that cannot be unpacked).
    int error() const;

private:
    struct State;
    explicit ZipReader(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

}  // namespace zipreader
