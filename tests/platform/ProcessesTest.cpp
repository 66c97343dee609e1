#include "platform/Processes.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A copy of sleep under a name nothing else on the machine uses, started as a
// child; with ignoreTerm it is deaf to SIGTERM (the disposition survives exec).
class NamedChild {
public:
    explicit NamedChild(bool ignoreTerm = false)
        : name(QStringLiteral("KT%1.EXE").arg(QUuid::createUuid().toString(QUuid::Id128).left(8)))
    {
        const QString exe = tmp.filePath(name);
        if (!QFile::copy(QStringLiteral("/bin/sleep"), exe))
            return;
        QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner);
        if (ignoreTerm)
            process.setChildProcessModifier([] { ::signal(SIGTERM, SIG_IGN); });
        process.start(exe, {QStringLiteral("30")});
        process.waitForStarted();
    }
    ~NamedChild()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    // The signal that ended it, once it has.
    int endedBy()
    {
        if (!process.waitForFinished(5000) || process.exitStatus() != QProcess::CrashExit)
            return 0;
        return process.exitCode();
    }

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
    EXPECT_TRUE(entry->names.contains(child.name));
    EXPECT_EQ(entry->realUid, qint64(::getuid()));
    bool listed = false;
    for (const auto& p : platform::listProcesses())
        listed = listed || (p.pid == child.process.processId() && p.names.contains(child.name));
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
    EXPECT_EQ(terminator.terminateByName(child.name), 0);
}

TEST(Processes, OneThatIgnoresSigtermIsKilledAfterTheWait)
{
    NamedChild deaf(true);
    NamedChild other;
    ASSERT_EQ(deaf.process.state(), QProcess::Running);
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
        p.names << QStringLiteral("MSDEV.EXE");
        EXPECT_EQ(platform::mayEnd(p, self, uid), c.ends);
    }
}

TEST(Processes, NamesCompareWholeAndWithoutCase)
{
    platform::ProcessEntry p;
    p.names << QStringLiteral("msdev.exe") << QStringLiteral("MSDEV.EXE");
    EXPECT_TRUE(platform::answersTo(p, QStringLiteral("MSDEV.EXE")));
    EXPECT_TRUE(platform::answersTo(p, QStringLiteral("Msdev.Exe")));
    EXPECT_FALSE(platform::answersTo(p, QStringLiteral("MSDEV")));
    EXPECT_FALSE(platform::answersTo(p, QStringLiteral("MSDEV.EXE2")));
    // The kernel cuts a command name to 15 bytes.
    platform::ProcessEntry cut;
    cut.names << QStringLiteral("averylongtoolna");
    EXPECT_TRUE(platform::answersTo(cut, QStringLiteral("AVeryLongToolName.exe")));
}
