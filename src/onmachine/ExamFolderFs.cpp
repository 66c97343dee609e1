/*
 * Lists, unlocks and removes folder entries through std::filesystem and POSIX calls, with QString
 * paths turned into the system's file-name encoding on the way in and back on the way out.
 */
#include "onmachine/ExamFolderFs.h"

#include <QFile>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace onmachine {

namespace fs = std::filesystem;

namespace {

fs::path nativePath(const QString& path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

QString fromNative(const fs::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

}  // namespace

ExamFolderFs::Listing ExamFolderFs::list(const QString& folder)
{
    Listing listing;
    std::error_code ec;
    for (fs::directory_iterator it(nativePath(folder), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // is_directory() follows links, so the second test is what puts a link to a folder among
        // the files.
        const bool isFolder = it->is_directory(typeError) && !it->is_symlink(typeError);
        (isFolder ? listing.folders : listing.files) << fromNative(it->path());
    }
    return listing;
}

bool ExamFolderFs::setNormalAttributes(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::lstat(native.constData(), &st) != 0)
        return false;
    // chmod() would follow the link and change its target.
    if (S_ISLNK(st.st_mode))
        return true;
    mode_t wanted = st.st_mode | S_IRUSR | S_IWUSR;
    if (S_ISDIR(st.st_mode))
        wanted |= S_IXUSR;
    // A file with mode 0444 becomes 0644; the mask drops the file-type bits that st_mode carries.
    return wanted == st.st_mode || ::chmod(native.constData(), wanted & 07777) == 0;
}

bool ExamFolderFs::removeFile(const QString& path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0;
}

bool ExamFolderFs::removeFolderTree(const QString& folder)
{
    std::error_code ec;
    fs::remove_all(nativePath(folder), ec);
    return !ec;
}

}  // namespace onmachine
