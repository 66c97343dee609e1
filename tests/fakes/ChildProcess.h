#pragma once

// Steps a test takes in a child process of its own: mounts of its own (a
// read-only disk, a small disk) and an unprivileged user, none of which may
// touch the test process or the machine.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace fakes {

// What `run` returned in a forked child; nullopt when the child did not end
// normally.
inline std::optional<QString> inChildProcess(const std::function<QString()>& run)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const QByteArray out = run().toUtf8();
        for (qsizetype done = 0; done < out.size();) {
            const ssize_t n = ::write(ends[1], out.constData() + done, size_t(out.size() - done));
            if (n < 0 && errno != EINTR)
                ::_exit(2);
            done += n > 0 ? n : 0;
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    QByteArray got;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(ends[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return QString::fromUtf8(got);
}

inline bool writeProcFile(const char* path, const QByteArray& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return ok;
}

// Gives the calling process mounts of its own that nothing outside sees, in
// a user namespace of its own where it may not mount otherwise. Only a
// process with one thread may enter one: call it in a child. False where the
// machine refuses.
inline bool enterOwnMounts()
{
    if (::unshare(CLONE_NEWNS) != 0) {
        const QByteArray uid = QByteArray::number(::geteuid());
        const QByteArray gid = QByteArray::number(::getegid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeProcFile("/proc/self/setgroups", "deny")
            || !writeProcFile("/proc/self/uid_map", "0 " + uid + " 1")
            || !writeProcFile("/proc/self/gid_map", "0 " + gid + " 1"))
            return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Makes the folder read-only in place: its disk is mounted read-only there.
inline bool mountReadOnly(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct statvfs disk {};
    if (::statvfs(path.constData(), &disk) != 0)
        return false;
    // A user namespace may not drop the flags the outer mount has.
    unsigned long kept = 0;
    for (const auto& [st, ms] : {std::pair{ST_NOSUID, MS_NOSUID},
                                 {ST_NODEV, MS_NODEV},
                                 {ST_NOEXEC, MS_NOEXEC},
                                 {ST_NOATIME, MS_NOATIME},
                                 {ST_NODIRATIME, MS_NODIRATIME},
                                 {ST_RELATIME, MS_RELATIME}}) {
        if (disk.f_flag & st)
            kept |= ms;
    }
    return ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0
           && ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY | kept, nullptr)
                  == 0;
}

// Mounts an empty disk of `bytes` on the folder.
inline bool mountSmallDisk(const QString& folder, qint64 bytes)
{
    const QByteArray options = "size=" + QByteArray::number(bytes);
    return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
}

// Runs the rest of the calling process as user and group "nobody" when it
// runs as root, so that permissions count.
inline bool becomeUnprivileged()
{
    if (::geteuid() != 0)
        return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0 && ::geteuid() != 0;
}

}  // namespace fakes
