#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// libarchive declares a global `struct archive`, which no translation unit
// that sees the namespace `archive` may also see: ZipReader.cpp alone
// includes it, and this reader stands outside that namespace.
namespace zipreader {

// One record of the central directory, as stored.
struct DirectoryRecord {
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint64_t size = 0;            // uncompressed
    std::uint64_t compressedSize = 0;  // as stored, an encryption header and trailer included
    std::uint64_t localOffset = 0;     // of the entry's local header
    std::uint8_t host = 0;             // the system that made the entry: the upper byte of "version made by"
    std::string name;                  // raw bytes
    std::string extra;                 // the extra fields, raw
};

struct EntryHeader {
    enum class Type { File, Folder, Link };
    std::string name;      // UTF-8
    std::int64_t size = -1;  // -1 when the archive does not say
    Type type = Type::File;
    std::string linkText;  // UTF-8, for a link
    bool readable = true;  // false: its method or encryption is one this reader lacks
};

// How an archive's stored names read where a name is well-formed both as
// UTF-8 and as code page 936. A stored name is one without the UTF-8 flag and
// without a Unicode Path field that stands for it, and with bytes beyond ASCII.
enum class NameEncoding : std::uint8_t {
    ByHost,       // as the system that made the entry writes names
    Utf8,         // some stored name of the archive is UTF-8 only, none code page 936 only
    CodePage936,  // some stored name is code page 936 only, none UTF-8 only
};

// What the archive's stored names say of the encoding: one tool writes one
// encoding, and an archive from Chinese Windows almost always holds a name
// that is no UTF-8, one from Linux a name that is no code page 936. ByHost
// when no name is well-formed in only one of them, or names point both ways.
NameEncoding storedNameEncoding(const std::vector<DirectoryRecord>& records);

// An entry's name as text. With the UTF-8 flag the name is UTF-8. Without it,
// an Info-ZIP Unicode Path field (0x7075) whose CRC-32 matches the stored name
// gives the name; else the stored bytes are read as UTF-8 or as code page 936,
// whichever they are well-formed in; where both, as `archive` says, and where
// it does not, as the entry's host writes names: Unix (3) and macOS (19)
// UTF-8, every other system code page 936. Nothing when the bytes are valid in
// neither.
std::optional<std::string> entryName(const DirectoryRecord& record, NameEncoding archive);

// Whether this library can unpack an entry of the method, encrypted or not:
// store and deflate always; bzip2, LZMA, XZ and PPMd only unencrypted; for
// AES (99) the method in its 0x9901 field counts.
bool methodReadable(std::uint16_t flags, std::uint16_t method, const std::string& extra);

enum class Step { Ok, End, Failed };

// A ZIP file read entry by entry through its central directory, with
// libarchive: AES (AE-1 and AE-2) and traditional encryption. An entry's data
// is checked as it ends: its CRC (AE-1 and traditional encryption) and its
// authentication code (AES); a mismatch fails the last read.
//
// Names, flags, methods and extra fields come from our own reading of the
// central directory (the records given to open), decoded by entryName as
// storedNameEncoding says of them all.
// libarchive walks the same records sorted by local header offset; each entry
// it gives is matched to the record at the same place, and the match is
// checked against the entry's local header: the stored name (or, as
// libarchive applies it, the local Unicode Path field), the size and the
// count. An entry that does not match fails as a broken header.
//
// Before the first entry, every entry's local header, name, extra field and
// stored data must end at or before the next entry's local header, the last
// one's at or before the central directory: entries whose data take in other
// entries' headers and data would unpack the same bytes over and over, and
// such an archive fails at its first entry, before anything is unpacked.
class ZipReader {
public:
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Reads the regular file open at fd from its start, the descriptor staying
    // the caller's: it must outlive the reader. Null when the file cannot be
    // opened as a ZIP archive; error is then the errno of the failure (ENOMEM,
    // EIO, ...), or 0 for a format fault. The central directory starts at
    // directoryOffset.
    static std::unique_ptr<ZipReader> open(int fd, std::vector<DirectoryRecord> records,
                                           std::uint64_t directoryOffset, int& error);

    // The password tried on every encrypted entry that follows; empty: none.
    void setPassword(const std::string& password);

    // The header of the next entry; the data of the one before, if unread,
    // is skipped. Failed for a header that cannot be read or does not match
    // its record, or a name that cannot be decoded; for every entry when
    // entries overlap.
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
