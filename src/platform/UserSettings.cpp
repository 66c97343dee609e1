#include "platform/UserSettings.h"

#include "platform/Paths.h"
#include "platform/ReasonText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The errno of making the folder and the missing folders above it; 0 when it is there.
int makeFolders(const QByteArray& folder)
{
    struct stat info {};
    if (::stat(folder.constData(), &info) == 0)
        return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    const qsizetype slash = folder.lastIndexOf('/');
    if (slash > 0) {
        if (const int error = makeFolders(folder.left(slash)))
            return error;
    }
    return ::mkdir(folder.constData(), 0777) == 0 || errno == EEXIST ? 0 : errno;
}

// QSettings tells a failed write by its status alone. Its steps are taken
// again here, leaving the file as it is, to learn the system's reason: the
// folders made, the file opened for writing, and a file of about the size it
// would have written beside it.
Reason writeFailure(const QString& iniPath, qint64 size)
{
    const QFileInfo info(iniPath);
    const QByteArray file = QFile::encodeName(info.absoluteFilePath());
    int error = makeFolders(QFile::encodeName(info.absolutePath()));
    if (error == 0) {
        const int fd = ::open(file.constData(), O_RDWR | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        else if (errno != ENOENT)
            error = errno;
    }
    if (error == 0) {
        QByteArray temporary;
        error = writeTemporary(file, QByteArray(size, ' '), 0600, temporary);
        if (error == 0)
            ::unlink(temporary.constData());
    }
    return error == 0 ? Reason::Unknown : reasonOfErrno(error, Access::Write);
}

}  // namespace

UserSettings::UserSettings(QString iniPath) : m_iniPath(std::move(iniPath)) {}

QString UserSettings::defaultPath(const QString& application)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + u'/' + application + u'/' + application + QStringLiteral(".ini");
}

QString UserSettings::getSetting(const QString& section, const QString& key, const QString& fallback) const
{
    QSettings store(m_iniPath, QSettings::IniFormat);
    store.sync();  // picks up a file another process rewrote since Qt last read it
    return store.value(section + u'/' + key, fallback).toString();
}

Status UserSettings::saveSetting(const QString& section, const QString& key, const QString& value)
{
    QDir().mkpath(QFileInfo(m_iniPath).absolutePath());
    QSettings store(m_iniPath, QSettings::IniFormat);
    store.setValue(section + u'/' + key, value);
    store.sync();
    if (store.status() != QSettings::NoError) {
        const qint64 size =
            QFileInfo(m_iniPath).size() + (section.size() + key.size() + value.size()) * 4 + 8;
        return Error{1, QStringLiteral("无法写入 ") + withReason(m_iniPath, writeFailure(m_iniPath, size))};
    }
    return {};
}

}  // namespace platform
