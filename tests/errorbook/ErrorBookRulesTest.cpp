/*
 * Checks the rules that turn error-book entries into labels, viewer rows, question and answer
 * texts, redo card positions and marks, without opening a window or a database. Small builders
 * make entries by hand as a row, an optional item and its answer keys; tables of cases then pass
 * them to the functions and compare whole strings, rectangles or scores. Choices and fill-ins
 * travel in separate lists, and each list is numbered from 1. Blanks, tabs and line breaks inside
 * the expected strings are part of the rules, so they must not be tidied.
 */
#include "errorbook/ErrorBookLabels.h"
#include "errorbook/PointEntries.h"
#include "errorbook/RedoPaper.h"
#include "state/GerneralModule.h"

#include <gtest/gtest.h>

using errorbook::ListedEntry;
using errorbook::PointEntries;
using state::ErrorBookRow;
using state::PenAnswerRow;
using state::PenItemRow;

namespace {

// The empty first name makes the list count from 1: with 12 regular papers, paper 13 takes name 1
// and paper 17 takes name 5.
state::ProgramState programState(qint16 penPaperCount)
{
    state::ProgramState s;
    s.PenPaperCount = penPaperCount;
    s.YearPaperNames = {QString(),
                        QStringLiteral("2008年4月真卷"),
                        QStringLiteral("2008年9月真卷"),
                        QStringLiteral("2009年3月真卷"),
                        QStringLiteral("2009年9月真卷"),
                        QStringLiteral("2010年3月真卷")};
    return s;
}

// Row and item get the same TH and XH, so the entry is consistent. DA is the answer letter and PX
// the explanation printed after it; px left out stays a null string.
ListedEntry choice(int th, int xh, const QString& tm, const QString& da, const QString& px = QString())
{
    PenItemRow item;
    item.TH = th;
    item.XH = xh;
    item.TM = tm;
    item.DA = da;
    item.PX = px;
    return {{th, ErrorBookRow::Choice, xh, QStringLiteral("点")}, item, {}};
}

// Leaving ks at -1 sets KS to the number of keys; passing it lets the blank count and the keys
// disagree, as with one blank over two keys. The keys are what gets scored and shown as the
// reference, while da is the separate text that the answers window prints.
ListedEntry fillIn(int th, int xh, const QString& tm, const QStringList& keys, int ks = -1,
                   const QString& da = QString())
{
    PenItemRow item;
    item.TH = th;
    item.XH = xh;
    item.TM = tm;
    item.DA = da;
    item.KS = qint16(ks < 0 ? keys.size() : ks);
    std::vector<PenAnswerRow> answers;
    for (const QString& k : keys) {
        PenAnswerRow a;
        a.da = k;
        answers.push_back(a);
    }
    return {{th, ErrorBookRow::FillIn, xh, QStringLiteral("点")}, item, answers};
}

// An entry whose question can't be found: the row is there, but the item is nullopt and there are
// no keys. Callers must still give it a row, a number or a mark.
ListedEntry withoutItem(int th, int kind, int xh)
{
    return {{th, kind, xh, QStringLiteral("点")}, std::nullopt, {}};
}

}  // namespace

// Paper 12 is the last regular one and 13 the first with a year name. Papers beyond the five
// names, such as 18, get an empty label instead of an index past the list.
TEST(ErrorBookLabels, PaperLabelsAroundTheLastRegularPaper)
{
    const state::ProgramState s = programState(12);
    const struct {
        int th;
        const char* label;
    } cases[] = {{1, "全真模拟第1套"},
                 {12, "全真模拟第12套"},
                 {13, "2008年4月真卷"},
                 {15, "2009年3月真卷"},
                 {17, "2010年3月真卷"},
                 {18, ""},
                 {1000, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.th);
        EXPECT_EQ(errorbook::PaperLabel(c.th, s), QString::fromUtf8(c.label));
    }
    // The border follows PenPaperCount: the same paper 13 is a regular one as soon as the count is
    // 13.
    EXPECT_EQ(errorbook::PaperLabel(13, programState(13)), QStringLiteral("全真模拟第13套"));
    EXPECT_EQ(errorbook::RecordLabel(17), QStringLiteral("第17套"));
    EXPECT_EQ(errorbook::ItemLabel(41), QStringLiteral("第41题"));
}

