#include "platform/UserSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(UserSettings, RoundTripsAndSeesWritesOfAnotherProgram)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("Vizur/Vizur.ini"));
    platform::UserSettings tarvo(path);
    const platform::UserSettings quillex(path);

    EXPECT_EQ(tarvo.getSetting(QStringLiteral("Startup"), QStringLiteral("OperTopicID"), QStringLiteral("0")),
              QStringLiteral("0"));
    tarvo.saveSetting(QStringLiteral("Startup"), QStringLiteral("OperTopicID"), QStringLiteral("T23"));
    EXPECT_EQ(quillex.getSetting(QStringLiteral("Startup"), QStringLiteral("OperTopicID"), QStringLiteral("0")),
              QStringLiteral("T23"));

    // Another process rewrites the file behind Qt's back.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    EXPECT_TRUE(before.contains("[Startup]"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Startup]\nOperTopicID=T7\nTestOperTopicID=1234567890123456-8\n");
    f.close();
    EXPECT_EQ(tarvo.getSetting(QStringLiteral("Startup"), QStringLiteral("OperTopicID"), QStringLiteral("0")),
              QStringLiteral("T7"));
    EXPECT_EQ(tarvo.getSetting(QStringLiteral("Startup"), QStringLiteral("TestOperTopicID"), QStringLiteral("0")),
              QStringLiteral("1234567890123456-8"));
}
