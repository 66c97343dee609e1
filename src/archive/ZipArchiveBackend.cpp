#include "archive/ZipArchiveBackend.h"

#include "archive/ZipDirectoryEnd.h"
#include "archive/ZipReader.h"
#include "platform/FolderGuard.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace archive {

struct ZipArchiveBackend::Archive {
    int fd = -1;  // the file as checked at the open, read through to the close
    std::unique_ptr<zipreader::ZipReader> reader;  // none for an archive without entries
    QString path;
    bool ended = false;
    bool hasCurrent = false;  // a header was read and its entry not processed yet
    zipreader::EntryHeader current;

    // Where the last entry went: its base folder, and the folders below it
    // that the cursor stands in, so the next entry walks only what differs.
    QString base;
    platform::FolderWalk::Folder top;
    std::unique_ptr<platform::FolderWalk::TreeCursor> cursor;
    std::vector<std::string> folders;

    Archive() = default;
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    ~Archive()
    {
        reader.reset();
        if (fd >= 0)
            ::close(fd);
    }
};

namespace {

int openStatus(int error)
{
    switch (error) {
    case ENOMEM:
        return status::NoMemory;
    case ENOENT:
    case EACCES:
        return status::OpenError;
    default:  // the directory end looked sound, the directory did not
        return status::BadData;
    }
}

// What a failed read means to the caller: a wrong or missing password, a CRC
// or authentication code that does not match, damaged data are all bad data.
int dataStatus(int error)
{
    switch (error) {
    case ENOMEM:
        return status::NoMemory;
    case EIO:
        return status::ReadError;
    default:
        return status::BadData;
    }
}

bool hasParentComponent(const QString& path)
{
    const auto parts = QStringView(path).split(u'/');
    for (const auto& part : parts) {
        if (part == u"..")
            return true;
    }
    return false;
}

bool writeAt(int fd, const void* block, size_t size, std::int64_t offset)
{
    const char* data = static_cast<const char*>(block);
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= size_t(n);
        offset += n;
    }
    return true;
}

}  // namespace

ZipArchiveBackend::ZipArchiveBackend() = default;

ZipArchiveBackend::~ZipArchiveBackend() = default;

ZipArchiveBackend::Archive* ZipArchiveBackend::find(ArchiveHandle handle) const
{
    const auto it = m_open.find(handle);
    return it == m_open.end() ? nullptr : it->second.get();
}

ArchiveHandle ZipArchiveBackend::openArchive(OpenArchiveData& data)
{
    data.commentSize = 0;
    data.commentState = 0;
    if (data.archiveName.isEmpty()) {
        data.openResult = status::OpenError;
        return 0;
    }
    auto archive = std::make_unique<Archive>();
    archive->path = data.archiveName;
    archive->fd = openArchiveFile(data.archiveName);
    if (archive->fd < 0) {
        data.openResult = status::OpenError;
        return 0;
    }
    ZipDirectoryEnd end = readZipDirectoryEnd(archive->fd);
    switch (end.kind) {
    case ZipDirectoryEnd::Kind::Unreadable:
        data.openResult = status::OpenError;
        return 0;
    case ZipDirectoryEnd::Kind::NotZip:
        data.openResult = status::BadArchive;
        return 0;
    case ZipDirectoryEnd::Kind::Inconsistent:
        data.openResult = status::BadData;
        return 0;
    case ZipDirectoryEnd::Kind::Zip:
        break;
    }
    if (m_afterCheck)
        m_afterCheck(data.archiveName);

    // libarchive refuses an archive of the end record alone; it has nothing to read anyway.
    if (end.entries != 0) {
        int error = 0;
        archive->reader = zipreader::ZipReader::open(archive->fd, std::move(end.records), end.directoryOffset, error);
        if (!archive->reader) {
            data.openResult = openStatus(error);
            return 0;
        }
    }

    const QByteArray comment = zipCommentText(end.comment).toUtf8();
    if (!comment.isEmpty() && data.commentBuffer && data.commentBufferSize > 0) {
        const unsigned room = data.commentBufferSize - 1;
        const unsigned copied = std::min(unsigned(comment.size()), room);
        std::memcpy(data.commentBuffer, comment.constData(), copied);
        data.commentBuffer[copied] = '\0';
        data.commentSize = copied + 1;
        data.commentState = unsigned(comment.size()) <= room ? 1 : status::SmallBuffer;
    }

    const ArchiveHandle handle = m_nextHandle++;
    m_open.emplace(handle, std::move(archive));
    data.openResult = status::Success;
    return handle;
}

void ZipArchiveBackend::setPassword(ArchiveHandle handle, const QString& password)
{
    Archive* archive = find(handle);
    if (archive && archive->reader)
        archive->reader->setPassword(password.toUtf8().toStdString());
}

