#include "platform/Processes.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// The kernel keeps only the first 15 bytes of a command name.
constexpr int kCommLength = 15;

// After SIGKILL the process is gone at once; its files close as it is reaped.
constexpr std::chrono::milliseconds kKillWait{500};

// Through the system calls themselves: the C library's header for them
// declares no C linkage.
int pidfdOpen(qint64 pid)
{
    return int(::syscall(SYS_pidfd_open, pid_t(pid), 0u));
}

bool pidfdSignal(int fd, int signal)
{
    return ::syscall(SYS_pidfd_send_signal, fd, signal, nullptr, 0u) == 0;
}

// The value of a "Name:\t..." line of /proc/<pid>/status.
QByteArray statusField(const QByteArray& status, const QByteArray& name)
{
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed();
    }
    return {};
}

class Pidfd {
public:
    explicit Pidfd(int fd) : m_fd(fd) {}
    Pidfd(Pidfd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Pidfd& operator=(Pidfd&&) = delete;
    ~Pidfd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Waits until every process has ended or the time is up; those that ended are
// taken out of the list.
void waitForEnd(std::vector<Pidfd>& held, std::chrono::milliseconds wait)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + wait;
    while (!held.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return;
        std::vector<pollfd> fds;
        for (const Pidfd& p : held)
            fds.push_back({p.fd(), POLLIN, 0});
        const int ready = ::poll(fds.data(), fds.size(), int(left.count()));
        if (ready < 0 && errno != EINTR)
            return;
        std::vector<Pidfd> running;
        for (size_t i = 0; i < held.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)))
                running.push_back(std::move(held[i]));
        }
        held = std::move(running);
    }
}

}  // namespace

bool answersTo(const ProcessEntry& p, const QString& name)
{
    if (name.isEmpty())
        return false;
    if (!p.exeName.isEmpty())
        return p.exeName.compare(name, Qt::CaseInsensitive) == 0;
    return QFile::encodeName(name).size() <= kCommLength
           && p.commandName.compare(name, Qt::CaseInsensitive) == 0;
}

bool mayEnd(const ProcessEntry& process, qint64 selfPid, qint64 selfUid)
{
    return process.pid > 0 && process.pid != selfPid && process.realUid >= 0 && process.realUid == selfUid;
}

std::optional<ProcessEntry> readProcess(qint64 pid)
{
    const QString base = QStringLiteral("/proc/") + QString::number(pid);
    const QByteArray status = readWholeFile(base + QStringLiteral("/status"), filecap::kProcessInfo);
    if (status.isEmpty())
        return std::nullopt;
    const QByteArray state = statusField(status, "State");
    if (state.startsWith('Z') || state.startsWith('X'))
        return std::nullopt;
    ProcessEntry e;
    e.pid = pid;
    bool ok = false;
    const QByteArray uid = statusField(status, "Uid").split('\t').value(0);
    e.realUid = uid.toLongLong(&ok);
    if (!ok)
        e.realUid = -1;
    QByteArray comm = readWholeFile(base + QStringLiteral("/comm"), filecap::kProcessInfo);
    if (comm.endsWith('\n'))
        comm.chop(1);
    e.commandName = QString::fromLocal8Bit(comm);
    QString exe = QFileInfo(base + QStringLiteral("/exe")).symLinkTarget();
    // An executable replaced or removed since it started still names the program.
    if (exe.endsWith(QLatin1String(" (deleted)")))
        exe.chop(10);
    e.exeName = QFileInfo(exe).fileName();
    if (e.exeName.isEmpty() && e.commandName.isEmpty())
        return std::nullopt;
    return e;
}

std::vector<ProcessEntry> listProcesses()
{
    std::vector<ProcessEntry> out;
    const QStringList dirs = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& d : dirs) {
        bool ok = false;
        const qint64 pid = d.toLongLong(&ok);
        if (!ok)
            continue;
        if (auto e = readProcess(pid))
            out.push_back(std::move(*e));
    }
    return out;
}

int ProcProcessTerminator::terminateByName(const QString& exeName)
{
    const qint64 self = ::getpid();
    const qint64 uid = ::getuid();
    std::vector<Pidfd> held;
    for (const ProcessEntry& listed : listProcesses()) {
        if (!mayEnd(listed, self, uid) || !answersTo(listed, exeName))
            continue;
        Pidfd fd(pidfdOpen(listed.pid));
        if (fd.fd() < 0)
            continue;
        // The pid may have gone to another process between the listing and
        // the open: the process now held must still be one to end.
        const std::optional<ProcessEntry> now = readProcess(listed.pid);
        if (!now || !mayEnd(*now, self, uid) || !answersTo(*now, exeName))
            continue;
        if (!pidfdSignal(fd.fd(), SIGTERM))
            continue;
        held.push_back(std::move(fd));
    }
    const int asked = int(held.size());
    waitForEnd(held, m_wait);
    for (const Pidfd& p : held)
        pidfdSignal(p.fd(), SIGKILL);
    waitForEnd(held, kKillWait);
    return asked;
}

}  // namespace platform
