/*
 * Computes the positions on the answer card from the number of choice items and the boxes per
 * fill-in item. The constructor derives the shift that moves the whole fill-in part down;
 * contentBottom finds the lowest edge, from which the scroll range and the card height follow.
 */
#include "written/CardLayout.h"

#include <algorithm>

namespace written {

namespace {

constexpr int kPerRow = 8;
constexpr int kDesignRows = 5;
constexpr int kRowHeight = 1000;
constexpr int kBoxTop = 6000;
constexpr int kBoxSpacing = 500;
constexpr int kBoxHeight = 375;
constexpr int kLabelBelowBox = 80;

// Rounds up to full rows: 8 items take 1 row, 9 take 2, 40 take 5.
int rowsFor(int choiceCount)
{
    return choiceCount <= 0 ? 0 : (choiceCount - 1) / kPerRow + 1;
}

}  // namespace

CardLayout::CardLayout(int choiceCount, std::vector<int> boxesPerItem)
    : m_choiceCount(std::max(0, choiceCount)), m_boxesPerItem(std::move(boxesPerItem))
{
    // Negative counts become 0, so that a later item's first box never lies above an earlier
    // one's.
    for (int& n : m_boxesPerItem) {
        n = std::max(0, n);
        m_boxCount += n;
    }
    // 41 items need 6 rows, one more than the design, and shift by 1000.
    m_shift = std::max(0, rowsFor(m_choiceCount) - kDesignRows) * kRowHeight;
}

QRect CardLayout::choiceNumber(int i)
{
    const int row = (i - 1) / kPerRow;
    const int column = (i - 1) % kPerRow;
    return QRect(160 + 410 * column, 720 + kRowHeight * row, 255, 255);
}

QPoint CardLayout::letter(int i, int letter)
{
    static constexpr int kTops[] = {940, 1130, 1320, 1510};
    const int row = (i - 1) / kPerRow;
    const int column = (i - 1) % kPerRow;
    return QPoint(100 + 410 * column, kTops[std::clamp(letter, 0, 3)] + kRowHeight * row);
}

QRect CardLayout::box(int k) const
{
    return QRect(480, kBoxTop + m_shift + kBoxSpacing * k, 2415, kBoxHeight);
}

QRect CardLayout::itemLabel(int L) const
{
    // Sums the boxes of the items before L. With counts 2, 0 and 3, labels 1 and 2 both stand at
    // box 2, as an item without boxes takes up no space.
    int firstBox = 0;
    for (int j = 0; j < L && j < fillInCount(); ++j)
        firstBox += m_boxesPerItem[size_t(j)];
    return QRect(230, box(firstBox).top() + kLabelBelowBox, 615, 375);
}

int CardLayout::cardTop(int value)
{
    return value == 0 ? -30 : -kScrollStep * value;
}

int CardLayout::contentBottom() const
{
    int bottom = fillInHeadingTop() + 375;
    const int rows = rowsFor(m_choiceCount);
    // Any item of the last row will do; its first one is used, with the lowest letter.
    if (rows > 0)
        bottom = std::max(bottom, letter((rows - 1) * kPerRow + 1, 3).y() + kLetterHeight);
    // QRect::bottom is top + height - 1, hence the + 1 for the true edge.
    if (m_boxCount > 0)
        bottom = std::max(bottom, box(m_boxCount - 1).bottom() + 1);
    if (fillInCount() > 0)
        bottom = std::max(bottom, itemLabel(fillInCount() - 1).bottom() + 1);
    return bottom;
}

int CardLayout::scrollMaximum() const
{
    const int hidden = contentBottom() - kVisibleHeight;
    // Rounds up so that the last partial step is still reachable: 7201 hidden twips need 21 steps,
    // 7200 need 20.
    const int steps = hidden <= 0 ? 0 : (hidden + kScrollStep - 1) / kScrollStep;
    return std::max(kDesignScrollMaximum, steps);
}

int CardLayout::height() const
{
    return std::max(kDesignHeight, contentBottom() + kScrollStep);
}

}  // namespace written
