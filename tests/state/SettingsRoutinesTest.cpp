/*
 * Checks how the module keeps its small values in the "Startup" section of the per-user settings.
 * Values are either saved through the module and read back, or planted directly in the store to
 * see how odd text is parsed. A topic number is stored with the subject letter in front, and
 * reading it yields the number and sets LastOperSubject as a side effect. The last tests cover a
 * settings path that cannot be written and a second store on the same path.
 */
#include "StateFixture.h"

namespace {

// Goes round the module's save routines, so a test can plant text that they would not write
// themselves.
void put(StateFixture& fx, const char* key, const QString& value)
{
    fx.userSettings.saveSetting(QStringLiteral("Startup"), QString::fromLatin1(key), value);
}

}  // namespace

TEST(SettingsRoutines, GetOperTopicIDReadsTheLetterAndTheNumber)
{
    struct Case {
        const char* name;
        // nullopt means the key was never saved, while an empty string is a saved value. The two
        // give different letters: "0" for the first, nothing for the second.
        std::optional<QString> stored;
        QString last;
        qint32 set;
    };
    // The first character becomes the subject and the rest is read as a number: blanks are
    // skipped, so "T 1 5" gives 15, and reading stops at junk, so "T12x" gives 12. A half goes to
    // the even neighbour, so 2.5 becomes 2.
    const Case cases[] = {
        {"fresh user", std::nullopt, QStringLiteral("0"), 0},
        {"T23", QStringLiteral("T23"), QStringLiteral("T"), 23},
        {"trailing junk", QStringLiteral("T12x"), QStringLiteral("T"), 12},
        {"other subject", QStringLiteral("B7"), QStringLiteral("B"), 7},
        {"blanks inside", QStringLiteral("T 1 5"), QStringLiteral("T"), 15},
        {"unreadable", QStringLiteral("Txyz"), QStringLiteral("T"), 0},
        {"half rounds to even", QStringLiteral("T2.5"), QStringLiteral("T"), 2},
        {"empty", QString(), QString(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateFixture fx;
        if (c.stored)
            put(fx, "OperTopicID", *c.stored);
        // This call has to come first, since it is what fills LastOperSubject.
        EXPECT_EQ(fx.module.GetOperTopicID(), c.set);
        EXPECT_EQ(fx.module.LastOperSubject, c.last);
    }
}

TEST(SettingsRoutines, SaveAndGetRoundTrip)
{
    StateFixture fx;
    // The save routines put this letter before the number, so it must be set before them: 23 is
    // stored as "T23".
    fx.module.SubjectCode = QStringLiteral("T");
    const qint32 set = 23;
    fx.module.SaveOperTopicID(set);
    EXPECT_EQ(fx.module.GetOperTopicID(), 23);
    EXPECT_EQ(fx.module.LastOperSubject, QStringLiteral("T"));

    // Reads the raw text past the module's parsing. The "-" default makes a key that was never
    // written differ from the expected values.
    const auto stored = [&](const char* key) {
        return fx.userSettings.getSetting(QStringLiteral("Startup"), QString::fromLatin1(key), QStringLiteral("-"));
    };
    fx.module.SavePenTopicID(5);
    fx.module.SaveOfficeExTopicID(105);
    EXPECT_EQ(stored("OperTopicID"), QStringLiteral("T23"));
    EXPECT_EQ(stored("PenTopicID"), QStringLiteral("T5"));
    EXPECT_EQ(stored("OfficeExTopicID"), QStringLiteral("T105"));

    EXPECT_EQ(fx.module.GetTestOperTopicID(), QStringLiteral("0"));
    // These identifiers are kept as whole text, with no subject letter added and no conversion to
    // a number.
    const QString ticket = QStringLiteral("1234567890123456");
    fx.module.SaveTestOperTopicID(ticket + QStringLiteral("-xxxx-7"));
    EXPECT_EQ(fx.module.GetTestOperTopicID(), QStringLiteral("1234567890123456-xxxx-7"));
    EXPECT_EQ(fx.module.GetOfficeTestTopicID(), QStringLiteral("0"));
    fx.module.SaveOfficeTestTopicID(ticket + QStringLiteral("-3"));
    EXPECT_EQ(fx.module.GetOfficeTestTopicID(), QStringLiteral("1234567890123456-3"));

    EXPECT_EQ(fx.module.GetSuccessTime(), 0);
    fx.module.SaveSuccessTime(4);
    EXPECT_EQ(fx.module.GetSuccessTime(), 4);
    // Text that is not a number reads as 0, the same as a value never saved.
    put(fx, "successTime", QStringLiteral("abc"));
    EXPECT_EQ(fx.module.GetSuccessTime(), 0);

    fx.module.SaveTestPope(2);
    EXPECT_EQ(stored("Testpope"), QStringLiteral("2"));
    EXPECT_EQ(fx.module.GetTestPope(), 0);  // never read back
}

TEST(SettingsRoutines, ASettingThatCannotBeWrittenIsReported)
{
    StateFixture fx;
    fx.module.SubjectCode = QStringLiteral("T");
    // A folder where the settings file should be: nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(fx.userSettings.iniPath()));
    fx.module.SaveOperTopicID(23);
    ASSERT_EQ(fx.dialogs.messages.size(), 1u);
    EXPECT_EQ(fx.dialogs.messages[0].text, QStringLiteral("设置保存失败：无法写入 ")
                                               + fx.userSettings.iniPath()
                                               + QStringLiteral("（这是一个文件夹，不是文件）"));
    EXPECT_EQ(fx.dialogs.messages[0].caption, QStringLiteral("Kavrin模拟软件"));
    // A failed save must not leave the new number readable, or the user would be told of a failure
    // that seemed to have worked.
    EXPECT_NE(fx.module.GetOperTopicID(), 23);
}

TEST(SettingsRoutines, ValuesFromTheOtherProgramAreSeen)
{
    StateFixture fx;
    // The simulator writes through its own store on the same file.
    platform::UserSettings quillex(fx.userSettings.iniPath());
    quillex.saveSetting(QStringLiteral("Startup"), QStringLiteral("TestOperTopicID"),
                        QStringLiteral("1234567890123456-4"));
    EXPECT_EQ(fx.module.GetTestOperTopicID(), QStringLiteral("1234567890123456-4"));
}
