#include "platform/WrappedColumns.h"

#include "fakes/QtPrinters.h"

#include <QFontMetrics>
#include <QHeaderView>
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
