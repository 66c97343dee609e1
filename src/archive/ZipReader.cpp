#include "archive/ZipReader.h"

#include "archive/ZipBytes.h"
#include "platform/CodePage936.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <locale.h>
#include <string_view>
#include <unistd.h>

namespace zipreader {

namespace {

constexpr std::size_t ReadBlockSize = 65536;
constexpr std::uint16_t EncryptedFlag = 1u << 0;
constexpr std::uint16_t StrongEncryptionFlag = 1u << 6;
constexpr std::uint16_t Utf8Flag = 1u << 11;
constexpr std::uint16_t AesMethod = 99;
constexpr unsigned UnicodePathField = 0x7075;
constexpr unsigned AesField = 0x9901;
constexpr std::size_t LocalHeaderSize = 30;
// Hosts of "version made by" whose tools write names in UTF-8 without the flag.
constexpr std::uint8_t UnixHost = 3;
constexpr std::uint8_t MacOsHost = 19;

// libarchive turns entry names into the character set of the calling thread's
// locale. The programs run under whatever locale the user has (a GBK one, or
// C in tests), so every call into it that handles names runs under UTF-8:
// names without the UTF-8 flag then come through as stored, flagged ones as
// UTF-8.
class Utf8Names {
public:
    Utf8Names() : m_previous(::uselocale(utf8())) {}
    ~Utf8Names() { ::uselocale(m_previous); }
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

private:
    static locale_t utf8()
    {
        static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
        return locale;  // null (no change) when the C library lacks it
    }
    locale_t m_previous;
};

// Only system errors are told apart; libarchive reports every fault of the
// archive itself with numbers of its own.
int systemError(struct archive* reader)
{
    const int error = archive_errno(reader);
    return error == ENOMEM || error == EIO || error == ENOENT || error == EACCES ? error : 0;
}

std::uint32_t crc32(std::string_view bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char b : bytes)
        crc = table[(crc ^ std::uint8_t(b)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

bool beyondAscii(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return std::uint8_t(c) >= 0x80; });
}

// The name in an Info-ZIP Unicode Path field: version 1, the CRC-32 of the
// stored name it stands for, the name in UTF-8. Nothing when the field is
// missing or stands for another name.
std::optional<std::string_view> unicodePath(std::string_view raw, std::string_view extra)
{
    const auto field = extraField(extra, UnicodePathField);
    if (!field || field->size() < 5 || (*field)[0] != 1 || le32(field->data() + 1) != crc32(raw))
        return std::nullopt;
    return field->substr(5);
}

// The name of the record's Unicode Path field, where the field stands for the
// stored name and holds UTF-8.
std::optional<std::string_view> ownUnicodePath(const DirectoryRecord& record)
{
    const auto unicode = unicodePath(record.name, record.extra);
    return unicode && platform::isUtf8(*unicode) ? unicode : std::nullopt;
}

// Whether the record's name is one whose bytes alone say nothing of their
// encoding: no UTF-8 flag, no Unicode Path field of its own, and bytes beyond ASCII.
bool storedName(const DirectoryRecord& record)
{
    return !(record.flags & Utf8Flag) && !ownUnicodePath(record) && beyondAscii(record.name);
}

struct LocalHeader {
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::string name;
    std::string extra;
};

// The fixed part of the local header at offset.
bool readLocalFixed(int fd, std::uint64_t offset, char (&p)[LocalHeaderSize], int& error)
{
    if (!readAt(fd, offset, p, LocalHeaderSize, error))
        return false;
    if (!signature(p, 3, 4)) {
        error = 0;
        return false;
    }
    return true;
}

bool readLocalHeader(int fd, std::uint64_t offset, LocalHeader& header, int& error)
{
    char p[LocalHeaderSize];
    if (!readLocalFixed(fd, offset, p, error))
        return false;
    header.flags = std::uint16_t(le16(p + 6));
    header.method = std::uint16_t(le16(p + 8));
    const std::size_t nameLength = le16(p + 26);
    const std::size_t extraLength = le16(p + 28);
    std::string rest(nameLength + extraLength, '\0');
    if (!readAt(fd, offset + LocalHeaderSize, rest.data(), rest.size(), error))
        return false;
    header.name = rest.substr(0, nameLength);
    header.extra = rest.substr(nameLength);
    return true;
}

// libarchive gives a name with "\" turned into "/" and a folder's with a "/"
// added; the comparison overlooks both.
std::string comparable(std::string_view name)
{
    std::string out(name);
    std::replace(out.begin(), out.end(), '\\', '/');
    if (!out.empty() && out.back() == '/')
        out.pop_back();
    return out;
}

// Whether libarchive's entry is the one of the local header: it names it by
// the stored name, or by the local Unicode Path field that matches it.
bool sameEntry(const char* given, const LocalHeader& local)
{
    const std::string name = comparable(given);
    if (name == comparable(local.name))
        return true;
    const auto unicode = unicodePath(local.name, local.extra);
    return unicode && name == comparable(*unicode);
}

// Whether the entry at `record` ends by `limit`: its local header with the
// name and extra field lengths that header gives, then its stored data as the
// central record sizes it (with flag bit 3 the local sizes are 0, and the data
// descriptor after the data is not counted). Nothing when its local header
// cannot be read; error then says why.
std::optional<bool> endsBy(int fd, const DirectoryRecord& record, std::uint64_t limit, int& error)
{
    char p[LocalHeaderSize];
    if (!readLocalFixed(fd, record.localOffset, p, error))
        return std::nullopt;
    const std::uint64_t header = LocalHeaderSize + le16(p + 26) + le16(p + 28);
    return record.localOffset <= limit && limit - record.localOffset >= header
           && limit - record.localOffset - header >= record.compressedSize;
}

}  // namespace

NameEncoding storedNameEncoding(const std::vector<DirectoryRecord>& records)
{
    bool utf8Only = false;
    bool codePage936Only = false;
    for (const DirectoryRecord& record : records) {
        if (!storedName(record))
            continue;
        const bool utf8 = platform::isUtf8(record.name);
        const bool codePage936 = platform::codePage936ToUtf8(record.name).has_value();
        utf8Only = utf8Only || (utf8 && !codePage936);
        codePage936Only = codePage936Only || (codePage936 && !utf8);
    }
    if (utf8Only == codePage936Only)
        return NameEncoding::ByHost;
    return utf8Only ? NameEncoding::Utf8 : NameEncoding::CodePage936;
}

std::optional<std::string> entryName(const DirectoryRecord& record, NameEncoding archive)
{
    const std::string& raw = record.name;
    if (record.flags & Utf8Flag)
        return platform::isUtf8(raw) ? std::optional<std::string>(raw) : std::nullopt;
    if (const auto unicode = ownUnicodePath(record))
        return std::string(*unicode);
    if (!beyondAscii(raw))
        return raw;
    // Many code page 936 names are well-formed UTF-8 as well (学习 is D1 A7 CF
    // B0, "ѧϰ" in UTF-8), and many UTF-8 names code page 936 (café is "caf茅").
    const bool utf8 = platform::isUtf8(raw);
    std::optional<std::string> codePage936 = platform::codePage936ToUtf8(raw);
    if (!utf8 || !codePage936)
        return utf8 ? std::optional<std::string>(raw) : codePage936;
    if (archive == NameEncoding::ByHost)
        archive = record.host == UnixHost || record.host == MacOsHost ? NameEncoding::Utf8 : NameEncoding::CodePage936;
    return archive == NameEncoding::Utf8 ? raw : codePage936;
}

bool methodReadable(std::uint16_t flags, std::uint16_t method, const std::string& extra)
{
    if (flags & StrongEncryptionFlag)
        return false;
    const bool encrypted = flags & EncryptedFlag;
    if (method == AesMethod) {
        // Vendor version, "AE", key strength (1 to 3), the method of the data.
        const auto field = extraField(extra, AesField);
        if (!encrypted || !field || field->size() < 7 || (*field)[2] != 'A' || (*field)[3] != 'E'
            || (*field)[4] < 1 || (*field)[4] > 3)
            return false;
        method = std::uint16_t(le16(field->data() + 5));
    }
    switch (method) {
    case 0:  // stored
    case 8:  // deflate
        return true;
    case 12:  // bzip2
    case 14:  // LZMA
    case 95:  // XZ
    case 98:  // PPMd
        // libarchive 3.6 unpacks these only from data that is not encrypted.
        return !encrypted;
    default:
        return false;
    }
}

struct ZipReader::State {
    struct archive* reader = nullptr;
    int fd = -1;
    std::vector<DirectoryRecord> records;  // by local header offset
    NameEncoding names = NameEncoding::ByHost;
    std::size_t next = 0;
    bool overlapping = false;  // an entry runs into the next or the central directory
    int overlapError = 0;      // why the overlap check failed, when it could not read
    std::string password;
    bool passwordOffered = false;
    int error = 0;