TEST(ErrorBookLabels, EntryAnswerText)
{
    // A choice answer is kept as stored, leading blank included, while fill-in keys are trimmed.
    // Only blanks go, so the tab in the third key survives. KS and not the number of keys picks
    // the form: with KS 1 over two keys the first is shown alone, and from KS 2 on each key is
    // numbered and followed by two blanks.
    const struct {
        const char* name;
        ListedEntry entry;
        const char* text;
    } cases[] = {
        {"choice as stored", choice(1, 3, QStringLiteral("q"), QStringLiteral(" b")), " b"},
        {"one blank trimmed", fillIn(1, 41, QStringLiteral("q"), {QStringLiteral("  x+1 ")}), "x+1"},
        {"one blank, the first of several keys",
         fillIn(1, 41, QStringLiteral("q"), {QStringLiteral("a "), QStringLiteral("b")}, 1), "a"},
        {"three blanks numbered, two blanks after each",
         fillIn(1, 42, QStringLiteral("q"),
                {QStringLiteral(" x "), QStringLiteral("y+1"), QStringLiteral("\tz")}),
         "(1).x  (2).y+1  (3).\tz  "},
        {"fill-in without keys", fillIn(1, 43, QStringLiteral("q"), {}, 2), ""},
        {"choice without its item", withoutItem(1, ErrorBookRow::Choice, 4), ""},
        {"fill-in without its item", withoutItem(1, ErrorBookRow::FillIn, 44), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorbook::EntryAnswerText(c.entry.row.TY, c.entry.item, c.entry.answers),
                  QString::fromUtf8(c.text));
    }
}

