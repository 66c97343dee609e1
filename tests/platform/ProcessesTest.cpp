/*
 * Checks how running programs are found by executable name and ended, using real child processes,
 * mostly copies of sleep under unique names. readProcess and listProcesses supply entries,
 * answersTo decides on the name and mayEnd on the owner; these two rules are also tested alone
 * with made-up entries. terminateByName sends SIGTERM, follows with SIGKILL when the wait runs
 * out, and returns how many programs it ended. Tests confirm through the QProcess which signal did
 * it, and they need Linux with /bin/sleep and /bin/bash.
 */
#include "platform/Processes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QString uniqueName(const QString& pattern)
{
    // Eight hex digits replace %1. "KT%1.EXE" thus comes to 14 characters, which fits the 15 bytes
    // Linux keeps of a command name; a longer pattern gets cut there.
    return pattern.arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
}

// A copy of sleep named name in dir; its path, or nothing.
QString copyOfSleep(const QTemporaryDir& dir, const QString& name)
{
    const QString exe = dir.filePath(name);
    if (!QFile::copy(QStringLiteral("/bin/sleep"), exe))
        return {};
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner);
    return exe;
}

// A copy of sleep under a name nothing else on the machine uses, started as a
// child; with ignoreTerm it is deaf to SIGTERM (the disposition survives exec).
class NamedChild {
public:
    explicit NamedChild(bool ignoreTerm = false, const QString& pattern = QStringLiteral("KT%1.EXE"))
        : name(uniqueName(pattern))
    {
        const QString exe = copyOfSleep(tmp, name);
        // Nothing is started if the copy failed; the tests notice by asserting that the process is
        // running.
        if (exe.isEmpty())
            return;
        // The modifier runs in the child between fork and exec, so the test program's own handling
        // of SIGTERM does not change.
        if (ignoreTerm)
            process.setChildProcessModifier([] { ::signal(SIGTERM, SIG_IGN); });
        start(exe, {QStringLiteral("30")});
    }
    // Runs program with arguments instead, under the name given.
    NamedChild(const QString& givenName, const QString& program, const QStringList& arguments)
        : name(givenName)
    {
        start(program, arguments);
    }
    ~NamedChild()
    {
        if (process.state() != QProcess::NotRunning) {
            // kill sends SIGKILL, which also ends a child that ignores SIGTERM. Waiting afterwards
            // collects it before the members are destroyed.
            process.kill();
            process.waitForFinished();
        }
    }
    void start(const QString& program, const QStringList& arguments)
    {
        process.start(program, arguments);
        process.waitForStarted();
    }
    // The signal that ended it, once it has.
    int endedBy()
    {
        // Gives 0 if the child is still running after five seconds or exited by itself. After a
        // death by signal, QProcess on Unix holds the signal number as the exit code.
        if (!process.waitForFinished(5000) || process.exitStatus() != QProcess::CrashExit)
            return 0;
        return process.exitCode();
    }

    // Declared first and so destroyed last: the folder with the executable goes only after the
    // process object.
    QTemporaryDir tmp;
    QString name;
    QProcess process;
};

}  // namespace

TEST(Processes, ListsAChildByItsNamesAndOwner)
{
    NamedChild child;
    ASSERT_EQ(child.process.state(), QProcess::Running);
    const auto entry = platform::readProcess(child.process.processId());
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->exeName, child.name);
    EXPECT_EQ(entry->commandName, child.name);
    EXPECT_EQ(entry->realUid, qint64(::getuid()));
    bool listed = false;
    for (const auto& p : platform::listProcesses())
        listed = listed || (p.pid == child.process.processId() && p.exeName == child.name);
    EXPECT_TRUE(listed);
}

TEST(Processes, EndsOnSigtermWithoutWaitingOutTheTime)
{
    NamedChild child;
    ASSERT_EQ(child.process.state(), QProcess::Running);
    // Another letter case of the name: the comparison ignores case.
    platform::ProcProcessTerminator terminator(std::chrono::seconds(30));
    EXPECT_EQ(terminator.terminateByName(child.name.toLower()), 1);
    EXPECT_EQ(child.endedBy(), SIGTERM);
    // endedBy has collected the child by now, so nothing with that name is left to count.
    EXPECT_EQ(terminator.terminateByName(child.name), 0);
}

TEST(Processes, OneThatIgnoresSigtermIsKilledAfterTheWait)
{
    NamedChild deaf(true);
    NamedChild other;
    ASSERT_EQ(deaf.process.state(), QProcess::Running);
    // The deaf child uses up the whole wait, so a short one keeps the test quick.
    platform::ProcProcessTerminator terminator(std::chrono::milliseconds(200));
    EXPECT_EQ(terminator.terminateByName(deaf.name), 1);
    // Gone by the time the call returns: the caller may touch its files.
    EXPECT_FALSE(platform::readProcess(deaf.process.processId()).has_value());
    EXPECT_EQ(deaf.endedBy(), SIGKILL);
    // A program of another name runs on.
    EXPECT_EQ(other.process.state(), QProcess::Running);
}

