#include "platform/Processes.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace platform {

namespace {

// The kernel keeps only the first 15 bytes of a command name.
constexpr int kCommLength = 15;

bool answersTo(const ProcessEntry& p, const QString& name)
{
    for (const QString& n : p.names) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
        if (n.size() == kCommLength && name.size() > kCommLength
            && name.left(kCommLength).compare(n, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

}  // namespace

std::vector<ProcessEntry> listProcesses()
{
    std::vector<ProcessEntry> out;
    const QStringList dirs = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& d : dirs) {
        bool ok = false;
        const qint64 pid = d.toLongLong(&ok);
        if (!ok)
            continue;
        const QString base = QStringLiteral("/proc/") + d;
        ProcessEntry e;
        e.pid = pid;
        const QString comm = QString::fromLocal8Bit(readWholeFile(base + QStringLiteral("/comm"))).trimmed();
        if (!comm.isEmpty())
            e.names << comm;
        const QByteArray cmdline = readWholeFile(base + QStringLiteral("/cmdline"));
        const QByteArray argv0 = cmdline.left(cmdline.indexOf('\0') < 0 ? cmdline.size() : cmdline.indexOf('\0'));
        if (!argv0.isEmpty())
            e.names << QFileInfo(QString::fromLocal8Bit(argv0)).fileName();
        const QString exe = QFileInfo(base + QStringLiteral("/exe")).symLinkTarget();
        if (!exe.isEmpty())
            e.names << QFileInfo(exe).fileName();
        if (!e.names.isEmpty())
            out.push_back(std::move(e));
    }
    return out;
}

int ProcProcessTerminator::terminateByName(const QString& exeName)
{
    const qint64 self = ::getpid();
    int count = 0;
    for (const ProcessEntry& p : listProcesses()) {
        if (p.pid == self || !answersTo(p, exeName))
            continue;
        if (::kill(pid_t(p.pid), SIGKILL) == 0)
            ++count;
    }
    return count;
}

}  // namespace platform
