/*
 * Tests the data layer under the written windows without opening any window: table names from
 * subject codes, the splitting of answer keys, the fixed-point marks and the queries. The first
 * three are pure functions checked against tables of cases. The store test builds a small database
 * of its own and reads it back through WrittenPaperStore, which relies on the other pieces for its
 * table names and marks.
 */
#include "simulator/written/WrittenRows.h"
#include "platform/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using simulator::written::acceptedAnswers;
using simulator::written::acceptedAnswersOfPart;
using simulator::written::Currency;
using simulator::written::Section;
using simulator::written::WrittenPaperStore;
using simulator::written::writtenTable;

TEST(WrittenTables, FourteenNamesFromTheSevenCodesOnly)
{
    const char* codes[] = {"CC", "WL", "VB", "VF", "CA", "SJ", "XX"};
    for (const char* code : codes) {
        EXPECT_EQ(writtenTable(QLatin1String(code), Section::Choice),
                  QLatin1String(code) + QStringLiteral("_Choose"));
        EXPECT_EQ(writtenTable(QLatin1String(code), Section::Blank),
                  QLatin1String(code) + QStringLiteral("_blanks"));
    }
    // The match is exact, so lower case, a missing letter or a trailing space gives an empty name.
    // This matters because SQL cannot bind a table name as a parameter; it has to stand in the
    // statement's text, and only the known names may get there.
    for (const char* other : {"cc", "C", "", "CC ", "CC;DROP TABLE x", "ZZ"}) {
        EXPECT_TRUE(writtenTable(QString::fromUtf8(other), Section::Choice).isEmpty()) << other;
        EXPECT_TRUE(writtenTable(QString::fromUtf8(other), Section::Blank).isEmpty()) << other;
    }
}

