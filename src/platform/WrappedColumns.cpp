#include "platform/WrappedColumns.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTreeView>
#include <QtMath>

#include <algorithm>

namespace platform {

namespace {

bool isBreakSpace(QChar c)
{
    return c.isSpace() && c != QChar::Nbsp;
}

// The pieces of a word wider than `width`, each as long as fits, cut between
// characters as they show (a character with its marks stays whole).
QStringList cutWord(const QString& word, const QFontMetrics& metrics, int width)
{
    QList<qsizetype> bounds;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    for (qsizetype b = finder.toNextBoundary(); b > 0; b = finder.toNextBoundary())
        bounds << b;
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bounds.size();) {
        // At least one character a line, however narrow the column.
        qsizetype end = bounds[i++];
        while (i < bounds.size() && metrics.horizontalAdvance(word.mid(start, bounds[i] - start)) <= width)
            end = bounds[i++];
        pieces << word.mid(start, end - start);
        start = end;
    }
    return pieces;
}

// The text's room inside a cell of the given rectangle, as the style leaves it.
QRect textRoom(const QStyleOptionViewItem& option, const QWidget* widget)
{
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, widget) + 1;
    return style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget).adjusted(margin, 0, -margin, 0);
}

// The height of each line: that of the tallest of them as the style lays
// it out, in whatever faces their characters take.
int linePitch(const QStringList& lines, const QFont& font)
{
    qreal tallest = 0;
    for (const QString& text : lines) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        tallest = std::max(tallest, line.isValid() ? line.height() : 0);
    }
    return qCeil(tallest);
}

}  // namespace

QStringList wrappedLines(const QString& text, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    const auto fits = [&](const QString& s) { return metrics.horizontalAdvance(s) <= width; };
    QStringList lines;
    QString paragraphs = text;
    paragraphs.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    paragraphs.replace(QChar::LineSeparator, u'\n').replace(QChar::ParagraphSeparator, u'\n');
    for (const QString& paragraph : paragraphs.split(u'\n')) {
        QString line;
        for (qsizetype i = 0; i < paragraph.size();) {
            const qsizetype gapStart = i;
            while (i < paragraph.size() && isBreakSpace(paragraph[i]))
                ++i;
            const qsizetype wordStart = i;
            while (i < paragraph.size() && !isBreakSpace(paragraph[i]))
                ++i;
            if (wordStart == i)
                break;  // spaces at the end hang past the line
            const QString word = paragraph.mid(wordStart, i - wordStart);
            // The spaces before a word that starts a new line are swallowed.
            const QString candidate = line + paragraph.mid(gapStart, wordStart - gapStart) + word;
            if (fits(candidate)) {
                line = candidate;
            } else {
                if (!line.isEmpty())
                    lines << line;
                line = word;
                if (!fits(word)) {
                    QStringList pieces = cutWord(word, metrics, width);
                    line = pieces.takeLast();
                    lines << pieces;
                }
            }
        }
        lines << line;
    }
    return lines;
}

WrappedColumnsDelegate::WrappedColumnsDelegate(QTreeView* view) : QStyledItemDelegate(view), m_view(view) {}

QSize WrappedColumnsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const QSize oneLine = QStyledItemDelegate::sizeHint(option, index);
    if (!m_view->wordWrap() || cell.text.isEmpty())
        return oneLine;
    cell.rect = QRect(0, 0, m_view->columnWidth(index.column()), oneLine.height());
    const QRect room = textRoom(cell, m_view);
    const QStringList lines = wrappedLines(cell.text, cell.font, room.width());
    return {oneLine.width(), oneLine.height() + int(lines.size() - 1) * linePitch(lines, cell.font)};
}

void WrappedColumnsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    if (!m_view->wordWrap()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const QString text = cell.text;
    cell.text.clear();
    const QWidget* widget = cell.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    cell.text = text;
    const QRect room = textRoom(cell, widget);
    const bool selected = cell.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (cell.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
    const QStringList lines = wrappedLines(text, cell.font, room.width());
    const int pitch = linePitch(lines, cell.font);
    const int height = int(lines.size()) * pitch;
    int y = room.top();
    if (cell.displayAlignment & Qt::AlignBottom)
        y = room.bottom() + 1 - height;
    else if (cell.displayAlignment & Qt::AlignVCenter)
        y = room.top() + (room.height() - height) / 2;
    const int across =
        int(cell.displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    for (const QString& line : lines) {
        painter->drawText(QRect(room.left(), y, room.width(), pitch), across, line);
        y += pitch;
    }
    painter->restore();
}

void wrapCellsInColumns(QTreeView& view)
{
    view.setUniformRowHeights(false);
    if (!dynamic_cast<WrappedColumnsDelegate*>(view.itemDelegate()))
        view.setItemDelegate(new WrappedColumnsDelegate(&view));
    view.setWordWrap(true);
    // Row heights follow the columns' widths.
    view.doItemsLayout();
}

namespace {

// The widest word of the text, in pixels: the words are parted by spaces and
// line ends, as wrappedLines() parts them.
int widestWord(const QString& text, const QFontMetrics& metrics)
{
    int widest = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isBreakSpace(text[i]))
            continue;
        if (i > start)
            widest = std::max(widest, metrics.horizontalAdvance(text.mid(start, i - start)));
        start = i + 1;
    }
    return widest;
}

// What the cells of each column need: the widest word of any cell, and the
// widest heading (a row with text in this cell only), each with the cell's
// margins, check box and icon.
struct CellNeeds {
    QList<int> word;
    QList<int> heading;
};

CellNeeds cellNeeds(const QTreeView& view)
{
    const QAbstractItemModel* model = view.model();
    CellNeeds needs{QList<int>(model->columnCount(view.rootIndex()), 0),
                    QList<int>(model->columnCount(view.rootIndex()), 0)};
    const auto rows = [&](const auto& self, const QModelIndex& parent) -> void {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            int filled = 0;
            int only = -1;
            for (int c = 0; c < needs.word.size(); ++c) {
                if (view.isColumnHidden(c))
                    continue;
                const QModelIndex index = model->index(r, c, parent);
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty())
                    continue;
                ++filled;
                only = c;
                const QVariant cellFont = index.data(Qt::FontRole);
                const QFont font =
                    cellFont.isValid() ? cellFont.value<QFont>().resolve(view.font()) : view.font();
                const QFontMetrics metrics(font);
                // The cell on one line, less its text, is its margins and marks.
                const int margins = view.sizeHintForIndex(index).width() - metrics.horizontalAdvance(text);
                needs.word[c] = std::max(needs.word[c], margins + widestWord(text, metrics));
            }
            if (filled == 1) {
                const QModelIndex index = model->index(r, only, parent);
                needs.heading[only] = std::max(needs.heading[only], view.sizeHintForIndex(index).width());
            }
            self(self, model->index(r, 0, parent));
        }
    };
    rows(rows, view.rootIndex());
    return needs;
}

}  // namespace

void fitColumnsToViewport(QTreeView& view, const QList<int>& shared)
{
    QHeaderView* header = view.header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // The widths of the cells are measured on one line each.
    view.setWordWrap(false);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    const int frame = 2 * view.frameWidth();
    const int scrollBar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view.verticalScrollBar());
    const int available = view.width() - frame - scrollBar;

    QList<int> columns;
    for (int c = 0; c < header->count(); ++c) {
        if (!view.isColumnHidden(c))
            columns << c;
    }
    const CellNeeds needs = cellNeeds(view);
    QList<int> width(header->count(), 0);
    QList<int> title(header->count(), 0);
    QList<int> word(header->count(), 0);
    for (int c : std::as_const(columns)) {
        title[c] = header->sectionSizeHint(c);
        view.resizeColumnToContents(c);
        width[c] = std::max(title[c], view.columnWidth(c));
        word[c] = std::clamp(needs.word.value(c), title[c], width[c]);
    }
    // What the shared columns would take on one line each.
    int sharedNeed = 0;
    int sharedWords = 0;
    for (int c : shared) {
        sharedNeed += width[c];
        sharedWords += word[c];
    }
    const auto ownWidths = [&] {
        int sum = 0;
        for (int c : std::as_const(columns)) {
            if (!shared.contains(c))
                sum += width[c];
        }
        return sum;
    };
    // The other columns give up width, the widest first, down to their
    // titles and headings, while the shared ones would have to break their
    // lines.
    const auto least = [&](int c) { return std::max(title[c], std::min(width[c], needs.heading.value(c))); };
    while (available - ownWidths() < sharedNeed) {
        int widest = -1;
        for (int c : std::as_const(columns)) {
            if (!shared.contains(c) && width[c] > least(c) && (widest < 0 || width[c] > width[widest]))
                widest = c;
        }
        if (widest < 0)
            break;
        width[widest] = std::max(least(widest), width[widest] - (sharedNeed - (available - ownWidths())));
    }
    // Each shared column gets its widest word while the room allows, the
    // narrowest words first; what is left is split in proportion to what
    // each still needs for its cells on one line. The last takes what is
    // left over.
    int left = std::max(0, available - ownWidths());
    QList<int> share(header->count(), 0);
    if (left >= sharedWords) {
        const int rest = left - sharedWords;
        const int stillNeeded = sharedNeed - sharedWords;
        for (int c : shared)
            share[c] =
                word[c] + (stillNeeded > 0 ? int(qint64(rest) * (width[c] - word[c]) / stillNeeded) : 0);
    } else {
        // The level no shared column's share passes: the words under it fit
        // whole, the wider ones break.
        QList<int> words;
        for (int c : shared)
            words << word[c];
        std::sort(words.begin(), words.end());
        int level = 0;
        int room = left;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const int even = room / int(words.size() - i);
            if (words[i] > even) {
                level = even;
                break;
            }
            room -= words[i];
            level = words[i];
        }
        for (int c : shared)
            share[c] = std::max(title[c], std::min(word[c], level));
    }
    for (qsizetype i = 0; i < shared.size(); ++i) {
        const int c = shared[i];
        width[c] = i + 1 == shared.size() ? left : std::min(share[c], left);
        left -= width[c];
    }
    for (int c : std::as_const(columns))
        view.setColumnWidth(c, width[c]);
    wrapCellsInColumns(view);
}

}  // namespace platform
