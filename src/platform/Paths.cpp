/*
 * Turns paths written with backslashes or in another case into real ones, and reads and writes
 * whole files. Writing goes through writeTemporary, which leaves a synced new file in the target's
 * own folder; the caller then gives it the target's name in one step, so that name never stands
 * for half-written data. Reading ends in readRegularFile, which checks type and size on the open
 * descriptor. A failed write travels as an errno value until saveWholeFile or writeNewFile turns
 * it into a reason.
 */
#include "platform/Paths.h"

#include "platform/ReasonText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString join(const QString& dir, const QString& name)
{
    return dir.endsWith(u'/') ? dir + name : dir + u'/' + name;
}

// Works on the text alone: "/home/a" gives "/home", "/home" gives "/", and "/" is its own parent,
// so surplus ".." parts stop at the root.
QString parentOf(const QString& dir)
{
    if (dir == u"/")
        return dir;
    const qsizetype slash = dir.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : dir.left(slash);
}

}  // namespace

int writeTemporary(const QByteArray& target, const QByteArray& data, mode_t mode, QByteArray& temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // O_EXCL refuses a name that is already taken, even by a link, so no other file is
        // overwritten; the loop then draws a new random ending.
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        int error = 0;
        // One write may take fewer bytes than asked, so the loop goes on from what was taken; an
        // interrupted call is repeated. Empty data skips the loop and leaves an empty file.
        for (qsizetype written = 0; written < data.size();) {
            const ssize_t n = ::write(fd, data.constData() + written, size_t(data.size() - written));
            if (n > 0) {
                written += n;
            } else if (n < 0 && errno != EINTR) {
                error = errno;
                break;
            }
        }
        // The data must be on the disk before the caller renames the file, or a crash could leave
        // the final name with missing content.
        if (error == 0 && ::fsync(fd) != 0)
            error = errno;
        // The descriptor is closed even after a failure, but the first error is the one reported.
        if (::close(fd) != 0 && error == 0)
            error = errno;
        if (error != 0)
            ::unlink(temporary.constData());
        return error;
    }
    return EEXIST;
}

QString resolvePath(const QString& path, NameCase rule)
{
    QString p = path;
    p.replace(u'\\', u'/');
    if (p.isEmpty())
        return p;
    const bool trailing = p.endsWith(u'/');
    QString current = p.startsWith(u'/') ? QStringLiteral("/") : QDir::currentPath();
    // Once a component is missing this goes off and stays off for the rest of the path, even after
    // a "..".
    bool lookUp = rule == NameCase::Insensitive;
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == u".")
            continue;
        if (part == u"..") {
            current = parentOf(current);
            continue;
        }
        QString next = join(current, part);
        if (lookUp && !QFileInfo::exists(next)) {
            // Sorted by name, so that among entries differing only in case the choice does not
            // depend on the folder's own order.
            const QStringList entries = QDir(current).entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            bool found = false;
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    next = join(current, entry);
                    found = true;
                    break;
                }
            }
            // Below a missing component nothing can be matched.
            lookUp = found;
        }
        current = next;
    }
    if (trailing && !current.endsWith(u'/'))
        current += u'/';
    return current;
}

AppPaths::AppPaths(const QString& programDir, const QString& holvaRoot)
    : m_dir(QDir::cleanPath(QDir(programDir).absolutePath())),
      m_holvaRoot(holvaRoot.isEmpty() ? QDir::homePath() : QDir::cleanPath(QDir(holvaRoot).absolutePath()))
{
}

QString AppPaths::GetAppDir() const
{
    return m_dir.endsWith(u'/') ? m_dir : m_dir + u'/';
}

QString AppPaths::path(const QString& relative, NameCase rule) const
{
    return resolvePath(GetAppDir() + relative, rule);
}

QByteArray AppPaths::ReadAppFile(const QString& name, qint64 maxBytes) const
{
    // No separator is added, as name brings its own. If the folder is "/", the doubled slash
    // disappears when resolvePath splits the path.
    return readWholeFile(resolvePath(m_dir + name), maxBytes);
}