TEST(WrittenAnswers, PartsAndAlternatives)
{
    struct Case {
        const char* part;
        QStringList accepted;
    };
    // A backquote separates the alternatives of one blank. An empty alternative survives at the
    // front or in the middle but not at the end: "`x" accepts an empty answer and "x`" does not.
    // Spaces belong to the answer and are kept.
    const Case cases[] = {
        {"x`y", {u"x"_s, u"y"_s}},         {"x`", {u"x"_s}}, {"`x", {u""_s, u"x"_s}},
        {"x``y", {u"x"_s, u""_s, u"y"_s}}, {"", {}},         {"int", {u"int"_s}},
        {" a b ", {u" a b "_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(acceptedAnswersOfPart(QString::fromUtf8(c.part)), c.accepted) << c.part;

    // Surplus parts are ignored; a part the text lacks accepts nothing.
    const auto two = acceptedAnswers(QStringLiteral("a`b~c~d"), 2);
    // A tilde separates the blanks, and the result has as many entries as were asked for, whatever
    // the text holds: here d is dropped, and below a third, empty entry is added.
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(two[1], (QStringList{u"c"_s}));
    const auto three = acceptedAnswers(QStringLiteral("a~b"), 3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_TRUE(three[2].isEmpty());
    EXPECT_TRUE(acceptedAnswers(QStringLiteral("a"), 0).empty());
}

TEST(WrittenCurrency, ExactParseTextAndRounding)
{
    struct Case {
        const char* text;
        qint64 units;
        const char* shown;
    };
    // One unit is a ten-thousandth, so 1.5 is 15000 units. Digits beyond the fourth place are
    // rounded: 0.00015 is 1.5 units, a tie that goes to the even 2, while 0.000051 is 0.51 units
    // and goes up to 1. Text that is not wholly a number, such as "2x", counts as 0, and the shown
    // text drops trailing zeros.
    const Case cases[] = {
        {"2", 20000, "2"},         {"1.5", 15000, "1.5"},
        {"0.0001", 1, "0.0001"},   {"2.5000", 25000, "2.5"},
        {" 3 ", 30000, "3"},       {"-1.25", -12500, "-1.25"},
        {"0.00005", 0, "0"},       // half to even: 0
        {"0.00015", 2, "0.0002"},  // half to even: 2
        {"0.000051", 1, "0.0001"}, {"", 0, "0"},
        {"abc", 0, "0"},           {"2x", 0, "0"},
    };
    for (const Case& c : cases) {
        const Currency v = Currency::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(v.units(), c.units) << c.text;
        EXPECT_EQ(v.text(), QString::fromUtf8(c.shown)) << c.text;
    }
    EXPECT_EQ((3 * Currency::parse(u"1.5")).text(), QStringLiteral("4.5"));
    EXPECT_EQ(Currency::fromField(QVariant(1.5)).units(), 15000);
    EXPECT_EQ(Currency::fromField(QVariant(qint64(2))).units(), 20000);
    // 0.1 has no exact binary form, so the conversion has to round to the nearest unit and not cut
    // off.
    EXPECT_EQ(Currency::fromField(QVariant(0.1)).units(), 1000);

    struct Round {
        qint64 units;
        qint64 whole;
    };
    // Whole marks round half to even as well: 1.5 and 2.5 both give 2, and 3.5 gives 4. One unit
    // to either side of 2.5 decides it, 24999 giving 2 and 25001 giving 3.
    const Round rounds[] = {{15000, 2}, {25000, 2}, {35000, 4}, {-25000, -2}, {24999, 2}, {25001, 3}, {0, 0}};
    for (const Round& r : rounds)
        EXPECT_EQ(Currency::fromUnits(r.units).roundedWhole(), Currency::whole(r.whole)) << r.units;
}

TEST(WrittenStore, QueriesBindPaperAndQuestion)
{
    QTemporaryDir dir;
    auto opened = platform::Database::openOrCreate(dir.filePath(QStringLiteral("q.db")), QStringLiteral("k"));
    ASSERT_TRUE(opened.ok());
    // The reference points to what opened holds, so opened has to outlive the store below.
    auto& db = *opened.value();
    ASSERT_TRUE(
        db.exec(QStringLiteral("CREATE TABLE CC_Choose (GroupID INTEGER, TiID INTEGER, Question_Name TEXT, "
                               "Answers TEXT, Mark_Value TEXT, Analysis TEXT)"))
            .ok());
    ASSERT_TRUE(
        db.exec(QStringLiteral("CREATE TABLE CC_blanks (GroupID INTEGER, TiID INTEGER, Question_Name TEXT, "
                               "Answers TEXT, Mark_Value TEXT, Empty_Number TEXT, Space_ID TEXT, "
                               "Analysis TEXT)"))
            .ok());
    // Question 2 goes in before question 1, so the sorted texts expected below cannot come from
    // the order of insertion. Both papers use the same question numbers, which shows up a query
    // that forgets the paper.
    for (int paper : {1, 2})
        for (int ti : {2, 1})
            ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO CC_Choose VALUES (?, ?, ?, 'B', '1.5', 'an')"),
                                {paper, ti, QStringLiteral("q%1-%2").arg(paper).arg(ti)})
                            .ok());
    ASSERT_TRUE(
        db.exec(QStringLiteral("INSERT INTO CC_blanks VALUES (2, 1, 'b', 'x~y', '2', ' 2', '3', 'a')")).ok());

    WrittenPaperStore store(db, QStringLiteral("CC"));
    EXPECT_EQ(store.count(Section::Choice, 2).value(), 2);
    EXPECT_EQ(store.count(Section::Blank, 1).value(), 0);
    EXPECT_EQ(store.questionTexts(Section::Choice, 2).value(), (QStringList{u"q2-1"_s, u"q2-2"_s}));
    const auto row = store.choiceRow(2, 2).value();
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->Question_Name, QStringLiteral("q2-2"));
    EXPECT_EQ(row->Mark_Value.units(), 15000);
    // A question that is not there is a successful result without a row, unlike the failures at
    // the end of this test.
    EXPECT_FALSE(store.choiceRow(2, 3).value().has_value());
    const auto blank = store.blankRow(2, 1).value();
    ASSERT_TRUE(blank.has_value());
    // Both columns are TEXT; the stored ' 2' still reads as 2 in spite of its leading space.
    EXPECT_EQ(blank->Empty_Number, 2);
    EXPECT_EQ(blank->Space_ID, 3);

    // A table the database lacks is an error, a code without tables another.
    WrittenPaperStore wl(db, QStringLiteral("WL"));
    EXPECT_EQ(wl.count(Section::Choice, 1).error().code, WrittenPaperStore::QueryFailed);
    WrittenPaperStore odd(db, QStringLiteral("C1"));
    EXPECT_EQ(odd.count(Section::Choice, 1).error().code, WrittenPaperStore::UnknownSubject);
}
