#pragma once

#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace platform {

// One running process as the process list shows it.
struct ProcessEntry {
    qint64 pid = 0;
    qint64 realUid = -1;  // -1 when it could not be read
    // The file name of its executable (/proc/<pid>/exe: a program started
    // through a link shows the file the link leads to); empty when it cannot
    // be read.
    QString exeName;
    // Its command name, which the kernel cuts to 15 bytes and any program may
    // set for itself.
    QString commandName;
};

// The running processes, read from /proc; processes that have already ended
// and wait only to be reaped are left out.
std::vector<ProcessEntry> listProcesses();
// One process by its id, read afresh; nothing when it is gone or has ended.
std::optional<ProcessEntry> readProcess(qint64 pid);

// Whether the process runs the executable exeName: its executable's whole
// file name, without regard to case. Only where the executable cannot be read
// does the command name count, and then only for an exeName that fits in it
// whole (15 bytes at most). A process's first argument never counts: any
// program can give itself any name there.
bool answersTo(const ProcessEntry& process, const QString& exeName);
// Whether a program running as selfPid under the real user selfUid may end
// the process: only one of the same real user, never itself.
bool mayEnd(const ProcessEntry& process, qint64 selfPid, qint64 selfUid);

// Ends running programs by executable file name, as the programs ended the
// development tool before a test and before grading.
class ProcessTerminator {
public:
    virtual ~ProcessTerminator() = default;
    // Ends every process of this user (other than the caller) that answers to
    // exeName without regard to case, and returns once they have gone or the
    // wait is over. Returns how many were asked to end.
    virtual int terminateByName(const QString& exeName) = 0;
};

// The real one. Each process is held by a pidfd from the moment it is chosen,
// so a pid that is reused meanwhile is never hit. All are sent SIGTERM; the
// routine then waits up to `wait` for them to end (blocking, with no event
// loop, so nothing else of the program runs meanwhile) and sends SIGKILL to
// those left.
class ProcProcessTerminator final : public ProcessTerminator {
public:
    explicit ProcProcessTerminator(std::chrono::milliseconds wait = std::chrono::seconds(3)) : m_wait(wait) {}
    int terminateByName(const QString& exeName) override;

private:
    std::chrono::milliseconds m_wait;
};

}  // namespace platform
