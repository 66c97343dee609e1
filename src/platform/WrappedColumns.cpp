#include "platform/WrappedColumns.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace platform {

namespace {

constexpr int kWrapFlags = Qt::TextWordWrap | Qt::TextWrapAnywhere;

// The text's room inside a cell of the given rectangle, as the style leaves it.
QRect textRoom(const QStyleOptionViewItem& option, const QWidget* widget)
{
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, widget) + 1;
    return style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget).adjusted(margin, 0, -margin, 0);
}

}  // namespace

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
    const QRect text = cell.fontMetrics.boundingRect(QRect(0, 0, room.width(), QWIDGETSIZE_MAX),
                                                     int(cell.displayAlignment) | kWrapFlags, cell.text);
    const int lineHeight = cell.fontMetrics.height();
    return {oneLine.width(), oneLine.height() + std::max(0, text.height() - lineHeight)};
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
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(room, int(cell.displayAlignment) | kWrapFlags, text);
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
    QList<int> width(header->count(), 0);
    QList<int> title(header->count(), 0);
    for (int c : std::as_const(columns)) {
        title[c] = header->sectionSizeHint(c);
        view.resizeColumnToContents(c);
        width[c] = std::max(title[c], view.columnWidth(c));
    }
    // What the shared columns would take on one line each.
    int sharedNeed = 0;
    for (int c : shared)
        sharedNeed += width[c];
    const auto ownWidths = [&] {
        int sum = 0;
        for (int c : std::as_const(columns)) {
            if (!shared.contains(c))
                sum += width[c];
        }
        return sum;
    };
    // The other columns give up width, the widest first, down to their
    // titles, while the shared ones would have to break their lines.
    while (available - ownWidths() < sharedNeed) {
        int widest = -1;
        for (int c : std::as_const(columns)) {
            if (!shared.contains(c) && width[c] > title[c] && (widest < 0 || width[c] > width[widest]))
                widest = c;
        }
        if (widest < 0)
            break;
        width[widest] = std::max(title[widest], width[widest] - (sharedNeed - (available - ownWidths())));
    }
    // The shared columns split the rest in proportion to their one-line
    // widths, each keeping at least its title; the last takes what is left.
    int left = std::max(0, available - ownWidths());
    const int room = left;
    for (qsizetype i = 0; i < shared.size(); ++i) {
        const int c = shared[i];
        const int share = i + 1 == shared.size() ? left
                                                 : std::max(title[c], int(qint64(room) * width[c] / std::max(1, sharedNeed)));
        width[c] = std::min(share, left);
        left -= width[c];
    }
    for (int c : std::as_const(columns))
        view.setColumnWidth(c, width[c]);
    wrapCellsInColumns(view);
}

}  // namespace platform
