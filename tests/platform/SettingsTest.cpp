#include "platform/ProgramConfig.h"
#include "platform/UserSettings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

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

TEST(ProgramConfig, GivesFileValuesOrDefaults)
{
    QTemporaryDir tmp;
    const std::vector<platform::ConfigSetting> table{
        {QStringLiteral("DatabasePassword"), QStringLiteral("plumbo")},
        {QStringLiteral("WebAddress"), QString()},
    };
    const platform::ProgramConfig config(tmp.filePath(QStringLiteral("Tarvo.conf")), table);
    EXPECT_EQ(config.value(QStringLiteral("DatabasePassword")), QStringLiteral("plumbo"));  // no file yet

    ASSERT_TRUE(config.writeAll({{QStringLiteral("WebAddress"), QStringLiteral("https://example.org/a?b=1")}}));
    EXPECT_EQ(config.value(QStringLiteral("DatabasePassword")), QStringLiteral("plumbo"));
    EXPECT_EQ(config.value(QStringLiteral("WebAddress")), QStringLiteral("https://example.org/a?b=1"));

    QFile f(config.filePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[General]\nDatabasePassword=other\n");
    f.close();
    EXPECT_EQ(config.value(QStringLiteral("DatabasePassword")), QStringLiteral("other"));
    EXPECT_EQ(config.value(QStringLiteral("WebAddress")), QString());
    EXPECT_THROW(config.value(QStringLiteral("NoSuchKey")), std::invalid_argument);

    // A reinstall adds what is missing and keeps what the user changed.
    ASSERT_TRUE(config.writeMissing());
    EXPECT_EQ(config.value(QStringLiteral("DatabasePassword")), QStringLiteral("other"));
    QSettings raw(config.filePath(), QSettings::IniFormat);
    EXPECT_TRUE(raw.contains(QStringLiteral("WebAddress")));
}
