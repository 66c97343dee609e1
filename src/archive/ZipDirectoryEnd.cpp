/*
 * Finds the end record in the file's tail, lets a ZIP64 record replace its values, then walks the
 * central directory from start to end and collects its records. The result's kind tracks how far
 * this got: it starts as Unreadable, becomes NotZip or Inconsistent once the tail is searched, and
 * turns into Zip only after the last check. Each early return therefore reports the stage reached,
 * and a read that fails after the end record was found counts as Inconsistent. Records and comment
 * may already be filled in then, so callers must look at kind first.
 */
#include "archive/ZipDirectoryEnd.h"

#include "archive/ZipBytes.h"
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

using zipreader::le16;
using zipreader::le32;
using zipreader::le64;
using zipreader::signature;

constexpr qsizetype EndRecordSize = 22;
constexpr qsizetype MaxCommentSize = 0xFFFF;
constexpr qsizetype DirectoryRecordSize = 46;
constexpr qsizetype Zip64LocatorSize = 20;
constexpr qsizetype Zip64EndRecordSize = 56;
constexpr unsigned Zip64Field = 0x0001;

bool readAt(int fd, std::int64_t offset, qsizetype size, QByteArray& out)
{
    // The buffer is resized before the read, so after a failure its contents mean nothing.
    out.resize(size);
    int error = 0;
    return offset >= 0 && zipreader::readAt(fd, std::uint64_t(offset), out.data(), std::size_t(size), error);
}

// Where the central directory lies and how many records it holds.
struct Directory {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint64_t entries = 0;
    std::int64_t end = 0;  // where the record after the directory starts
};

// The ZIP64 end record that the locator before the end record points to; it
// must lie right before the locator.
bool readZip64End(int fd, std::int64_t locatorOffset, const char* locator, Directory& directory)
{
    // Accepts a single-volume archive only: the ZIP64 end record on disk 0, and one disk in total.
    if (le32(locator + 4) != 0 || le32(locator + 16) != 1)
        return false;
    const std::uint64_t at = le64(locator + 8);
    QByteArray record;
    // The order matters: once at is known not to exceed locatorOffset, the unsigned difference
    // cannot wrap, and at fits the signed offset readAt takes.
    if (at > std::uint64_t(locatorOffset) || std::uint64_t(locatorOffset) - at < Zip64EndRecordSize
        || !readAt(fd, std::int64_t(at), Zip64EndRecordSize, record))
        return false;
    const char* p = record.constData();
    // The record's size field leaves out its first 12 bytes: a plain 56-byte record stores 44, and
    // 44 + 12 must equal the distance to the locator. A longer record passes if it fills that gap
    // exactly.
    if (!signature(p, 6, 6) || le64(p + 4) + 12 != std::uint64_t(locatorOffset) - at || le32(p + 16) != 0
        || le32(p + 20) != 0 || le64(p + 24) != le64(p + 32))
        return false;
    directory.entries = le64(p + 32);
    directory.size = le64(p + 40);
    directory.offset = le64(p + 48);
    directory.end = std::int64_t(at);
    return true;
}

// Sizes and offset that do not fit their fields stand in the ZIP64 field, in
// this order, each only when its field is all ones.
bool applyZip64(const QByteArray& extra, std::uint32_t size, std::uint32_t compressed, std::uint32_t offset,
                zipreader::DirectoryRecord& record)
{
    if (size != 0xFFFFFFFF && compressed != 0xFFFFFFFF && offset != 0xFFFFFFFF)
        return true;
    const auto field = zipreader::extraField(std::string_view(extra.constData(), std::size_t(extra.size())), Zip64Field);
    if (!field)
        return false;
    std::string_view left = *field;
    const auto take = [&](std::uint64_t& into) {
        if (left.size() < 8)
            return false;
        into = le64(left.data());
        left.remove_prefix(8);
        return true;
    };
    // Each take consumes eight bytes, so the order of these operands is the field's layout. With
    // size and offset all ones but compressed not, size comes from bytes 0 to 7 and offset from
    // bytes 8 to 15.
    return (size != 0xFFFFFFFF || take(record.size)) && (compressed != 0xFFFFFFFF || take(record.compressedSize))
           && (offset != 0xFFFFFFFF || take(record.localOffset));
}

}  // namespace

int openArchiveFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    // The type is checked on the open descriptor, not the path, so it holds for the very file that
    // will be read. The caller closes a descriptor that is returned.
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

