#include "archive/ZipDirectoryEnd.h"

#include "platform/Cp936.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace archive {

namespace {

constexpr qsizetype EndRecordSize = 22;
constexpr qsizetype MaxCommentSize = 0xFFFF;
constexpr qsizetype DirectoryRecordSize = 46;

unsigned le16(const char* p)
{
    return unsigned(std::uint8_t(p[0])) | unsigned(std::uint8_t(p[1])) << 8;
}

std::uint32_t le32(const char* p)
{
    return std::uint32_t(le16(p)) | std::uint32_t(le16(p + 2)) << 16;
}

bool readAt(int fd, std::int64_t offset, qsizetype size, QByteArray& out)
{
    out.resize(size);
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + done, size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

ZipDirectoryEnd readZipDirectoryEnd(const QString& path)
{
    ZipDirectoryEnd result;
    // Not blocking and regular files only: a pipe or device named as an
    // archive must not hang or flood the reader.
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return result;

    const std::int64_t size = st.st_size;
    const qsizetype tailSize = qsizetype(std::min<std::int64_t>(size, EndRecordSize + MaxCommentSize));
    const std::int64_t tailStart = size - tailSize;
    QByteArray tail;
    if (!readAt(fd.get(), tailStart, tailSize, tail))
        return result;

    // The last end record whose comment fits in the file.
    qsizetype at = -1;
    for (qsizetype i = tailSize - EndRecordSize; i >= 0; --i) {
        const char* p = tail.constData() + i;
        if (p[0] == 'P' && p[1] == 'K' && p[2] == 5 && p[3] == 6
            && i + EndRecordSize + qsizetype(le16(p + 20)) <= tailSize) {
            at = i;
            break;
        }
    }
    if (at < 0) {
        result.kind = ZipDirectoryEnd::Kind::NotZip;
        return result;
    }

    const char* end = tail.constData() + at;
    const unsigned disk = le16(end + 4);
    const unsigned directoryDisk = le16(end + 6);
    const unsigned entriesHere = le16(end + 8);
    const unsigned entries = le16(end + 10);
    const std::uint32_t directorySize = le32(end + 12);
    const std::uint32_t directoryOffset = le32(end + 16);
    result.comment = tail.mid(at + EndRecordSize, qsizetype(le16(end + 20)));
    result.kind = ZipDirectoryEnd::Kind::Zip;
    if (entriesHere == 0xFFFF || entries == 0xFFFF || directorySize == 0xFFFFFFFF
        || directoryOffset == 0xFFFFFFFF)
        return result;  // ZIP64

    const std::int64_t endOffset = tailStart + at;
    if (disk != 0 || directoryDisk != 0 || entriesHere != entries
        || std::int64_t(directoryOffset) + directorySize > endOffset) {
        result.kind = ZipDirectoryEnd::Kind::Inconsistent;
        return result;
    }

    std::int64_t offset = directoryOffset;
    const std::int64_t directoryEnd = std::int64_t(directoryOffset) + directorySize;
    std::int64_t records = 0;
    QByteArray record;
    while (offset < directoryEnd) {
        if (directoryEnd - offset < DirectoryRecordSize
            || !readAt(fd.get(), offset, DirectoryRecordSize, record)) {
            result.kind = ZipDirectoryEnd::Kind::Inconsistent;
            return result;
        }
        const char* p = record.constData();
        if (!(p[0] == 'P' && p[1] == 'K' && p[2] == 1 && p[3] == 2)) {
            result.kind = ZipDirectoryEnd::Kind::Inconsistent;
            return result;
        }
        offset += DirectoryRecordSize + le16(p + 28) + le16(p + 30) + le16(p + 32);
        ++records;
    }
    if (offset != directoryEnd || records != entries) {
        result.kind = ZipDirectoryEnd::Kind::Inconsistent;
        return result;
    }
    result.entries = records;
    return result;
}

QString zipCommentText(const QByteArray& comment)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8(comment);
    return utf8.hasError() ? platform::cp936::decode(comment) : text;
}

}  // namespace archive
