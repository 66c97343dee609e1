#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

// One running process as the process list shows it.
struct ProcessEntry {
    qint64 pid = 0;
    // The names it answers to: its command name, and the file names of its
    // first argument and its executable. A script started by its own name
    // shows that name as its command name.
    QStringList names;
};

// The running processes, read from /proc.
std::vector<ProcessEntry> listProcesses();

// Ends running programs by executable file name, as the programs ended the
// development tool before grading.
class ProcessTerminator {
public:
    virtual ~ProcessTerminator() = default;
    // Kills every process of this user (other than the caller) one of whose
    // names equals exeName without regard to case; does not wait. Returns how
    // many were signalled.
    virtual int terminateByName(const QString& exeName) = 0;
};

class ProcProcessTerminator final : public ProcessTerminator {
public:
    int terminateByName(const QString& exeName) override;
};

}  // namespace platform
