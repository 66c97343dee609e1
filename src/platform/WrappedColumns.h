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

// Sizes the visible columns of `view` to show every cell without a
// horizontal scroll bar: the columns not in `shared` get the width of their
// widest cell or title; the columns in `shared` split what is left of the
// viewport (less a vertical scroll bar, which may come with taller rows).
// Where that leaves a shared column narrower than its title, the widest
// other column gives up width down to its title's. Cells break into lines
// as WrappedColumnsDelegate does. Call after the cells are filled.
void fitColumnsToViewport(QTreeView& view, const QList<int>& shared);

}  // namespace platform
