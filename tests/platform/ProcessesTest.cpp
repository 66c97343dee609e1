#include "platform/Processes.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

TEST(Processes, ListsAndTerminatesByExecutableName)
{
    QTemporaryDir tmp;
    // A copy of sleep under a name nothing else on the machine uses.
    const QString name = QStringLiteral("KT%1.EXE").arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    const QString exe = tmp.filePath(name);
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), exe));
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner);

    QProcess child;
    child.start(exe, {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());

    bool listed = false;
    for (const auto& p : platform::listProcesses()) {
        if (p.pid == child.processId())
            listed = p.names.contains(name);
    }
    EXPECT_TRUE(listed);

    platform::ProcProcessTerminator terminator;
    EXPECT_EQ(terminator.terminateByName(name.toLower()), 1);
    EXPECT_TRUE(child.waitForFinished(5000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(terminator.terminateByName(name), 0);
}
