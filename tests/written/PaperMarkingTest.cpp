/*
 * Checks the marking of a written paper and the texts made from it, with plain values instead of
 * windows or a database. markPaper pairs given answers with optional keys, yields one row per
 * place and adds the points of each section; gradedPaperBody turns such a result into the saved
 * report. paperText is tested separately, as it needs only the question texts. Small helpers
 * flatten the rows into strings so that a table of cases can state a whole marking in one line.
 */
#include "written/PaperMarking.h"

#include <QStringList>

#include <gtest/gtest.h>

using written::MarkingInput;
using written::MarkingKey;
using written::markPaper;

namespace {

// Returns an optional because the input holds optional keys; std::nullopt stands for a key row
// that was counted but not found.
std::optional<MarkingKey> k(const char* da, double points = 1)
{
    return MarkingKey{QString::fromUtf8(da), points};
}

std::vector<QString> texts(std::initializer_list<const char*> list)
{
    std::vector<QString> out;
    for (const char* t : list)
        out.push_back(QString::fromUtf8(t));
    return out;
}

// "key|answer|V" per row.
QStringList summary(const std::vector<written::MarkedRow>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.key + u'|' + r.answer + u'|' + (r.right ? u'V' : u'X');
    return out;
}

QStringList split(const char* s)
{
    // Splitting an empty string would give a list with one empty entry, which could never equal
    // the empty list of a section without rows.
    return s[0] ? QString::fromUtf8(s).split(u',') : QStringList();
}

}  // namespace

TEST(PaperMarking, MarksEachPlaceAgainstItsKey)
{
    // Choice letters must match exactly, so key "c" rejects "C", while blanks ignore letter case
    // but keep spaces, so "int " fails against "int". Rounding happens after each addition: 1.5
    // gives 2, then 3.5 gives 4, then 5.5 gives 6, where one rounding of 4.5 at the end would give
    // 4. Sums stop at the 16-bit limits: 30000 + 30000 is held at 32767. The longer of the two
    // lists decides the row count, and a place without a key is wrong.
    const struct {
        const char* name;
        MarkingInput input;
        const char* choiceRows;
        const char* blankRows;
        qint16 choicePoints;
        qint16 blankPoints;
    } cases[] = {
        {"unanswered, exact letters, letter case",
         {texts({"", "C", "C", "B"}), {}, {k("A"), k("C"), k("c"), k("B", 3)}, {}},
         "A|未做题|X,C|C|V,c|C|X,B|B|V",
         "",
         4,
         0},
        {"blanks in upper case, untrimmed",
         {{}, texts({"Int", "int ", "", "i++"}), {}, {k("INT", 2), k("int", 2), k("int", 2), k("I++", 2)}},
         "",
         "INT|Int|V,int|int |X,int|未做题|X,I++|i++|V",
         0,
         4},
        {"halves to even after each addition",
         {texts({"A", "A", "A"}),
          texts({"x", "x"}),
          {k("A", 1.5), k("A", 1.5), k("A", 1.5)},
          {k("x", 2.5), k("x", 2.5)}},
         "A|A|V,A|A|V,A|A|V",
         "x|x|V,x|x|V",
         6,
         4},
        {"more choice keys than items",
         {texts({"A", "B"}), {}, {k("A"), k("B"), k("C"), k("D")}, {}},
         "A|A|V,B|B|V,C|未做题|X,D|未做题|X",
         "",
         2,
         0},
        {"more choice items than keys",
         {texts({"A", "B", "C"}), {}, {k("A")}, {}},
         "A|A|V,|未做题|X,|未做题|X",
         "",
         1,
         0},
        {"more blank keys than boxes",
         {{}, texts({"a"}), {}, {k("a"), k("b"), k("c")}},
         "",
         "a|a|V,b|未做题|X,c|未做题|X",
         0,
         1},
        {"more boxes than blank keys",
         {{}, texts({"a", "b", "c"}), {}, {k("a")}},
         "",
         "a|a|V,|未做题|X,|未做题|X",
         0,
         1},
        {"a key row the counts promise is missing",
         {texts({"A", "B"}), texts({""}), {k("A"), std::nullopt}, {std::nullopt}},
         "A|A|V,|未做题|X",
         "|未做题|X",
         1,
         0},
        {"no fill-in item", {texts({"D"}), {}, {k("D", 2)}, {}}, "D|D|V", "", 2, 0},
        {"nothing at all", {}, "", "", 0, 0},
        {"sums held at the 16-bit bound",
         {texts({"A", "A", "A"}),
          texts({"x", "x"}),
          {k("A", 30000), k("A", 30000), k("A", 30000)},
          {k("x", -30000), k("x", -30000)}},
         "A|A|V,A|A|V,A|A|V",
         "x|x|V,x|x|V",
         32767,
         -32768},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = markPaper(c.input);
        EXPECT_EQ(summary(result.choiceRows), split(c.choiceRows));
        EXPECT_EQ(summary(result.blankRows), split(c.blankRows));
        EXPECT_EQ(result.choicePoints, c.choicePoints);
        EXPECT_EQ(result.blankPoints, c.blankPoints);
        // The score is added as int, so the two held sums of the last case, 32767 and -32768, give
        // -1.
        EXPECT_EQ(result.score(), int(c.choicePoints) + int(c.blankPoints));
    }
}

