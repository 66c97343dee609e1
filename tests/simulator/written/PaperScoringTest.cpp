/*
 * Checks how a written paper is scored, from in-memory rows and handed-in answers to the displayed
 * result rows and the rounded total. The helpers build choice rows, fill-in rows and typed
 * answers, which scorePaper matches by position. Its result lists a heading and then the questions
 * for each section, choice before fill-in, so the tests index rows with the headings counted in.
 * The last test checks blankMatchKey, the normal form in which typed text is compared, on its own.
 */
#include "simulator/written/PaperScoring.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace simulator::written;

namespace {

WrittenChoiceRow choice(int ti, const char* answer, const char* mark = "2")
{
    WrittenChoiceRow r;
    r.GroupID = 1;
    r.TiID = ti;
    r.Answers = QString::fromUtf8(answer);
    r.Mark_Value = Currency::parse(QString::fromUtf8(mark));
    return r;
}

// In the answers text "~" separates the blanks and a backquote separates the alternatives for one
// blank. The mark is for each blank, not for the question: two blanks at 2 make a question worth
// 4.
WrittenBlankRow blank(int ti, const char* answers, int blanks, const char* mark = "2")
{
    WrittenBlankRow r;
    r.GroupID = 1;
    r.TiID = ti;
    r.Answers = QString::fromUtf8(answers);
    r.Empty_Number = blanks;
    r.Mark_Value = Currency::parse(QString::fromUtf8(mark));
    return r;
}

// An answer always has four slots; those not given are empty strings, the same as a blank left
// untouched.
std::array<QString, 4> typed(const char* a, const char* b = "", const char* c = "", const char* d = "")
{
    return {QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c), QString::fromUtf8(d)};
}

// The fill-in question of a paper of one blank row, scored with those answers.
ScoreRow scoreOneBlank(const WrittenBlankRow& row, const std::array<QString, 4>& answers)
{
    PaperRows paper;
    paper.blank.push_back(row);
    HandedInAnswers given;
    given.blanks.push_back(answers);
    // Two rows are expected, the heading and the question, so the last one is the question.
    const auto scored = scorePaper(paper, given);
    EXPECT_EQ(scored.rows.size(), 2u);
    return scored.rows.back();
}

}  // namespace

TEST(PaperScoring, LayoutHeadingsAndChoiceRows)
{
    PaperRows paper;
    paper.choice = {choice(1, "A"), choice(2, "B", "1"), choice(3, "C")};
    paper.blank = {blank(1, "int", 1)};
    HandedInAnswers given;
    given.letters = {u"A"_s, u""_s, u"c"_s};
    given.blanks = {typed("int")};
    // Row 0 is the choice heading, rows 1 to 3 the choices, row 4 the fill-in heading and row 5
    // the blank question. The total of 4 comes from the first choice and the blank, 2 points each.
    const auto scored = scorePaper(paper, given);
    ASSERT_EQ(scored.rows.size(), 6u);
    EXPECT_TRUE(scored.rows[0].heading);
    EXPECT_EQ(scored.rows[0].columns[0], QStringLiteral("选择题"));
    EXPECT_TRUE(scored.rows[4].heading);
    EXPECT_EQ(scored.rows[4].columns[0], QStringLiteral("填空题"));
    EXPECT_EQ(scored.rows[4].section, Section::Blank);

    const ScoreRow& right = scored.rows[1];
    // The columns are the right or wrong flag, the question number, the full mark, the points
    // earned, the reference answer and the given answer.
    EXPECT_EQ(right.columns, (std::array<QString, 6>{u"T"_s, u"1"_s, u"2"_s, u"2"_s, u"A"_s, u"A"_s}));
    EXPECT_TRUE(right.right);
    // Unanswered: column 5 empty, 0 points, "F".
    EXPECT_EQ(scored.rows[2].columns,
              (std::array<QString, 6>{u"F"_s, u"2"_s, u"1"_s, u"0"_s, u"B"_s, u""_s}));
    EXPECT_FALSE(scored.rows[2].right);
    // The letter is compared exactly.
    EXPECT_EQ(scored.rows[3].columns[0], QStringLiteral("F"));
    EXPECT_EQ(scored.rows[5].number, 1);
    EXPECT_EQ(scored.total, Currency::whole(4));
}

