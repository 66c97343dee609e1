/*
 * Compares the answer text of a written paper line by line, first built from answers given
 * directly and then read from a database table. Both ways must give the same layout: two headed
 * parts, each counting its items from 1, with the analysis below each answer.
 */
#include "written/AnswerText.h"

#include "../state/PenTables.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using written::ItemAnswer;

namespace {

// split keeps empty parts, so blank lines and a final newline count: "a\n" gives "a" and "".
QStringList lines(const QString& text)
{
    return text.split(u'\n');
}

QStringList expected(std::initializer_list<const char*> rows)
{
    QStringList out;
    for (const char* r : rows)
        out << QString::fromUtf8(r);
    return out;
}

}  // namespace

TEST(AnswerText, GoldenLines)
{
    // A part without items keeps its heading, and an empty item still takes two lines, "(1)" and a
    // blank one. Markup such as <b> passes through unchanged.
    const struct {
        const char* name;
        std::vector<ItemAnswer> choices;
        std::vector<ItemAnswer> fillIns;
        QStringList lines;
    } cases[] = {
        {"two choice and one fill-in item",
         {{QStringLiteral("B"), QStringLiteral("指针")}, {QStringLiteral("D"), QStringLiteral("数组")}},
         {{QStringLiteral("x+1"), QStringLiteral("循环")}},
         expected({"", "", "", "一、选择题", "", "(1)B", "指针", "(2)D", "数组", "", "二、填空题", "", "(1)x+1",
                   "循环", ""})},
        {"no fill-in items",
         {{QStringLiteral("A"), QStringLiteral("p")}},
         {},
         expected({"", "", "", "一、选择题", "", "(1)A", "p", "", "二、填空题", "", ""})},
        {"no items", {}, {}, expected({"", "", "", "一、选择题", "", "", "二、填空题", "", ""})},
        {"empty fields and an analysis of two lines",
         {{QString(), QString()}},
         {{QStringLiteral("<b>k</b>"), QStringLiteral("第一行\n第二行")}},
         expected({"", "", "", "一、选择题", "", "(1)", "", "", "二、填空题", "", "(1)<b>k</b>", "第一行", "第二行",
                   ""})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lines(written::answersText(c.choices, c.fillIns)), c.lines);
    }
}

// Read from the subject's table by XH; a Null field or a missing row is empty.
TEST(AnswerText, ReadsThePaperOfItsSetFromTheSubjectsTable)
{
    QTemporaryDir tmp;
    const QString java = QStringLiteral("TWO_JAVA_XZT");
    auto db = pentables::create(tmp.filePath(QStringLiteral("q.mdb")), java);
    // The row of set 3 must not appear in the text of set 2. XH 9 lies outside the sequence but
    // still counts as a fill-in item.
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO TWO_JAVA_XZT (TH, XH, lx, DA, PX) VALUES "
                                        "(2, 1, 'xuanze', 'C', '解析一'), (2, 2, 'xuanze', NULL, NULL), "
                                        "(2, 3, 'tiankong', 'a[0]', '解析三'), (3, 1, 'xuanze', 'A', '别的套'), "
                                        "(2, 9, 'tiankong', 'x', 'y')"))
                    .ok());
    const state::PenPaperStore store(*db, java);
    // Fill-in items follow the two choice items, so XH 3 is printed as (1) and XH 4 as (2).
    const auto text = written::readAnswersText(store, 2);
    ASSERT_TRUE(text.ok());
    // Counts: C = 2, F = 2, so XH 4 is read and missing; XH 9 is never read.
    EXPECT_EQ(lines(text.value()), expected({"", "", "", "一、选择题", "", "(1)C", "解析一", "(2)", "", "",
                                             "二、填空题", "", "(1)a[0]", "解析三", "(2)", "", ""}));
}
