#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace platform {

// The previous-instance test: a lock file held for the whole run. A lock left
// behind by a process that died is taken over.
class InstanceLock {
public:
    explicit InstanceLock(const QString& lockPath);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // "<runtime folder>/<programName>.lock" ($XDG_RUNTIME_DIR, else the temp folder).
    static QString defaultPath(const QString& programName);

    // True when this object now holds the lock; false while another instance holds it.
    bool tryLock();

private:
    std::unique_ptr<QLockFile> m_lock;
};

}  // namespace platform