TEST(PaperScoring, FillInBlanks)
{
    struct Case {
        const char* name;
        WrittenBlankRow row;
        std::array<QString, 4> given;
        std::array<QString, 6> columns;
    };
    // The flag is "T" only when every blank is right, yet points are earned blank by blank: "a~b"
    // answered with a and c gives "F" with 2 of 4. Given text is shown as typed, spaces included,
    // though it is compared trimmed and without regard to case. With five blanks the full mark is
    // 10, but only four can be typed, so the best result is 8 and the flag stays "F".
    const Case cases[] = {
        {"spaces and letter case",
         blank(1, "Struct", 1),
         typed("  sTRUCT "),
         {u"T"_s, u"1"_s, u"2"_s, u"2"_s, u"1.(Struct)"_s, u"1.(  sTRUCT )"_s}},
        {"tab is not trimmed",
         blank(1, "a", 1),
         typed("a\t"),
         {u"F"_s, u"1"_s, u"2"_s, u"0"_s, u"1.(a)"_s, u"1.(a\t)"_s}},
        {"second alternative",
         blank(1, "x`y`z", 1),
         typed("Y"),
         {u"T"_s, u"1"_s, u"2"_s, u"2"_s, u"1.(x或y)"_s, u"1.(Y)"_s}},
        {"no alternative matched",
         blank(1, "x`y", 1),
         typed("w"),
         {u"F"_s, u"1"_s, u"2"_s, u"0"_s, u"1.(x或y)"_s, u"1.(w)"_s}},
        {"one of two right",
         blank(1, "a~b", 2),
         typed("a", "c"),
         {u"F"_s, u"1"_s, u"4"_s, u"2"_s, u"1.(a) 2.(b)"_s, u"1.(a)2.(c)"_s}},
        {"three blanks",
         blank(1, "a~b~c", 3),
         typed("a", "b", "c"),
         {u"T"_s, u"1"_s, u"6"_s, u"6"_s, u"1.(a) 2.(b) 3.(c)"_s, u"1.(a)2.(b)3.(c)"_s}},
        {"empty part accepts nothing",
         blank(1, "~b", 2),
         typed("", "b"),
         {u"F"_s, u"1"_s, u"4"_s, u"2"_s, u"1.() 2.(b)"_s, u"1.()2.(b)"_s}},
        {"missing part accepts nothing",
         blank(1, "a", 2),
         typed("a", ""),
         {u"F"_s, u"1"_s, u"4"_s, u"2"_s, u"1.(a) 2.()"_s, u"1.(a)2.()"_s}},
        {"leading backquote accepts empty",
         blank(1, "`x", 1),
         typed(" "),
         {u"T"_s, u"1"_s, u"2"_s, u"2"_s, u"1.()"_s, u"1.( )"_s}},
        {"surplus parts ignored",
         blank(1, "a~b~c", 1),
         typed("a", "b"),
         {u"T"_s, u"1"_s, u"2"_s, u"2"_s, u"1.(a)"_s, u"1.(a)"_s}},
        {"more than four blanks",
         blank(1, "a~b~c~d~e", 5),
         typed("a", "b", "c", "d"),
         {u"F"_s, u"1"_s, u"10"_s, u"8"_s, u"1.(a) 2.(b) 3.(c) 4.(d)"_s, u"1.(a)2.(b)3.(c)4.(d)"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scoreOneBlank(c.row, c.given).columns, c.columns) << c.name;
}

TEST(PaperScoring, NothingOpenedScoresZero)
{
    PaperRows paper;
    paper.choice = {choice(1, "A"), choice(2, "D")};
    paper.blank = {blank(1, "a~b", 2), blank(2, "c", 1)};
    // The answer lists are empty here, shorter than the paper, and scoring has to treat each
    // absent entry as unanswered. Row 4 is the first fill-in question, after two headings and two
    // choices, and still shows both of its empty blanks.
    const auto scored = scorePaper(paper, HandedInAnswers{});
    EXPECT_EQ(scored.total, Currency());
    for (const ScoreRow& row : scored.rows) {
        if (row.heading)
            continue;
        EXPECT_EQ(row.columns[0], QStringLiteral("F"));
        EXPECT_EQ(row.columns[3], QStringLiteral("0"));
    }
    EXPECT_EQ(scored.rows[4].columns[5], QStringLiteral("1.()2.()"));
}

TEST(PaperScoring, MissingRowsScoreZeroAndKeepTheirNumbers)
{
    PaperRows paper;
    // An empty optional stands for a row that could not be found. It keeps its place in the list,
    // so the questions after it are still paired with their own answers, and it earns nothing even
    // though an answer was given.
    paper.choice = {choice(1, "A"), std::nullopt};
    paper.blank = {std::nullopt, blank(2, "x", 1)};
    HandedInAnswers given;
    given.letters = {u"A"_s, u"A"_s};
    given.blanks = {typed("x"), typed("x")};
    const auto scored = scorePaper(paper, given);
    ASSERT_EQ(scored.rows.size(), 6u);
    EXPECT_EQ(scored.rows[2].columns[0], QStringLiteral("F"));
    EXPECT_EQ(scored.rows[2].columns[3], QStringLiteral("0"));
    EXPECT_EQ(scored.rows[2].number, 2);
    EXPECT_EQ(scored.rows[4].columns[3], QStringLiteral("0"));
    EXPECT_EQ(scored.rows[5].number, 2);
    EXPECT_EQ(scored.rows[5].section, Section::Blank);
    EXPECT_EQ(scored.total, Currency::whole(4));

    // No choice section: the list starts with the fill-in heading.
    PaperRows onlyBlanks;
    // The given letters are still set from above, but without choice rows they add neither a
    // heading nor a question.
    onlyBlanks.blank = {blank(1, "x", 1)};
    EXPECT_EQ(scorePaper(onlyBlanks, given).rows.front().columns[0], QStringLiteral("填空题"));
}

TEST(PaperScoring, TotalRoundsAfterEveryRow)
{
    PaperRows paper;
    // Adding the exact marks would give 3; rounding the running total after each row gives 4. The
    // points shown in the row itself stay unrounded.
    paper.choice = {choice(1, "A", "1.5"), choice(2, "A", "1.5")};
    HandedInAnswers given;
    given.letters = {u"A"_s, u"A"_s};
    const auto scored = scorePaper(paper, given);
    EXPECT_EQ(scored.rows[1].columns[3], QStringLiteral("1.5"));
    // 1.5 -> 2, then 2 + 1.5 = 3.5 -> 4.
    EXPECT_EQ(scored.total, Currency::whole(4));

    PaperRows three;
    // Halves go to the even neighbour. Rounding them up instead would run 3, 4, 4.5 and end at 5,
    // so this case tells the two ways apart.
    three.choice = {choice(1, "A", "2.5"), choice(2, "A", "1"), choice(3, "A", "0.5")};
    given.letters = {u"A"_s, u"A"_s, u"A"_s};
    // 2.5 -> 2, 3, 3.5 -> 4.
    EXPECT_EQ(scorePaper(three, given).total, Currency::whole(4));
}

TEST(PaperScoring, MatchKeyTrimsOnlyBlanks)
{
    // Only spaces at the two ends are removed, and letters become lower case; inner spaces and
    // tabs stay. Text made of spaces alone becomes empty, which is why a typed space matches an
    // empty alternative.
    EXPECT_EQ(blankMatchKey(QStringLiteral("  AbC  ")), QStringLiteral("abc"));
    EXPECT_EQ(blankMatchKey(QStringLiteral(" a b ")), QStringLiteral("a b"));
    EXPECT_EQ(blankMatchKey(QStringLiteral("\tA")), QStringLiteral("\ta"));
    EXPECT_EQ(blankMatchKey(QStringLiteral("   ")), QString());
}