    ~State()
    {
        if (reader)
            archive_read_free(reader);
    }

    // libarchive asks for a password whenever the ones it holds fail on an
    // entry: it is offered once, so a wrong one fails instead of being asked for again.
    static const char* offerPassword(struct archive*, void* data)
    {
        auto* state = static_cast<State*>(data);
        if (state->passwordOffered || state->password.empty())
            return nullptr;
        state->passwordOffered = true;
        return state->password.c_str();
    }

    Step fail(int errorValue)
    {
        error = errorValue;
        return Step::Failed;
    }
};

ZipReader::ZipReader(std::unique_ptr<State> state) : m_state(std::move(state)) {}

ZipReader::~ZipReader() = default;

std::unique_ptr<ZipReader> ZipReader::open(int fd, std::vector<DirectoryRecord> records,
                                           std::uint64_t directoryOffset, int& error)
{
    const Utf8Names names;
    auto state = std::make_unique<State>();
    state->fd = fd;
    // libarchive's seekable reader walks the entries in this order. Two
    // records at one offset overlap too: of those it would keep one.
    std::stable_sort(records.begin(), records.end(),
                     [](const DirectoryRecord& a, const DirectoryRecord& b) { return a.localOffset < b.localOffset; });
    for (std::size_t i = 0; i < records.size() && !state->overlapping; ++i) {
        const std::uint64_t limit = i + 1 < records.size() ? records[i + 1].localOffset : directoryOffset;
        const std::optional<bool> fits = endsBy(fd, records[i], limit, state->overlapError);
        state->overlapping = !fits || !*fits;
    }
    state->names = storedNameEncoding(records);
    state->records = std::move(records);
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        error = errno == EIO ? EIO : 0;
        return nullptr;
    }
    state->reader = archive_read_new();
    if (!state->reader) {
        error = ENOMEM;
        return nullptr;
    }
    // Only the reader that goes by the central directory, as ZIP tools do; no
    // header character set, so names come through as stored.
    if (archive_read_support_format_zip_seekable(state->reader) != ARCHIVE_OK
        || archive_read_set_passphrase_callback(state->reader, state.get(), &State::offerPassword)
               != ARCHIVE_OK
        || archive_read_open_fd(state->reader, fd, ReadBlockSize) != ARCHIVE_OK) {
        error = systemError(state->reader);
        return nullptr;
    }
    error = 0;
    return std::unique_ptr<ZipReader>(new ZipReader(std::move(state)));
}