QString AppPaths::holvaDir() const
{
    return join(m_holvaRoot, QStringLiteral("HOLVA/"));
}

QString executableDir()
{
    return QCoreApplication::applicationDirPath();
}

std::optional<QByteArray> readRegularFile(const QString& realPath, qint64 maxBytes)
{
    const QByteArray name = QFile::encodeName(realPath);
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> result;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxBytes) {
        // One byte more than the cap may be read: a file that grew past it, or
        // one that reported less than it holds, is found out that way.
        const qint64 limit = maxBytes + 1;
        QByteArray bytes;
        // A file reporting 10,000 bytes gets a buffer of 10,001, so its end shows as a read of 0
        // without growing. One reporting 0 starts at 4096, or at the limit if that is lower, and
        // the buffer doubles as needed.
        bytes.resize(qsizetype(qMin(limit, qMax<qint64>(4096, qint64(info.st_size) + 1))));
        qint64 filled = 0;
        for (;;) {
            if (filled == bytes.size()) {
                // Stopping here leaves filled at maxBytes + 1, which the check after the loop
                // refuses.
                if (filled == limit)
                    break;
                bytes.resize(qsizetype(qMin(limit, 2 * filled)));
            }
            const ssize_t n = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
            if (n > 0) {
                filled += n;
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                filled = -1;
                break;
            }
        }
        if (filled >= 0 && filled <= maxBytes) {
            bytes.resize(qsizetype(filled));
            result = std::move(bytes);
        }
    }
    ::close(fd);
    return result;
}

QByteArray readWholeFile(const QString& realPath, qint64 maxBytes)
{
    return readRegularFile(realPath, maxBytes).value_or(QByteArray());
}

bool writeWholeFile(const QString& realPath, const QByteArray& data)
{
    return saveWholeFile(realPath, data).ok();
}

Status saveWholeFile(const QString& realPath, const QByteArray& data)
{
    // A link at the path is written through: the file it names is the one meant.
    QFileInfo info(realPath);
    // The bound ends the walk when links lead round in a circle.
    for (int hops = 0; hops < 40 && info.isSymLink(); ++hops)
        info.setFile(info.symLinkTarget());
    const QByteArray target = QFile::encodeName(info.filePath());
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    QByteArray temporary;
    // Over an existing file the new one starts readable by its owner only, so the content is not
    // exposed before the old permissions are put on it.
    int error = writeTemporary(target, data, exists ? 0600 : 0666, temporary);
    if (error == 0 && exists)
        // The file keeps its permissions; the umask does not apply to them.
        ::chmod(temporary.constData(), existing.st_mode & 07777);
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0) {
        // Kept before unlink, which may set errno itself.
        error = errno;
        ::unlink(temporary.constData());
    }
    if (error != 0)
        return Error{1, withReason(realPath, reasonOfErrno(error, Access::Write))};
    return {};
}

NewFileResult writeNewFile(const QString& realPath, const QByteArray& data, Reason* reason)
{
    const auto failed = [reason](int error) {
        if (reason != nullptr)
            *reason = reasonOfErrno(error, Access::Write);
        return NewFileResult::Failed;
    };
    // This only spares a needless write. A file may still appear before the move, and a link that
    // leads nowhere passes here, so the move itself decides.
    if (QFileInfo::exists(realPath))
        return NewFileResult::Exists;
    const QByteArray to = QFile::encodeName(realPath);
    QByteArray from;
    // No chmod follows, so the finished file keeps this owner-only mode.
    if (const int error = writeTemporary(to, data, 0600, from))
        return failed(error);
    int moved = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (moved != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
        // File systems without the no-replace rename: a hard link fails the same way on a taken name.
        moved = ::link(from.constData(), to.constData());
        // The link gave the file a second name; the temporary one has to go.
        if (moved == 0)
            ::unlink(from.constData());
    }
    if (moved != 0) {
        const int error = errno;
        ::unlink(from.constData());
        return error == EEXIST ? NewFileResult::Exists : failed(error);
    }
    return NewFileResult::Written;
}

}  // namespace platform
