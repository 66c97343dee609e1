#pragma once

#include <QList>
#include <QStringList>
#include <QStyledItemDelegate>

class QFont;
class QTreeView;

namespace platform {

// The lines `text` takes in `font` within `width` pixels: broken at its line
// ends and at its spaces (which the break swallows), and inside a word only
// where that word alone is wider than the width, as much on each line as
// fits. A line is wider than `width` only when one character is. Only spaces
// count between words: the cells hold program text, where "p->next" and
// "(2).n/10" are one word each.
QStringList wrappedLines(const QString& text, const QFont& font, int width);

// Breaks the cells of a tree view into lines within their columns' widths
// as wrappedLines does, each row as tall as its tallest cell. (The view
// measures a row on one unbounded line, and Qt's own wrapping breaks either
// never inside a word or anywhere at all.)
class WrappedColumnsDelegate final : public QStyledItemDelegate {
public:
    explicit WrappedColumnsDelegate(QTreeView* view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QTreeView* m_view = nullptr;
};

// Gives `view` the delegate above and rows of their own heights.
void wrapCellsInColumns(QTreeView& view);

// Sizes the visible columns of `view` to show every cell without a
// horizontal scroll bar: the columns not in `shared` get the width of their
// widest cell or title, and the columns in `shared` split what is left of
// the viewport (less a vertical scroll bar, which may come with taller rows):
// each gets its widest word (as wrappedLines parts words) while the room
// allows, the narrowest words first, and the rest goes in proportion to what
// each still needs for its cells on one line. While the shared columns would
// have to break their lines, the other columns give up width, the widest
// first, down to their titles, but keep a heading (a row with text in one
// cell only) on one line. The cells then wrap as wrapCellsInColumns makes
// them. Call after the cells are filled.
void fitColumnsToViewport(QTreeView& view, const QList<int>& shared);

}  // namespace platform