void ZipReader::setPassword(const std::string& password)
{
    m_state->password = password;
    m_state->passwordOffered = false;
}

Step ZipReader::next(EntryHeader& header)
{
    State& state = *m_state;
    if (state.overlapping)
        return state.fail(state.overlapError);
    const Utf8Names names;
    archive_entry* entry = nullptr;
    const int result = archive_read_next_header(state.reader, &entry);
    if (result == ARCHIVE_EOF)
        return state.next == state.records.size() ? Step::End : state.fail(0);
    if (result != ARCHIVE_OK && result != ARCHIVE_WARN)
        return state.fail(systemError(state.reader));
    if (state.next == state.records.size())
        return state.fail(0);
    const DirectoryRecord& record = state.records[state.next++];

    LocalHeader local;
    int error = 0;
    if (!readLocalHeader(state.fd, record.localOffset, local, error))
        return state.fail(error);
    // A name that libarchive cannot put in the locale comes with a warning and no text.
    const char* given = archive_entry_pathname(entry);
    if (!given || local.name != record.name || !sameEntry(given, local))
        return state.fail(0);
    std::optional<std::string> name = entryName(record, state.names);
    if (!name)
        return state.fail(0);

    header.name = std::move(*name);
    header.size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
    header.linkText.clear();
    switch (archive_entry_filetype(entry)) {
    case AE_IFDIR:
        header.type = EntryHeader::Type::Folder;
        break;
    case AE_IFLNK: {
        const char* text = archive_entry_symlink(entry);
        if (!text)
            return state.fail(systemError(state.reader));
        header.type = EntryHeader::Type::Link;
        header.linkText = text;
        break;
    }
    default:
        header.type = EntryHeader::Type::File;
        if (header.size >= 0 && std::uint64_t(header.size) != record.size)
            return state.fail(0);
        break;
    }
    // libarchive unpacks by the local header; the central one is what the
    // archive shows. Both must name a method it can read.
    const std::string& localAes = extraField(local.extra, AesField) ? local.extra : record.extra;
    header.readable = methodReadable(record.flags, record.method, record.extra)
                      && methodReadable(local.flags, local.method, localAes);
    return Step::Ok;
}

Step ZipReader::read(const void*& block, std::size_t& size, std::int64_t& offset)
{
    la_int64_t at = 0;
    const int result = archive_read_data_block(m_state->reader, &block, &size, &at);
    offset = at;
    if (result == ARCHIVE_OK)
        return Step::Ok;
    if (result == ARCHIVE_EOF)
        return Step::End;
    m_state->error = systemError(m_state->reader);
    return Step::Failed;
}

int ZipReader::error() const
{
    return m_state->error;
}

}  // namespace zipreader
