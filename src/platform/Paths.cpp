#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

QString join(const QString& dir, const QString& name)
{
    return dir.endsWith(u'/') ? dir + name : dir + u'/' + name;
}

QString parentOf(const QString& dir)
{
    if (dir == u"/")
        return dir;
    const qsizetype slash = dir.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : dir.left(slash);
}

}  // namespace

QString resolvePath(const QString& path, NameCase rule)
{
    QString p = path;
    p.replace(u'\\', u'/');
    if (p.isEmpty())
        return p;
    const bool trailing = p.endsWith(u'/');
    QString current = p.startsWith(u'/') ? QStringLiteral("/") : QDir::currentPath();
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

QByteArray AppPaths::ReadAppFile(const QString& name) const
{
    return readWholeFile(resolvePath(m_dir + name));
}

QString AppPaths::holvaDir() const
{
    return join(m_holvaRoot, QStringLiteral("HOLVA/"));
}

QString executableDir()
{
    return QCoreApplication::applicationDirPath();
}

QByteArray readWholeFile(const QString& realPath)
{
    QFile f(realPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeWholeFile(const QString& realPath, const QByteArray& data)
{
    return saveWholeFile(realPath, data).ok();
}

Status saveWholeFile(const QString& realPath, const QByteArray& data)
{
    QSaveFile f(realPath);
    if (!f.open(QIODevice::WriteOnly))
        return Error{1, realPath + QStringLiteral(": ") + f.errorString()};
    if (f.write(data) != data.size()) {
        const QString reason = f.errorString();
        f.cancelWriting();
        return Error{1, realPath + QStringLiteral(": ") + reason};
    }
    if (!f.commit())
        return Error{1, realPath + QStringLiteral(": ") + f.errorString()};
    return {};
}

NewFileResult writeNewFile(const QString& realPath, const QByteArray& data)
{
    if (QFileInfo::exists(realPath))
        return NewFileResult::Exists;
    QTemporaryFile tmp(realPath + QStringLiteral(".XXXXXX"));
    if (!tmp.open() || tmp.write(data) != data.size() || !tmp.flush())
        return NewFileResult::Failed;
    tmp.close();
    const QByteArray from = QFile::encodeName(tmp.fileName());
    const QByteArray to = QFile::encodeName(realPath);
    int moved = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (moved != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
        // File systems without the no-replace rename: a hard link fails the same way on a taken name.
        moved = ::link(from.constData(), to.constData());
        if (moved == 0)
            ::unlink(from.constData());
    }
    if (moved != 0)
        return errno == EEXIST ? NewFileResult::Exists : NewFileResult::Failed;
    tmp.setAutoRemove(false);
    return NewFileResult::Written;
}

}  // namespace platform