ZipDirectoryEnd readZipDirectoryEnd(int fd)
{
    ZipDirectoryEnd result;
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return result;

    const std::int64_t size = st.st_size;
    // At most 22 + 65535 = 65557 bytes, the farthest from the file's end that an end record can
    // start.
    const qsizetype tailSize = qsizetype(std::min<std::int64_t>(size, EndRecordSize + MaxCommentSize));
    const std::int64_t tailStart = size - tailSize;
    QByteArray tail;
    if (!readAt(fd, tailStart, tailSize, tail))
        return result;

    // The last end record whose comment fits in the file.
    qsizetype at = -1;
    // In a file shorter than 22 bytes, even an empty one, i starts negative and the result is
    // NotZip.
    for (qsizetype i = tailSize - EndRecordSize; i >= 0; --i) {
        const char* p = tail.constData() + i;
        if (signature(p, 5, 6) && i + EndRecordSize + qsizetype(le16(p + 20)) <= tailSize) {
            at = i;
            break;
        }
    }
    if (at < 0) {
        result.kind = ZipDirectoryEnd::Kind::NotZip;
        return result;
    }

    const char* end = tail.constData() + at;
    result.comment = tail.mid(at + EndRecordSize, qsizetype(le16(end + 20)));
    result.kind = ZipDirectoryEnd::Kind::Inconsistent;
    const std::int64_t endOffset = tailStart + at;
    // Both disk numbers must be 0 and the entry count of this disk must equal the total, which
    // rules out split archives.
    if (le16(end + 4) != 0 || le16(end + 6) != 0 || le16(end + 8) != le16(end + 10))
        return result;

    // The initializers follow Directory's member order; the end record itself stores the size
    // before the offset.
    Directory directory{le32(end + 16), le32(end + 12), le16(end + 10), endOffset};
    QByteArray locator;
    // The locator is looked for even when no value is all ones; if its signature is there, the
    // ZIP64 record must hold up and supplies all four members.
    if (endOffset >= Zip64LocatorSize && readAt(fd, endOffset - Zip64LocatorSize, Zip64LocatorSize, locator)
        && signature(locator.constData(), 6, 7)) {
        if (!readZip64End(fd, endOffset - Zip64LocatorSize, locator.constData(), directory))
            return result;
    } else if (directory.entries == 0xFFFF || directory.size == 0xFFFFFFFF || directory.offset == 0xFFFFFFFF) {
        return result;  // ZIP64 values without the ZIP64 records
    }
    // Testing the offset first keeps the subtraction from wrapping. A directory at 1000 that ends
    // at 1092 must give its size as 92.
    if (directory.offset > std::uint64_t(directory.end) || directory.size != std::uint64_t(directory.end) - directory.offset)
        return result;

    std::int64_t offset = std::int64_t(directory.offset);
    QByteArray record;
    QByteArray variable;
    while (offset < directory.end) {
        if (directory.end - offset < DirectoryRecordSize || !readAt(fd, offset, DirectoryRecordSize, record))
            return result;
        const char* p = record.constData();
        if (!signature(p, 1, 2))
            return result;
        const qsizetype nameLength = le16(p + 28);
        const qsizetype extraLength = le16(p + 30);
        const std::int64_t next = offset + DirectoryRecordSize + nameLength + extraLength + le16(p + 32);
        // The record's own comment counts towards next but is not read. As next is at least 46
        // bytes further on, the loop always advances.
        if (next > directory.end || !readAt(fd, offset + DirectoryRecordSize, nameLength + extraLength, variable))
            return result;
        zipreader::DirectoryRecord entry;
        entry.host = std::uint8_t(p[5]);
        entry.flags = std::uint16_t(le16(p + 8));
        entry.method = std::uint16_t(le16(p + 10));
        entry.size = le32(p + 24);
        entry.compressedSize = le32(p + 20);
        entry.localOffset = le32(p + 42);
        entry.name = variable.left(nameLength).toStdString();
        const QByteArray extra = variable.mid(nameLength);
        entry.extra = extra.toStdString();
        // The three 32-bit values go in again as stored, since they tell which members of entry
        // the ZIP64 field has to replace.
        if (!applyZip64(extra, le32(p + 24), le32(p + 20), le32(p + 42), entry))
            return result;
        result.records.push_back(std::move(entry));
        offset = next;
    }
    // An empty archive passes too: a lone 22-byte end record of zero counts gives offset, size and
    // end 0, the loop never runs, and 0 equals 0.
    if (std::uint64_t(result.records.size()) != directory.entries)
        return result;
    result.entries = std::int64_t(result.records.size());
    result.directoryOffset = directory.offset;
    result.kind = ZipDirectoryEnd::Kind::Zip;
    return result;
}

QString zipCommentText(const QByteArray& comment)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    // Decoding happens on conversion to QString, so hasError is meaningful only after this line;
    // with auto the work would be put off.
    const QString text = utf8(comment);
    return utf8.hasError() ? platform::cp936::decode(comment) : text;
}

}  // namespace archive