TEST(ErrorBookViewer, RowsAndQuestionText)
{
    const state::ProgramState s = programState(12);
    // Paper 16 is 4 past the 12 regular ones and so takes the fourth year name. Paper 20 has no
    // name and its item is missing, yet its row must stay, with the paper and answer columns
    // empty.
    PointEntries both;
    both.choices = {choice(3, 7, QStringLiteral("甲题\r\nA）1"), QStringLiteral("B")),
                    choice(16, 2, QStringLiteral("乙题"), QStringLiteral("D"))};
    both.fillIns = {fillIn(5, 42, QStringLiteral("丙题"), {QStringLiteral("a"), QStringLiteral("b")}),
                    withoutItem(20, ErrorBookRow::FillIn, 41)};
    PointEntries onlyChoice;
    onlyChoice.choices = both.choices;
    PointEntries onlyFillIn;
    onlyFillIn.fillIns = both.fillIns;

    const QStringList choiceRows{QStringLiteral("选择题|||||"),
                                 QStringLiteral("1|全真模拟第3套|第7题|B|第3套|3.1.7"),
                                 QStringLiteral("2|2009年9月真卷|第2题|D|第16套|16.1.2")};
    const QStringList fillInRows{QStringLiteral("填空题|||||"),
                                 QStringLiteral("1|全真模拟第5套|第42题|(1).a  (2).b  |第5套|5.2.42"),
                                 QStringLiteral("2||第41题||第20套|20.2.41")};
    // The stored CR LF comes out as a single line break, each question ends with one, and the
    // entry without its item keeps its number in front of an empty text.
    const QString choiceText = QStringLiteral("选择题\n（1）甲题\nA）1\n（2）乙题\n");
    const QString fillInText = QStringLiteral("填空题\n（1）丙题\n（2）\n");
    // entries is a reference member, so the named lists aren't copied; the temporary in the last
    // case lives as long as the array because the braces bind it directly.
    const struct {
        const char* name;
        const PointEntries& entries;
        QStringList rows;
        QString text;
    } cases[] = {
        {"both", both, choiceRows + fillInRows, choiceText + fillInText},
        {"only choice", onlyChoice, choiceRows, choiceText},
        {"only fill-in", onlyFillIn, fillInRows, fillInText},
        {"none", PointEntries{}, {}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList rows;
        for (const errorbook::ViewerRow& r : errorbook::viewerRows(c.entries, s)) {
            // Folding the entry's TH, TY and XH into the last column checks that a displayed row
            // still leads back to its own entry, for example 3.1.7. Headings have no entry, so
            // their key is left empty and they end in five bars.
            const QString key =
                r.heading ? QString()
                          : QStringLiteral("%1.%2.%3").arg(r.entry.TH).arg(r.entry.TY).arg(r.entry.XH);
            rows << QStringList{r.number, r.paper, r.item, r.answer, r.record, key}.join(u'|');
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(errorbook::questionText(c.entries), c.text);
    }
}

// The text as the box holds it after the line break it was reset to has been
// pushed to the end by the pieces inserted before it.
TEST(ErrorBookAnswers, Text)
{
    // The three explanations differ in their ending: only the second brings its own line break. No
    // break is added after an explanation, so number 2 follows the first one on the same line,
    // while number 3 starts a new line.
    PointEntries mixed;
    mixed.choices = {choice(1, 1, QStringLiteral("q"), QStringLiteral("A"), QStringLiteral("因为甲")),
                     choice(1, 2, QStringLiteral("q"), QStringLiteral("B"), QStringLiteral("因为乙\r\n")),
                     choice(1, 3, QStringLiteral("q"), QStringLiteral("C"), QStringLiteral("因为丙"))};
    mixed.fillIns = {fillIn(1, 41, QStringLiteral("q"), {QStringLiteral("k")}, 1, QStringLiteral("i++")),
                     fillIn(1, 42, QStringLiteral("q"), {QStringLiteral("k")}, 1, QStringLiteral("p->next"))};
    PointEntries onlyFillIn;
    onlyFillIn.fillIns = mixed.fillIns;
    PointEntries onlyChoice;
    onlyChoice.choices = mixed.choices;
    // Null DA and PX must read like empty text, and a missing item like null fields: the number
    // and the line break after the answer remain.
    PointEntries nulls;
    nulls.choices = {choice(1, 1, QStringLiteral("q"), QString(), QString()),
                     withoutItem(1, ErrorBookRow::Choice, 2)};
    nulls.fillIns = {withoutItem(1, ErrorBookRow::FillIn, 41)};

    const QString choices = QStringLiteral("\n\n选择题\n（1）A\n因为甲（2）B\n因为乙\n（3）C\n因为丙");
    const QString fillIns = QStringLiteral("填空题\n（1）i++\n（2）p->next\n");
    // The extra line break at the end, like the two in front of the heading, appears only when
    // there are choices. Fill-ins alone have neither, and an empty list gives no text at all.
    const struct {
        const char* name;
        const PointEntries& entries;
        QString text;
    } cases[] = {
        {"three choice and two fill-in", mixed, choices + fillIns + u'\n'},
        {"only fill-in", onlyFillIn, fillIns},
        {"only choice", onlyChoice, choices + u'\n'},
        {"Null fields and missing items", nulls,
         QStringLiteral("\n\n选择题\n（1）\n（2）\n填空题\n（1）\n\n")},
        {"nothing", PointEntries{}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorbook::answersText(c.entries), c.text);
    }
}

TEST(RedoCardLayout, ChoiceGridRowsAndFillInTop)
{
    // Eight choices fill a grid row and each row is 1000 twips high, so 9 choices need 2 rows and
    // move the fill-ins from 1900 to 2900. No choices still count as one row. Without boxes the
    // scroll range is just 7 per row plus 60, so 67 for one row.
    const struct {
        int n;
        int rows;
        int fillInTop;
    } cases[] = {{0, 1, 1900},  {1, 1, 1900},  {8, 1, 1900}, {9, 2, 2900},
                 {13, 2, 2900}, {16, 2, 2900}, {17, 3, 3900}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const errorbook::RedoCardLayout layout(c.n, {});
        EXPECT_EQ(layout.rows(), c.rows);
        EXPECT_EQ(layout.fillInTop(), c.fillInTop);
        EXPECT_EQ(layout.scrollMaximum(), 7 * c.rows + 60);
    }
    // Numbers count from 1: 8 is the last column of the first row, at 160 + 410 * 7, and 9 goes
    // back to the first column, 1000 twips lower.
    EXPECT_EQ(errorbook::RedoCardLayout::choiceNumber(9), QRect(160, 1720, 255, 255));
    EXPECT_EQ(errorbook::RedoCardLayout::choiceNumber(8), QRect(160 + 410 * 7, 720, 255, 255));
    EXPECT_EQ(errorbook::RedoCardLayout::choiceNumber(17), QRect(160, 2720, 255, 255));
    // The letter index counts from 0 and runs downwards in steps of 190: question 10 is one column
    // right of 9, and its fourth letter stands at 1940 + 3 * 190 = 2510.
    EXPECT_EQ(errorbook::RedoCardLayout::letter(9, 0), QPoint(100, 1940));
    EXPECT_EQ(errorbook::RedoCardLayout::letter(10, 3), QPoint(510, 2510));
}

// Boxes 500 twips apart through all entries; each number level with its
// entry's first box; an entry without blanks still takes one line.
TEST(RedoCardLayout, FillInBoxesAndNumbers)
{
    // Five entries with 7 blanks in total. The fourth has none but still uses up the line at 3315,
    // which is why the box tops jump from 2815 to 3815.
    const errorbook::RedoCardLayout layout(3, {1, 3, 1, 0, 2});
    EXPECT_EQ(layout.boxCount(), 7);
    const int boxTops[] = {815, 1315, 1815, 2315, 2815, 3815, 4315};
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(layout.box(k), QRect(360, boxTops[k - 1], 2415, 375));
    }
    const int numberTops[] = {935, 1435, 2935, 3435, 3935};
    // An entry without blanks reports the box that comes next, so the fourth and fifth both give
    // 6. Use boxesOf to tell them apart; it returns 0 for the fourth.
    const int firstBoxes[] = {1, 2, 5, 6, 6};
    for (int v = 1; v <= 5; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(layout.number(v), QRect(120, numberTops[v - 1], 615, 375));
        EXPECT_EQ(layout.firstBox(v), firstBoxes[v - 1]);
    }
    EXPECT_EQ(layout.boxesOf(2), 3);
    EXPECT_EQ(layout.boxesOf(4), 0);
    // One blank per entry: number v beside box v, as the template pair stands.
    const errorbook::RedoCardLayout single(0, {1, 1});
    EXPECT_EQ(single.number(2).top() - single.box(2).top(), 120);
}

// 3B + 7R + 60, raised only where the lowest box would stay out of view.
TEST(RedoCardLayout, ScrollRange)
{
    // For 9 choices and 10 boxes the formula gives 30 + 14 + 60 = 104. With 90 boxes and one row
    // 337 is still enough, but 91 boxes would give 340 and need 342. A grid row more also tips the
    // balance: 17 choices and 90 boxes give 351, raised to 354.
    const struct {
        int n;
        int boxes;
        int maximum;
    } cases[] = {{0, 0, 67},   {8, 1, 70},   {9, 10, 104},  {40, 20, 155},
                 {0, 90, 337}, {0, 91, 342}, {0, 200, 796}, {17, 90, 354}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " choices, " + std::to_string(c.boxes) + " boxes");
        // One blank per entry makes the number of entries equal the number of boxes, so
        // number(c.boxes) below is the lowest one on the card.
        const errorbook::RedoCardLayout layout(c.n, std::vector<int>(size_t(c.boxes), 1));
        EXPECT_EQ(layout.scrollMaximum(), c.maximum);
        if (c.boxes > 0) {
            // QRect::bottom() is top + height - 1, so 1 is added to get the real lower edge.
            // number() is relative to the fill-in area, hence fillInTop is added too.
            const int lowest = layout.fillInTop() + layout.number(c.boxes).bottom() + 1;
            EXPECT_LE(lowest + errorbook::RedoCardLayout::cardTop(layout.scrollMaximum()),
                      errorbook::RedoCardLayout::kVisibleHeight);
        }
    }
    // The card's top goes negative as the bar moves down: three steps lift it by 360 twips.
    EXPECT_EQ(errorbook::RedoCardLayout::cardTop(3), -360);
}

