#pragma once

#include <QList>
#include <QStyledItemDelegate>

class QTreeView;

namespace platform {

// Breaks the cells of a tree view into lines within their columns' widths,
// between words where it can and inside a word that is wider than its
// column, each row as tall as its tallest cell. (The view measures a row on
// one unbounded line, and the style breaks lines only between words.)
class WrappedColumnsDelegate final : public QStyledItemDelegate {
public:
    explicit WrappedColumnsDelegate(QTreeView* view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QTreeView* m_view;
};

// Gives `view` the delegate above and rows of their own heights.
void wrapCellsInColumns(QTreeView& view);

// Sizes the visible columns of `view` to show every cell without a
// horizontal scroll bar: the columns not in `shared` get the width of their
// widest cell or title, and the columns in `shared` split what is left of
// the viewport (less a vertical scroll bar, which may come with taller rows)
// in proportion to their widest cells. While the shared columns would have
// to break their lines, the other columns give up width, the widest first,
// down to their titles. The cells then wrap as wrapCellsInColumns makes
// them. Call after the cells are filled.
void fitColumnsToViewport(QTreeView& view, const QList<int>& shared);

}  // namespace platform
