#include "platform/WrappedColumns.h"

#include "fakes/QtPrinters.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QTreeWidget>
#include <QtMath>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The height the text takes on one line, as Qt lays it out.
int lineHeight(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return qCeil(line.height());
}

}  // namespace

// A cell breaks its lines at its spaces, and inside a word only where that
// word alone is wider than the column; each line fits, and the cell's row is
// as tall as those lines.
TEST(WrappedColumns, CellsBreakAtSpacesAndInsideOnlyAWordWiderThanItsColumn)
{
    const struct {
        const char* name;
        const char* text;
        // The column is as wide as the widest of these.
        QStringList lines;
    } rows[] = {
        {"spaces", "(1).n%10 (2).n/10", {QStringLiteral("(1).n%10"), QStringLiteral("(2).n/10")}},
        {"several words a line",
         "while (i <= n && a[i] == x)",
         {QStringLiteral("while (i <="), QStringLiteral("n && a[i]"), QStringLiteral("== x)")}},
        {"program text breaks at spaces only",
         "q = p->next",
         {QStringLiteral("q ="), QStringLiteral("p->next")}},
        {"a word wider than its column",
         "12345678901234",
         {QStringLiteral("12345"), QStringLiteral("67890"), QStringLiteral("1234")}},
        {"a short word before a word wider than the column",
         "ab 123456789012",
         {QStringLiteral("ab"), QStringLiteral("12345"), QStringLiteral("67890"), QStringLiteral("12")}},
        {"Chinese without spaces",
         "数组名作为函数参数",
         {QStringLiteral("数组名作"), QStringLiteral("为函数参"), QStringLiteral("数")}},
        {"Chinese and an answer",
         "第一空 (1).n%10 (2).n/10",
         {QStringLiteral("第一空 (1).n%10"), QStringLiteral("(2).n/10")}},
        {"a word and a Chinese run wider than the column",
         "答案 数组名作为函数参数",
         {QStringLiteral("答案"), QStringLiteral("数组名作为"), QStringLiteral("函数参数")}},
    };
    const int count = int(std::size(rows));

    // A column for each text, and a last one wide enough for every text on one line.
    QTreeWidget view;
    view.setColumnCount(count + 1);
    view.header()->setStretchLastSection(false);
    view.resize(3000, 600);
    platform::wrapCellsInColumns(view);
    const QFont font = view.font();
    const QFontMetrics metrics(font);
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    view.setColumnWidth(count, 1000);
    for (int r = 0; r < count; ++r) {
        const auto& row = rows[r];
        SCOPED_TRACE(row.name);
        int width = 0;
        for (const QString& line : row.lines)
            width = std::max(width, metrics.horizontalAdvance(line));
        const QString text = QString::fromUtf8(row.text);
        const QStringList lines = platform::wrappedLines(text, font, width);
        EXPECT_EQ(lines, row.lines);
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
        view.setColumnWidth(r, width + 2 * margin);
        (new QTreeWidgetItem(&view))->setText(r, text);
        (new QTreeWidgetItem(&view))->setText(count, text);
    }
    view.show();
    view.doItemsLayout();
    for (int r = 0; r < count; ++r) {
        SCOPED_TRACE(rows[r].name);
        const QString text = QString::fromUtf8(rows[r].text);
        const int oneLine = view.visualItemRect(view.topLevelItem(2 * r + 1)).height();
        EXPECT_EQ(view.visualItemRect(view.topLevelItem(2 * r)).height(),
                  oneLine + int(rows[r].lines.size() - 1) * lineHeight(text, font));
    }
}

namespace {

// The words of the text that no line of the cell shows whole.
QStringList brokenWords(const QString& text, const QStringList& lines)
{
    QStringList broken;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const bool whole = std::any_of(lines.cbegin(), lines.cend(), [&](const QString& line) {
            return line.split(u' ', Qt::SkipEmptyParts).contains(word);
        });
        if (!whole)
            broken << word;
    }
    return broken;
}

}  // namespace