TEST(RedoScoring, MarksEachEntryAgainstItsOwnBoxes)
{
    const auto key = [](const char* text) { return QString::fromUtf8(text); };
    // letter is the chosen index, 0 for A up to 3 for D, with -1 for no choice; fill-in cases
    // leave it at -1. boxes holds the typed text, one string per box.
    const struct {
        const char* name;
        ListedEntry entry;
        int letter;
        QStringList boxes;
        const char* reference;
        const char* answer;
        // A choice must equal the stored reference exactly, so a lower-case or padded reference
        // can't be met. With one blank the key is trimmed but the typed text isn't, which makes
        // "int " wrong; with two blanks the typed " b" is trimmed and counts. Two empty blanks
        // read as not done, whereas three show their empty numbers. An entry without keys is never
        // right.
        bool right;
    } cases[] = {
        {"choice right", choice(1, 1, key("q"), key("B")), 1, {}, "B", "B", true},
        {"choice wrong", choice(1, 1, key("q"), key("B")), 3, {}, "B", "D", false},
        {"choice not done", choice(1, 1, key("q"), key("B")), -1, {}, "B", "未做题", false},
        {"lower-case reference never right", choice(1, 1, key("q"), key("b")), 1, {}, "b", "B", false},
        {"reference with a blank never right", choice(1, 1, key("q"), key("B ")), 1, {}, "B ", "B", false},
        {"choice without its item", withoutItem(1, ErrorBookRow::Choice, 2), 0, {}, "", "A", false},
        {"one blank right", fillIn(1, 41, key("q"), {key(" int ")}), -1, {key("int")}, "int", "int", true},
        {"one blank with a trailing blank",
         fillIn(1, 41, key("q"), {key("int")}),
         -1,
         {key("int ")},
         "int",
         "int ",
         false},
        {"one blank is case-sensitive",
         fillIn(1, 41, key("q"), {key("int")}),
         -1,
         {key("INT")},
         "int",
         "INT",
         false},
        {"one blank empty", fillIn(1, 41, key("q"), {key("int")}), -1, {key("")}, "int", "未做题", false},
        {"two blanks, a leading blank trimmed",
         fillIn(1, 42, key("q"), {key("a"), key("b")}),
         -1,
         {key("a"), key(" b")},
         "(1).a  (2).b  ",
         "(1).a  (2).b  ",
         true},
        {"two blanks empty",
         fillIn(1, 42, key("q"), {key("a"), key("b")}),
         -1,
         {key(""), key("  ")},
         "(1).a  (2).b  ",
         "未做题",
         false},
        {"three blanks empty",
         fillIn(1, 43, key("q"), {key("a"), key("b"), key("c")}),
         -1,
         {key(""), key(""), key("")},
         "(1).a  (2).b  (3).c  ",
         "(1).  (2).  (3).  ",
         false},
        {"KS of 1 over two keys reads the first box only",
         fillIn(1, 44, key("q"), {key("a"), key("b")}, 1),
         -1,
         {key("a"), key("zzz")},
         "a",
         "a",
         true},
        {"KS of 2 over one key",
         fillIn(1, 45, key("q"), {key("a")}, 2),
         -1,
         {key("a")},
         "(1).a  ",
         "(1).a  ",
         true},
        {"fill-in without keys", fillIn(1, 46, key("q"), {}, 1), -1, {}, "", "未做题", false},
        {"fill-in without keys and KS 2", fillIn(1, 47, key("q"), {}, 2), -1, {}, "", "未做题", false},
        {"fill-in without its item", withoutItem(1, ErrorBookRow::FillIn, 48), -1, {}, "", "未做题", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PointEntries entries;
        std::vector<int> chosen;
        std::vector<QStringList> boxes;
        // scoreRedo matches chosen to the choices and boxes to the fill-ins by position, so only
        // the list of the entry's own kind is filled and the other argument stays empty.
        if (c.entry.row.TY == ErrorBookRow::Choice) {
            entries.choices.push_back(c.entry);
            chosen.push_back(c.letter);
        } else {
            entries.fillIns.push_back(c.entry);
            boxes.push_back(c.boxes);
        }
        const errorbook::RedoScore score = errorbook::scoreRedo(entries, chosen, boxes);
        const auto& marks = c.entry.row.TY == ErrorBookRow::Choice ? score.choices : score.fillIns;
        // An assertion rather than an expectation, because marks[0] is read next and an empty list
        // would make that invalid.
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0].reference, QString::fromUtf8(c.reference));
        EXPECT_EQ(marks[0].answer, QString::fromUtf8(c.answer));
        EXPECT_EQ(marks[0].right, c.right);
        EXPECT_EQ(score.score(), c.right ? 1 : 0);
    }
}

