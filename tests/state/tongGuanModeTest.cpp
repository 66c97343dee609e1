/*
 * Checks the tier mode, which reads three tier sizes from a count file and turns them into
 * consecutive runs of question numbers. Each case writes the file into a fresh fixture and then
 * calls create, which either yields an instance holding the sizes or a TierFileUnreadable error.
 * The last test is separate and covers how subject letters map to table names.
 */
#include "StateFixture.h"

#include "state/DataFiles.h"
#include "state/SubjectProfile.h"
#include "state/tongGuanMode.h"

using state::tongGuanMode;
using namespace state::datafiles;

TEST(tongGuanMode, GetCodeReadsTheTierSizes)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> file;
        bool ok;
        qint16 b, s, e;
    };
    const auto wrap = [](const QByteArray& field) { return makePaperCountFile(field); };
    // The field starts with three width digits, followed by the sizes cut to those widths.
    // "21210123" has widths 2, 1, 2 and so gives 10, 1 and 23. The third width must be present but
    // is not used, as the last size takes all that remains: "1119813" still ends in 13. In
    // "55520000200000" the sizes are 20000, 20000 and 0, and their sum of 40000 exceeds 32767.
    const Case cases[] = {
        {"1 1 2: 9 8 13", wrap("1129813"), true, 9, 8, 13},
        {"2 1 2: 10 1 23", wrap("21210123"), true, 10, 1, 23},
        {"third width ignored", wrap("1119813"), true, 9, 8, 13},
        {"third width zero", wrap("1109813"), true, 9, 8, 13},
        {"check and tail not tested", QByteArray(kCountHead) + "1129813AA1" + "xx", true, 9, 8, 13},
        {"zero tier", wrap("1110513"), true, 0, 5, 13},
        {"sample 5 5 5", wrap(makeTierCountField(5, 5, 5)), true, 5, 5, 5},
        {"missing file", std::nullopt, false, 0, 0, 0},
        {"empty file", QByteArray(), false, 0, 0, 0},
        {"no separator", QByteArray(kCountHead) + "1129813", false, 0, 0, 0},
        {"width not a digit", wrap("x129813"), false, 0, 0, 0},
        {"size not digits", wrap("112a813"), false, 0, 0, 0},
        {"excellent size missing", wrap("11298"), false, 0, 0, 0},
        {"too short for the widths", wrap("3329"), false, 0, 0, 0},
        {"only the marker", QByteArray(kCountHead) + "AA1" + kCountTail, false, 0, 0, 0},
        {"total beyond 16 bits", wrap("55520000200000"), false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateFixture fx;
        // No file and an empty file are separate cases: nullopt writes nothing, while an empty
        // array creates a file of no bytes.
        if (c.file)
            fx.write(QStringLiteral("data/GenerCodeOper.dat"), *c.file);
        const auto mode = tongGuanMode::create(fx.module);
        // Fatal on a mismatch, because the lines below reach into either the error or the value.
        ASSERT_EQ(mode.ok(), c.ok);
        if (!c.ok) {
            EXPECT_EQ(mode.error().code, tongGuanMode::TierFileUnreadable);
            continue;
        }
        EXPECT_EQ(mode->getjichuCode(), c.b);
        EXPECT_EQ(mode->getdabiaoCode(), c.s);
        EXPECT_EQ(mode->getyouxiuCode(), c.e);
        EXPECT_EQ(mode->getzongCode(), c.b + c.s + c.e);
    }
}

TEST(tongGuanMode, ShowQuestListsTheThreeRanges)
{
    StateFixture fx;
    fx.write(QStringLiteral("data/GenerCodeOper.dat"), makePaperCountFile("21210123"));
    const auto mode = tongGuanMode::create(fx.module);
    ASSERT_TRUE(mode.ok());
    // Numbering runs on from tier to tier: sizes 10, 1 and 23 give 1 to 10, then 11 alone, then 12
    // to 34.
    const auto lists = mode->showQuest();
    EXPECT_EQ(lists.jichu.size(), 10);
    EXPECT_EQ(lists.jichu.front(), QStringLiteral("1"));
    EXPECT_EQ(lists.dabiao, QStringList{QStringLiteral("11")});
    EXPECT_EQ(lists.youxiu.front(), QStringLiteral("12"));
    EXPECT_EQ(lists.youxiu.back(), QStringLiteral("34"));
    EXPECT_EQ(lists.youxiu.size(), 23);
    EXPECT_EQ(mode->currentTier(), 0);
    EXPECT_EQ(mode->currentTierName(), QStringLiteral("基础篇"));
    EXPECT_EQ(tongGuanMode::passMark(0), 30);
    EXPECT_EQ(tongGuanMode::passMark(1), 60);
    EXPECT_EQ(tongGuanMode::passMark(2), 80);

    // Each instance reads the file as it is made.
    const auto again = tongGuanMode::create(fx.module);
    EXPECT_EQ(again->getzongCode(), 34);
    fx.write(QStringLiteral("data/GenerCodeOper.dat"), makePaperCountFile("1129813"));
    EXPECT_EQ(tongGuanMode::create(fx.module)->getzongCode(), 30);
    // The older instance keeps the sizes it read, 10 + 1 + 23 = 34, though the file now adds up to
    // 30.
    EXPECT_EQ(mode->getzongCode(), 34);
}

TEST(SubjectProfile, TableFamilyAndTables)
{
    EXPECT_EQ(state::TableFamily(QStringLiteral("T")), QStringLiteral("TWO_C"));
    EXPECT_EQ(state::sjtTable(QStringLiteral("T")), QStringLiteral("TWO_C_SJT"));
    EXPECT_EQ(state::xztTable(QStringLiteral("P")), QStringLiteral("TWO_C_XZT"));
    // For the same letter the two tables have different stems, ONE and ONE_B, so a name cannot be
    // built by adding a suffix to one common stem.
    EXPECT_EQ(state::spcjTable(QStringLiteral("L")), QStringLiteral("ONE_SPCJ"));
    EXPECT_EQ(state::sjtTable(QStringLiteral("L")), QStringLiteral("ONE_B_SJT"));
    EXPECT_TRUE(state::TableFamily(QStringLiteral("Z")).isEmpty());
}
