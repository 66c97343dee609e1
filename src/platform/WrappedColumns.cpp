#include "platform/WrappedColumns.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <numeric>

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

void fitColumnsToViewport(QTreeView& view, const QList<int>& shared)
{
    QHeaderView* header = view.header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // The widths of the cells are measured on one line each.
    view.setWordWrap(false);
    view.setUniformRowHeights(false);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!dynamic_cast<WrappedColumnsDelegate*>(view.itemDelegate()))
        view.setItemDelegate(new WrappedColumnsDelegate(&view));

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
    const auto sharedTitles = [&] {
        int sum = 0;
        for (int c : shared)
            sum += title[c];
        return sum;
    };
    const auto ownWidths = [&] {
        int sum = 0;
        for (int c : std::as_const(columns)) {
            if (!shared.contains(c))
                sum += width[c];
        }
        return sum;
    };
    // Narrow the widest own column while the shared ones would not get their titles.
    while (available - ownWidths() < sharedTitles()) {
        int widest = -1;
        for (int c : std::as_const(columns)) {
            if (!shared.contains(c) && width[c] > title[c] && (widest < 0 || width[c] > width[widest]))
                widest = c;
        }
        if (widest < 0)
            break;
        width[widest] = std::max(title[widest], width[widest] - (sharedTitles() - (available - ownWidths())));
    }
    int left = std::max(0, available - ownWidths());
    for (qsizetype i = 0; i < shared.size(); ++i) {
        const int c = shared[i];
        width[c] = left / int(shared.size() - i);
        left -= width[c];
    }
    for (int c : std::as_const(columns))
        view.setColumnWidth(c, width[c]);
    view.setWordWrap(true);
    // Row heights follow the new widths.
    view.doItemsLayout();
}

}  // namespace platform