int ZipArchiveBackend::readHeader(ArchiveHandle handle, HeaderData& header)
{
    Archive* archive = find(handle);
    if (!archive)
        return status::EndArchive;
    archive->hasCurrent = false;
    if (!archive->reader || archive->ended)
        return status::EndArchive;
    switch (archive->reader->next(archive->current)) {
    case zipreader::Step::Ok:
        break;
    case zipreader::Step::End:
        archive->ended = true;
        return status::EndArchive;
    case zipreader::Step::Failed:
        archive->ended = true;
        return archive->reader->error() == ENOMEM ? status::NoMemory : status::BadData;
    }
    header.archiveName = archive->path;
    header.fileName = QString::fromStdString(archive->current.name);
    header.unpSize = archive->current.size > 0 ? std::uint64_t(archive->current.size) : 0;
    archive->hasCurrent = true;
    return status::Success;
}

int ZipArchiveBackend::processFile(ArchiveHandle handle, int operation, const QString& destPath,
                                   const QString& destName)
{
    Archive* archive = find(handle);
    if (!archive || !archive->hasCurrent)
        return status::EndArchive;
    archive->hasCurrent = false;
    if (operation != OperationExtract)
        return status::Success;
    if (archive->current.type != zipreader::EntryHeader::Type::Folder && !archive->current.readable)
        return status::UnknownFormat;
    QString name = destName;
    name.replace(u'\\', u'/');
    if (!destPath.isEmpty())
        return extractCurrent(*archive, destPath, name);

    // A whole path: its folder is taken as given and made when missing.
    if (name.isEmpty() || hasParentComponent(name))
        return status::CreateError;
    const QString folder = QFileInfo(name).path();
    if (!m_walk.ensureFolder(platform::localPath(folder)).ok())
        return status::CreateError;
    return extractCurrent(*archive, folder, QFileInfo(name).fileName());
}

bool ZipArchiveBackend::reachFolder(Archive& archive, const QString& base,
                                    const std::vector<std::string>& folders) const
{
    if (!archive.cursor || archive.base != base) {
        archive.cursor.reset();
        archive.folders.clear();
        if (!m_walk.open(platform::localPath(base), archive.top).ok())
            return false;
        archive.base = base;
        archive.cursor = std::make_unique<platform::FolderWalk::TreeCursor>(archive.top);
    }
    std::size_t common = 0;
    while (common < archive.folders.size() && common < folders.size()
           && archive.folders[common] == folders[common])
        ++common;
    while (archive.folders.size() > common) {
        if (!archive.cursor->up().ok()) {
            // The folder above is gone: start again from the base.
            archive.cursor = std::make_unique<platform::FolderWalk::TreeCursor>(archive.top);
            archive.folders.clear();
            common = 0;
            break;
        }
        archive.folders.pop_back();
    }
    for (std::size_t i = common; i < folders.size(); ++i) {
        if (!archive.cursor->makeDown(folders[i]).ok())
            return false;
        archive.folders.push_back(folders[i]);
    }
    return true;
}

int ZipArchiveBackend::extractCurrent(Archive& archive, const QString& base, const QString& relative)
{
    std::vector<std::string> parts;
    for (const QStringView part : QStringView(relative).split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..")
            return status::CreateError;
        if (part != u".")
            parts.push_back(QFile::encodeName(part.toString()).toStdString());
    }
    if (relative.startsWith(u'/'))
        return status::CreateError;

    const zipreader::EntryHeader& entry = archive.current;
    // Folders are made by descriptor, each in the one above: a link or a
    // file standing at a folder's place fails the entry and is never entered.
    if (entry.type == zipreader::EntryHeader::Type::Folder)
        return reachFolder(archive, base, parts) ? status::Success : status::CreateError;
    if (parts.empty())
        return status::CreateError;
    const std::string fileName = parts.back();
    parts.pop_back();
    if (!reachFolder(archive, base, parts))
        return status::CreateError;

    // The first block is read before the file is made, so a wrong password
    // leaves no empty file behind and a file already there untouched. A link
    // entry's stored text is its target: it becomes the file's content.
    zipreader::ZipReader& reader = *archive.reader;
    const void* block = nullptr;
    size_t size = 0;
    std::int64_t offset = 0;
    zipreader::Step step = zipreader::Step::Ok;
    if (entry.type == zipreader::EntryHeader::Type::Link) {
        block = entry.linkText.data();
        size = entry.linkText.size();
    } else {
        step = reader.read(block, size, offset);
        if (step == zipreader::Step::Failed)
            return dataStatus(reader.error());
    }

    const platform::FolderWalk::Folder& folder = archive.cursor->folder();
    int fd = -1;
    if (!m_walk.createFile(folder, fileName, fd).ok())
        return status::CreateError;

    int result = status::Success;
    while (step == zipreader::Step::Ok) {
        if (!writeAt(fd, block, size, offset)) {
            result = status::WriteError;
            break;
        }
        step = reader.read(block, size, offset);
    }
    // The CRC and the authentication code are checked as the data ends.
    if (result == status::Success && step == zipreader::Step::Failed)
        result = dataStatus(reader.error());
    if (::close(fd) != 0 && result == status::Success)
        result = status::CloseError;
    if (result != status::Success)
        m_walk.removeEntry(folder, fileName);
    return result;
}

int ZipArchiveBackend::closeArchive(ArchiveHandle handle)
{
    return m_open.erase(handle) == 1 ? status::Success : status::EndArchive;
}

}  // namespace archive
