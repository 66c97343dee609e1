#pragma once

#include <QRect>

#include <vector>

namespace written {

// Where the controls of the answer card stand, in twips on the card. Eight
// choice items to a row; below them the fill-in heading, one answer box per
// blank 500 apart and each item's number beside its first box. The design
// holds five rows of choice items: more push the fill-in part down.
class CardLayout {
public:
    static constexpr int kWidth = 3735;
    static constexpr int kDesignHeight = 245745;
    // The part of the card the frame shows: the scroll bar's height.
    static constexpr int kVisibleHeight = 7275;
    static constexpr int kScrollStep = 360;
    static constexpr int kDesignScrollMaximum = 20;
    static constexpr int kLetterHeight = 255;

    // boxesPerItem: the answer boxes of fill-in items 1 to F.
    CardLayout(int choiceCount, std::vector<int> boxesPerItem);

    int choiceCount() const { return m_choiceCount; }
    int fillInCount() const { return int(m_boxesPerItem.size()); }
    int boxCount() const { return m_boxCount; }

    // Number of choice item i (from 1).
    static QRect choiceNumber(int i);
    // Top-left of letter 0 to 3 ([A] to [D]) of choice item i.
    static QPoint letter(int i, int letter);

    // "填空题".
    int fillInHeadingTop() const { return 5680 + m_shift; }
    // Answer box k (from 0).
    QRect box(int k) const;
    // Label L (from 0) carries the number of fill-in item L + 1 and stands
    // beside that item's first box; label F, after the last item, is hidden.
    QRect itemLabel(int L) const;

    // The card's top in the frame for a scroll value.
    static int cardTop(int value);
    // The largest scroll value: the design's 20, or more when the card's
    // lowest control cannot be brought into view otherwise.
    int scrollMaximum() const;
    // The lowest edge of any control on the card.
    int contentBottom() const;
    int height() const;

private:
    int m_choiceCount;
    std::vector<int> m_boxesPerItem;
    int m_boxCount = 0;
    int m_shift = 0;
};

}  // namespace written
