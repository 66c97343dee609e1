/*
 * Wraps a QLockFile whose lifetime is that of the claim: destroying the object releases the lock.
 */
#include "platform/InstanceLock.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace platform {

InstanceLock::InstanceLock(const QString& lockPath) : m_lock(std::make_unique<QLockFile>(lockPath))
{
    m_lock->setStaleLockTime(0);  // never steal a lock from a live process, however old
}

// Defined here, where QLockFile is a complete type, as the unique_ptr needs to delete it.
InstanceLock::~InstanceLock() = default;

QString InstanceLock::defaultPath(const QString& programName)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + u'/' + programName + QStringLiteral(".lock");
}

bool InstanceLock::tryLock()
{
    // Checking isLocked first makes repeated calls by the holder return true; the timeout 0 means
    // no waiting.
    return m_lock->isLocked() || m_lock->tryLock(0);
}

}  // namespace platform
