#include "archive/ZipArchiveBackend.h"

#include "platform/FolderGuard.h"
#include "platform/FolderWalk.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace archive {

struct ZipArchiveBackend::Archive {
    zip_t* zip = nullptr;
    QString path;
    QByteArray password;
    zip_int64_t count = 0;
    zip_int64_t next = 0;
    zip_int64_t current = -1;  // entry whose header was read last, -1 when none
};

namespace {

int openStatus(int zipError)
{
    switch (zipError) {
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN:
    case ZIP_ER_INVAL:
        return status::OpenError;
    case ZIP_ER_MEMORY:
        return status::NoMemory;
    case ZIP_ER_NOZIP:
        return status::BadArchive;
    default:  // inconsistent or unreadable central directory
        return status::BadData;
    }
}

// What a failed read of entry data means to the caller.
int dataStatus(int zipError)
{
    switch (zipError) {
    case ZIP_ER_MEMORY:
        return status::NoMemory;
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
        return status::UnknownFormat;
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        return status::ReadError;
    default:  // wrong or missing password, CRC mismatch, damaged data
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

bool writeAll(int fd, const char* data, zip_int64_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

}  // namespace

ZipArchiveBackend::ZipArchiveBackend() = default;

ZipArchiveBackend::~ZipArchiveBackend()
{
    for (auto& [handle, archive] : m_open)
        zip_discard(archive->zip);
}

ZipArchiveBackend::Archive* ZipArchiveBackend::find(ArchiveHandle handle) const
{
    const auto it = m_open.find(handle);
    return it == m_open.end() ? nullptr : it->second.get();
}

ArchiveHandle ZipArchiveBackend::openArchive(OpenArchiveData& data)
{
    data.commentSize = 0;
    data.commentState = 0;
    const QFileInfo info(data.archiveName);
    if (data.archiveName.isEmpty() || !info.exists() || info.isDir()) {
        data.openResult = status::OpenError;
        return 0;
    }
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(data.archiveName).constData(), ZIP_RDONLY, &error);
    if (!zip) {
        data.openResult = openStatus(error);
        return 0;
    }
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    if (count < 0) {
        zip_discard(zip);
        data.openResult = status::BadData;
        return 0;
    }

    int length = 0;
    const char* comment = zip_get_archive_comment(zip, &length, ZIP_FL_ENC_GUESS);
    if (comment && length > 0 && data.commentBuffer && data.commentBufferSize > 0) {
        const unsigned room = data.commentBufferSize - 1;
        const unsigned copied = std::min(unsigned(length), room);
        std::memcpy(data.commentBuffer, comment, copied);
        data.commentBuffer[copied] = '\0';
        data.commentSize = copied + 1;
        data.commentState = unsigned(length) <= room ? 1 : status::SmallBuffer;
    }

    auto archive = std::make_unique<Archive>();
    archive->zip = zip;
    archive->path = data.archiveName;
    archive->count = count;
    const ArchiveHandle handle = m_nextHandle++;
    m_open.emplace(handle, std::move(archive));
    data.openResult = status::Success;
    return handle;
}

void ZipArchiveBackend::setPassword(ArchiveHandle handle, const QString& password)
{
    if (Archive* archive = find(handle))
        archive->password = password.toUtf8();
}

int ZipArchiveBackend::readHeader(ArchiveHandle handle, HeaderData& header)
{
    Archive* archive = find(handle);
    if (!archive)
        return status::EndArchive;
    archive->current = -1;
    if (archive->next >= archive->count)
        return status::EndArchive;
    const zip_int64_t index = archive->next++;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive->zip, zip_uint64_t(index), ZIP_FL_ENC_GUESS, &st) != 0
        || !(st.valid & ZIP_STAT_NAME))
        return status::BadData;
    header.archiveName = archive->path;
    header.fileName = QString::fromUtf8(st.name);
    header.unpSize = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    archive->current = index;
    return status::Success;
}

int ZipArchiveBackend::processFile(ArchiveHandle handle, int operation, const QString& destPath,
                                   const QString& destName)
{
    Archive* archive = find(handle);
    if (!archive || archive->current < 0)
        return status::EndArchive;
    if (operation != OperationExtract) {
        archive->current = -1;
        return status::Success;
    }
    QString target = destName;
    target.replace(u'\\', u'/');
    if (!destPath.isEmpty())
        target = destPath + u'/' + target;
    const int result = extractCurrent(*archive, target);
    archive->current = -1;
    return result;
}

int ZipArchiveBackend::extractCurrent(Archive& archive, const QString& target)
{
    if (target.isEmpty() || hasParentComponent(target))
        return status::CreateError;

    const zip_uint64_t index = zip_uint64_t(archive.current);
    const char* rawName = zip_get_name(archive.zip, index, ZIP_FL_ENC_RAW);
    const bool isFolder = rawName && *rawName && rawName[std::strlen(rawName) - 1] == '/';
    // Folders are made through the walk: a link standing at a folder's place
    // is replaced, never written through.
    const platform::FolderWalk folders;
    if (isFolder)
        return folders.ensureFolder(platform::localPath(target)).ok() ? status::Success : status::CreateError;

    if (!folders.ensureFolder(platform::localPath(QFileInfo(target).path())).ok())
        return status::CreateError;

    // Open the entry first, so a wrong password leaves no empty file behind.
    zip_file_t* in = zip_fopen_index_encrypted(
        archive.zip, index, 0, archive.password.isEmpty() ? nullptr : archive.password.constData());
    if (!in)
        return dataStatus(zip_error_code_zip(zip_get_error(archive.zip)));

    const QByteArray localTarget = QFile::encodeName(target);
    const int fd = ::open(localTarget.constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        zip_fclose(in);
        return status::CreateError;
    }

    int result = status::Success;
    char buffer[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(in, buffer, sizeof buffer);
        if (n < 0) {
            result = dataStatus(zip_error_code_zip(zip_file_get_error(in)));
            break;
        }
        if (n == 0)
            break;
        if (!writeAll(fd, buffer, n)) {
            result = status::WriteError;
            break;
        }
    }
    const int closeError = zip_fclose(in);
    if (result == status::Success && closeError != 0)
        result = dataStatus(closeError);
    if (::close(fd) != 0 && result == status::Success)
        result = status::CloseError;
    if (result != status::Success)
        ::unlink(localTarget.constData());
    return result;
}

int ZipArchiveBackend::closeArchive(ArchiveHandle handle)
{
    const auto it = m_open.find(handle);
    if (it == m_open.end())
        return status::EndArchive;
    zip_discard(it->second->zip);
    m_open.erase(it);
    return status::Success;
}

}  // namespace archive
