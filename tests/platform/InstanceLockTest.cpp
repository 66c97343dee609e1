/*
 * Checks that a lock file admits one InstanceLock at a time, is released when its holder goes out
 * of scope, and can be taken over when the holding process has died.
 */
#include "platform/InstanceLock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(InstanceLock, RefusesASecondInstanceUntilTheFirstEnds)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("Tarvo.lock"));
    {
        platform::InstanceLock first(path);
        ASSERT_TRUE(first.tryLock());
        EXPECT_TRUE(first.tryLock());  // asking again keeps it
        platform::InstanceLock second(path);
        EXPECT_FALSE(second.tryLock());
    }
    platform::InstanceLock third(path);
    EXPECT_TRUE(third.tryLock());
}

TEST(InstanceLock, TakesOverALockLeftByADeadProcess)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("Tarvo.lock"));
    // A child that takes the lock and dies without removing it.
    EXPECT_EXIT(
        {
            platform::InstanceLock lock(path);
            if (lock.tryLock())
                std::_Exit(3);
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(3), "");
    // _Exit runs no destructors, so the file remains; without it the next lock would succeed with
    // nothing to take over.
    ASSERT_TRUE(QFile::exists(path));
    platform::InstanceLock again(path);
    EXPECT_TRUE(again.tryLock());
}
