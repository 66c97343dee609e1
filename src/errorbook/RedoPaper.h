#pragma once

#include "written/CardLayout.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace errorbook {

struct PointEntries;

// Where the controls of the redo card stand, in twips: eight choice entries
// to a row, then the fill-in section with one box per blank 500 apart. Each
// fill-in entry's number stands level with its first box; an entry without
// blanks still takes one line for its number.
class RedoCardLayout {
public:
    static constexpr int kCardWidth = 3470;
    static constexpr int kCardHeight = 245745;
    // The part of the card the frame shows: the scroll bar's height.
    static constexpr int kVisibleHeight = 7275;
    static constexpr int kScrollUnit = 120;

    // boxesPerEntry: the blanks of fill-in entries 1 to m.
    RedoCardLayout(int choiceCount, std::vector<int> boxesPerEntry);

    int choiceCount() const { return m_choiceCount; }
    int fillInCount() const { return int(m_firstLine.size()); }
    // B, the boxes over all fill-in entries.
    int boxCount() const { return int(m_boxLine.size()); }
    // R, the rows of the choice grid (at least one).
    int rows() const;

    // Choice entry i (from 1): its number and the top-left of letter 0 to 3,
    // the grid of the paper's card.
    static QRect choiceNumber(int i) { return written::CardLayout::choiceNumber(i); }
    static QPoint letter(int i, int letter) { return written::CardLayout::letter(i, letter); }

    // The fill-in section's top on the card.
    int fillInTop() const { return rows() * 1000 + 900; }
    // Box k (from 1, through all entries) and number v (from 1), in the section.
    QRect box(int k) const;
    QRect number(int v) const;
    // The boxes of entry v (from 1): first and count.
    int firstBox(int v) const { return m_firstBox.at(size_t(v - 1)); }
    int boxesOf(int v) const { return m_boxes.at(size_t(v - 1)); }
    int fillInHeight() const;

    // The card's top in the frame for a scroll value.
    static int cardTop(int value) { return -kScrollUnit * value; }
    // 3B + 7R + 60, or more where that cannot bring the lowest box into view.
    int scrollMaximum() const;

private:
    int m_choiceCount;
    std::vector<int> m_boxes;
    std::vector<int> m_firstBox;
    std::vector<int> m_firstLine;  // per entry
    std::vector<int> m_boxLine;    // per box
    int m_lines = 0;
};

// The marks of one entry: the reference answer, the candidate's and V or X.
struct RedoMark {
    QString reference;
    QString answer;
    bool right = false;
};

struct RedoScore {
    std::vector<RedoMark> choices;
    std::vector<RedoMark> fillIns;
    int choicePoints = 0;
    int blankPoints = 0;
    int score() const { return choicePoints + blankPoints; }
};

// Scores the redo of a point's entries. chosen: the letter (0 to 3, -1 for
// none) of each choice entry; boxes: the typed texts of each fill-in entry's
// own boxes. Right means the two texts agree exactly (case-sensitive); an
// entry without its item row is always wrong.
RedoScore scoreRedo(const PointEntries& entries, const std::vector<int>& chosen,
                    const std::vector<QStringList>& boxes);

}  // namespace errorbook