// Two two-blank entries each compare their own boxes; five entries with three
// right score 3.
TEST(RedoScoring, CountsRightEntriesOnePerEntry)
{
    PointEntries entries;
    entries.choices = {choice(1, 1, QStringLiteral("q"), QStringLiteral("A")),
                       choice(1, 2, QStringLiteral("q"), QStringLiteral("C"))};
    entries.fillIns = {fillIn(1, 41, QStringLiteral("q"), {QStringLiteral("a"), QStringLiteral("b")}),
                       fillIn(2, 42, QStringLiteral("q"), {QStringLiteral("c"), QStringLiteral("d")}),
                       fillIn(3, 41, QStringLiteral("q"), {QStringLiteral("e")})};
    // Choice A is right and B against C is wrong, which gives 1 point. The fill-ins are right,
    // wrong in the second box (x for d) and right, which gives 2.
    const errorbook::RedoScore score = errorbook::scoreRedo(entries, {0, 1},
                                                            {{QStringLiteral("a"), QStringLiteral("b")},
                                                             {QStringLiteral("c"), QStringLiteral("x")},
                                                             {QStringLiteral("e")}});
    EXPECT_EQ(score.fillIns[1].reference, QStringLiteral("(1).c  (2).d  "));
    EXPECT_EQ(score.fillIns[1].answer, QStringLiteral("(1).c  (2).x  "));
    EXPECT_EQ(score.choicePoints, 1);
    // An entry scores one point whatever its number of blanks, and only when all of them match:
    // the half-right second entry adds nothing.
    EXPECT_EQ(score.blankPoints, 2);
    EXPECT_EQ(score.score(), 3);
}
