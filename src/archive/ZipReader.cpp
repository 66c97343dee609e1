#include "archive/ZipReader.h"

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <locale.h>

namespace zipreader {

namespace {

constexpr std::size_t ReadBlockSize = 65536;

// libarchive turns entry names into the character set of the calling thread's
// locale. The programs run under whatever locale the user has (a GBK one, or
// C in tests), so every call into it that handles names runs under UTF-8.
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

}  // namespace

struct ZipReader::State {
    struct archive* reader = nullptr;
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
};

ZipReader::ZipReader(std::unique_ptr<State> state) : m_state(std::move(state)) {}

ZipReader::~ZipReader() = default;

std::unique_ptr<ZipReader> ZipReader::open(const std::string& path, int& error)
{
    const Utf8Names names;
    auto state = std::make_unique<State>();
    state->reader = archive_read_new();
    if (!state->reader) {
        error = ENOMEM;
        return nullptr;
    }
    // Only the reader that goes by the central directory, as ZIP tools do;
    // names without the UTF-8 flag are in the ANSI code page of the system.
    if (archive_read_support_format_zip_seekable(state->reader) != ARCHIVE_OK
        || archive_read_set_format_option(state->reader, "zip", "hdrcharset", "CP936") != ARCHIVE_OK
        || archive_read_set_passphrase_callback(state->reader, state.get(), &State::offerPassword)
               != ARCHIVE_OK
        || archive_read_open_filename(state->reader, path.c_str(), ReadBlockSize) != ARCHIVE_OK) {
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
    const Utf8Names names;
    archive_entry* entry = nullptr;
    const int result = archive_read_next_header(m_state->reader, &entry);
    if (result == ARCHIVE_EOF)
        return Step::End;
    // A name that cannot be decoded comes with a warning and no text.
    const char* name = result == ARCHIVE_OK || result == ARCHIVE_WARN ? archive_entry_pathname(entry) : nullptr;
    if (!name) {
        m_state->error = systemError(m_state->reader);
        return Step::Failed;
    }
    header.name = name;
    header.size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
    header.linkText.clear();
    switch (archive_entry_filetype(entry)) {
    case AE_IFDIR:
        header.type = EntryHeader::Type::Folder;
        break;
    case AE_IFLNK: {
        const char* text = archive_entry_symlink(entry);
        if (!text) {
            m_state->error = systemError(m_state->reader);
            return Step::Failed;
        }
        header.type = EntryHeader::Type::Link;
        header.linkText = text;
        break;
    }
    default:
        header.type = EntryHeader::Type::File;
        break;
    }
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