TEST(PaperMarking, RowsAreNamedAndCountedBySection)
{
    // Two boxes against three keys, so the third blank row exists only because of its key.
    const auto result = markPaper({texts({"A"}), texts({"a", "b"}), {k("A")}, {k("a"), k("b"), k("c")}});
    ASSERT_EQ(result.choiceRows.size(), 1u);
    EXPECT_EQ(result.choiceRows[0].name, QStringLiteral("第1题"));
    ASSERT_EQ(result.blankRows.size(), 3u);
    EXPECT_EQ(result.blankRows[2].name, QStringLiteral("第3空"));
    // The row count is the larger of the two numbers, whichever side it comes from: 40 against 38
    // gives 40, and 3 against 4 gives 4.
    EXPECT_EQ(written::choiceRowCount(40, 38), 40);
    EXPECT_EQ(written::blankRowCount(3, 4), 4);
    EXPECT_EQ(written::addPoints(32767, 1), 32767);
    // A half goes to the even neighbour: 0.5 falls to 0, while 1.5 rises to 2.
    EXPECT_EQ(written::addPoints(0, 0.5), 0);
    EXPECT_EQ(written::addPoints(1, 0.5), 2);
}

TEST(GradedPaperBody, TwoAndOneBlankPaper)
{
    // The choice answer B misses key A and earns 0. Of the blanks, "int" matches "INT" for 2
    // points, the empty one fails, and "x" earns 2 more, which gives the 4 in the second heading.
    const auto result =
        markPaper({texts({"B"}), texts({"int", "", "x"}), {k("A", 2)}, {k("INT", 2), k("i", 2), k("x", 2)}});
    // The two numbers closing a fill-in item are its first blank, counted from 1, and how many
    // blanks it has: item one takes blanks 1 and 2, item two starts at 3. The second question is
    // RTF and must come out as plain text in the report.
    const QString body = written::gradedPaperBody(
        result, {QStringLiteral("下列正确的是\r\nA）甲\r\nB）乙\r\nC）丙\r\nD）丁")},
        {{QStringLiteral("第一题【1】【2】"), QStringLiteral("【1】INT 【2】i"), 1, 2},
         {QStringLiteral(
              "{\\rtf1\\ansi\\ansicpg936 {\\fonttbl{\\f0 x;}}\\f0 \\'b5\\'da\\'b6\\'fe\\'cc\\'e2}"),
          QStringLiteral("x"), 3, 1}});
    const QString expected = QStringLiteral(
        "一 、选择题    本题共得 (0) 分\r\n"
        "（1）下列正确的是\r\nA）甲\r\nB）乙\r\nC）丙\r\nD）丁\r\n"
        "考生答案:  B    正确答案:  A\r\n\r\n"
        "\r\n"
        "二 、填空题    本题共得 (4) 分\r\n"
        "（1）第一题【1】【2】\r\n考生答案:  \r\nint\r\n未做题\r\n\r\n正确答案:  【1】INT 【2】i\r\n\r\n"
        "（2）第二题\r\n考生答案:  \r\nx\r\n\r\n正确答案:  x\r\n\r\n");
    EXPECT_EQ(body, expected);
}

TEST(PaperText, HeadingsRulesAndNumberedItems)
{
    // The line breaks inside a question change from CR LF to LF here, unlike in the graded report,
    // which keeps CR LF.
    const QString text = written::paperText(texts({"甲\r\nA）1"}), texts({"乙【1】"}));
    const QString expected =
        QStringLiteral("\n\n一、选择题\n"
                       "在下列各题的A）、B）、C）、D）四个选项中，只有一个选项是正确的，请将正确的选项涂写在"
                       "答题卡相应位置上，"
                       "答在试卷上不得分。\n\n"
                       "（1）甲\nA）1\n\n"
                       "\n\n二、填空题\n请将每一个空的正确答案写在答题卡序号的横线上，答在试卷上不给分。\n"
                       "（1）乙【1】\n\n");
    EXPECT_EQ(text, expected);
    // Without questions both headings and their rules still appear.
    EXPECT_EQ(
        written::paperText({}, {}),
        QStringLiteral("\n\n一、选择题\n在下列各题的A）、B）、C）、D）四个选项中，只有一个选项是正确的，"
                       "请将正确的选项涂写在答题卡相应位置上，答在试卷上不得分。\n\n\n\n二、填空题\n"
                       "请将每一个空的正确答案写在答题卡序号的横线上，答在试卷上不给分。\n"));
}
