/*
 * Walks ZIP extra fields and fills a buffer from a file position. Neither function keeps state,
 * and the view extraField returns points into the caller's bytes.
 */
#include "archive/ZipBytes.h"

#include <cerrno>
#include <cstdint>
#include <unistd.h>

namespace zipreader {

std::optional<std::string_view> extraField(std::string_view extra, unsigned id)
{
    while (extra.size() >= 4) {
        const unsigned fieldId = le16(extra.data());
        const std::size_t size = le16(extra.data() + 2);
        // At least four bytes remain here, so the subtraction cannot wrap: with 12 left, a size of
        // 10 exceeds 8 and ends the search.
        if (size > extra.size() - 4)
            break;
        if (fieldId == id)
            return extra.substr(4, size);
        extra.remove_prefix(4 + size);
    }
    return std::nullopt;
}

bool readAt(int fd, std::uint64_t offset, char* into, std::size_t size, int& error)
{
    std::size_t done = 0;
    while (done < size) {
        if (offset + done > std::uint64_t(INT64_MAX)) {
            error = 0;
            return false;
        }
        const ssize_t n = ::pread(fd, into + done, size - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero bytes means the file ended before size was reached; a shorter positive read just
        // goes round again.
        if (n <= 0) {
            error = n < 0 && errno == EIO ? EIO : 0;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

}  // namespace zipreader