// The shared columns (the reference and the candidate's answer) split what
// the other columns leave, each first getting its widest word while the
// list's width allows; the other columns give up width down to their titles
// but keep a heading on one line. With enough width every cell takes one
// line; with room for every word only the long answer breaks, between its
// words; with too little room the widest word breaks and the others stay whole.
TEST(WrappedColumns, SharedColumnsKeepTheirWordsWholeWhileTheListIsWideEnough)
{
    const QString reference = QStringLiteral("(1).n%10  (2).n/10  ");
    const QString program = QStringLiteral("while (i < n && a[i] != x) i++; ").repeated(4);
    const QString unbroken = QString(120, u'x');
    QTreeWidget view;
    view.setColumnCount(4);
    view.setRootIsDecorated(false);
    view.setHeaderLabels({QStringLiteral("题号"), QStringLiteral("标准答案"), QStringLiteral("对错"),
                          QStringLiteral("考生答案")});
    QFont small = view.font();
    small.setPixelSize(11);
    view.setFont(small);
    auto* heading = new QTreeWidgetItem(&view, QStringList{QStringLiteral("填空题")});
    QFont bold = small;
    bold.setBold(true);
    heading->setFont(0, bold);
    auto* row =
        new QTreeWidgetItem(&view, QStringList{QStringLiteral("1"), reference, QStringLiteral("X"), {}});
    view.show();

    const QFontMetrics metrics(small);
    const int margins = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    const int chrome =
        2 * view.frameWidth()
        + view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view.verticalScrollBar());
    const auto cell = [&](const QString& text, const QFont& font = QFont()) {
        return QFontMetrics(font.resolve(small)).horizontalAdvance(text) + margins;
    };
    const auto titles = [&](std::initializer_list<int> columns) {
        int sum = 0;
        for (int c : columns)
            sum += view.header()->sectionSizeHint(c);
        return sum;
    };
    // The other columns at their headings and titles, the shared ones at their widest words.
    const int words = chrome + std::max(cell(QStringLiteral("填空题"), bold), titles({0})) + titles({2})
                      + std::max(cell(QStringLiteral("(1).n%10")), titles({1}))
                      + std::max(cell(QStringLiteral("i++;")), titles({3}));
    const struct {
        const char* name;
        QString answer;
        int width;
        QStringList broken;
    } cases[] = {
        {"enough width", QStringLiteral("p->next"), 2000, {}},
        {"just enough for every word", program, words, {}},
        {"room for every word", program, words + 40, {}},
        {"too little for the widest word", unbroken, words + 40, {unbroken}},
        {"room for the titles only",
         program,
         chrome + std::max(cell(QStringLiteral("填空题"), bold), titles({0})) + titles({1, 2, 3}),
         {QStringLiteral("(1).n%10"), QStringLiteral("(2).n/10")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        row->setText(3, c.answer);
        view.resize(c.width, 300);
        platform::fitColumnsToViewport(view, {1, 3});
        int total = 0;
        for (int column = 0; column < 4; ++column) {
            total += view.columnWidth(column);
            EXPECT_LE(view.header()->sectionSizeHint(column), view.columnWidth(column)) << column;
        }
        EXPECT_LE(total, c.width - chrome);
        const auto lines = [&](QTreeWidgetItem* item, int column, const QFont& font) {
            return platform::wrappedLines(item->text(column), font, view.columnWidth(column) - margins);
        };
        EXPECT_EQ(lines(heading, 0, bold), QStringList{QStringLiteral("填空题")});
        QStringList broken = brokenWords(reference, lines(row, 1, small));
        broken << brokenWords(c.answer, lines(row, 3, small));
        EXPECT_EQ(broken, c.broken);
        if (c.width == 2000) {
            EXPECT_EQ(lines(row, 1, small).size(), 1);
            EXPECT_EQ(lines(row, 3, small).size(), 1);
        }
    }
}