TEST(Processes, OwnerRule)
{
    constexpr qint64 self = 4242;
    constexpr qint64 uid = 1000;
    // Both the owner and the pid must allow it. The row for the program itself has the matching
    // user, so only its pid rules it out. Pid 0 must never pass, because kill with 0 signals the
    // caller's whole process group.
    const struct {
        const char* what;
        qint64 pid;
        qint64 realUid;
        bool ends;
    } cases[] = {
        {"same user", 77, 1000, true},
        {"another user", 77, 1001, false},
        {"root", 77, 0, false},
        {"owner unreadable", 77, -1, false},
        {"the program itself", self, 1000, false},
        {"no pid", 0, 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ProcessEntry p;
        p.pid = c.pid;
        p.realUid = c.realUid;
        p.exeName = QStringLiteral("MSDEV.EXE");
        EXPECT_EQ(platform::mayEnd(p, self, uid), c.ends);
    }
}

TEST(Processes, TheExecutablesWholeNameCounts)
{
    const QString tool = QStringLiteral("MSDEV.EXE");
    const QString longTool = QStringLiteral("AVeryLongToolName.exe");
    // A readable executable name decides alone, whatever the command name says. The command name
    // stands in only when the executable is unreadable, and it must then equal the wanted name:
    // "AVeryLongToolNa" is the first 15 bytes of the long tool's name, but other programs could
    // share them, so it does not count. An empty wanted name matches nothing, not even an entry
    // with empty names.
    const struct {
        const char* what;
        const char* exeName;
        const char* commandName;
        QString wanted;
        bool answers;
    } cases[] = {
        {"its executable", "MSDEV.EXE", "MSDEV.EXE", tool, true},
        {"without regard to case", "msdev.exe", "msdev.exe", tool, true},
        {"a part of the name", "MSDEV", "MSDEV", tool, false},
        {"a longer name", "MSDEV.EXE2", "MSDEV.EXE2", tool, false},
        {"a long name, whole", "AVeryLongToolName.exe", "AVeryLongToolNa", longTool, true},
        {"another executable started through a link of that name", "geany", "MSDEV.EXE", tool, false},
        {"another executable that gave itself the name", "sh", "MSDEV.EXE", tool, false},
        {"executable unreadable: the command name", "", "MSDEV.EXE", tool, true},
        {"executable unreadable: a command name cut to 15 bytes", "", "AVeryLongToolNa", longTool, false},
        {"nothing readable", "", "", tool, false},
        {"no name asked for", "", "", QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ProcessEntry p;
        p.exeName = QString::fromUtf8(c.exeName);
        p.commandName = QString::fromUtf8(c.commandName);
        EXPECT_EQ(platform::answersTo(p, c.wanted), c.answers);
    }
}

TEST(Processes, AProgramCallingItselfByTheNameIsNotEnded)
{
    platform::ProcProcessTerminator terminator(std::chrono::milliseconds(200));
    // The name as its first argument (and so in the command line) only.
    const QString name = uniqueName(QStringLiteral("KT%1.EXE"));
    // exec replaces the shell with sleep under the same pid, and -a changes only its first
    // argument; the executable is still sleep.
    NamedChild named(name, QStringLiteral("/bin/bash"),
                     {QStringLiteral("-c"), QStringLiteral("exec -a %1 sleep 30").arg(name)});
    ASSERT_EQ(named.process.state(), QProcess::Running);
    // Started through a link of the name: it runs as the file the link leads to.
    QTemporaryDir dir;
    const QString real = uniqueName(QStringLiteral("kt%1-real"));
    const QString target = copyOfSleep(dir, real);
    ASSERT_FALSE(target.isEmpty());
    // Linux takes the command name from the path that was started, here the link, while the
    // executable is the file behind it. The two names get separate random parts, so they cannot be
    // confused.
    const QString link = dir.filePath(uniqueName(QStringLiteral("KT%1.EXE")));
    ASSERT_TRUE(QFile::link(target, link));
    NamedChild linked(QFileInfo(link).fileName(), link, {QStringLiteral("30")});
    ASSERT_EQ(linked.process.state(), QProcess::Running);
    const auto entry = platform::readProcess(linked.process.processId());
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->commandName, linked.name);
    EXPECT_EQ(entry->exeName, real);

    EXPECT_EQ(terminator.terminateByName(named.name), 0);
    EXPECT_EQ(terminator.terminateByName(linked.name), 0);
    EXPECT_EQ(named.process.state(), QProcess::Running);
    EXPECT_EQ(linked.process.state(), QProcess::Running);
    // Ending it by its real name shows that the zero above came from the name rule and not from a
    // program that could not be ended.
    EXPECT_EQ(terminator.terminateByName(real), 1);
    EXPECT_EQ(linked.endedBy(), SIGTERM);
}

TEST(Processes, ALongNameIsComparedWhole)
{
    NamedChild child(false, QStringLiteral("KT%1-long-tool-name.EXE"));
    ASSERT_EQ(child.process.state(), QProcess::Running);
    platform::ProcProcessTerminator terminator(std::chrono::seconds(30));
    // Its command name holds only the first 15 bytes, which never count.
    EXPECT_EQ(terminator.terminateByName(child.name.left(15)), 0);
    // A different long name with the same first 15 bytes; comparing cut names would end the wrong
    // program here.
    EXPECT_EQ(terminator.terminateByName(child.name.left(15) + QStringLiteral("x.EXE")), 0);
    EXPECT_EQ(terminator.terminateByName(child.name), 1);
    EXPECT_EQ(child.endedBy(), SIGTERM);
}

TEST(Processes, AProgramWhoseFileIsGoneIsStillKnownByItsName)
{
    NamedChild child;
    ASSERT_EQ(child.process.state(), QProcess::Running);
    // Linux lets a program run on after its file is removed, but the link /proc/PID/exe then reads
    // with " (deleted)" after the path. The name has to match in spite of that.
    ASSERT_TRUE(QFile::remove(child.tmp.filePath(child.name)));
    platform::ProcProcessTerminator terminator(std::chrono::seconds(30));
    EXPECT_EQ(terminator.terminateByName(child.name), 1);
    EXPECT_EQ(child.endedBy(), SIGTERM);
}
