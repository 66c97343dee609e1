#pragma once

#include <QString>

#include <vector>

namespace written {

// How an item number on the card looks: black and plain at first; blue, bold
// and italic while answered; green and plain when flagged.
enum class NumberLook { Plain, Answered, Flagged };

// The answers on the card of one paper and the looks of its item numbers,
// without widgets. Choice items count from 1, answer boxes from 0, fill-in
// items (the card's labels) from 1. CurChoice and CurBlank are the
// program-wide variables the card shares with the flag button.
class PaperModel {
public:
    // blankToItem: entry k - 1 is the fill-in item of answer box k - 1.
    PaperModel(int choiceCount, std::vector<int> blankToItem, int fillInCount, qint32& curChoice,
               qint32& curBlank);

    int choiceCount() const { return int(m_letters.size()); }
    int boxCount() const { return int(m_boxes.size()); }
    int fillInCount() const { return int(m_fillInLooks.size()); }

    // A click on letter 0 to 3 of choice item i: the letter is chosen (the
    // only one of the item), the number looks answered.
    void chooseLetter(int item, int letter);
    // -1 when the item has no letter chosen.
    int chosenLetter(int item) const;
    // "A" to "D", empty when unanswered.
    QString choiceAnswer(int item) const;

    void setBoxText(int box, const QString& text);
    QString boxText(int box) const;
    void boxFocused(int box);
    // An empty box that loses the focus gives its item's number back its plain look.
    void boxLeft(int box);
    // The fill-in item of a box, 0 when the box has none.
    int itemOfBox(int box) const;

    // The item last answered, or the box last focused, turns green; both are forgotten.
    void flag();

    NumberLook choiceLook(int item) const;
    NumberLook fillInLook(int item) const;

    // Whether any letter is chosen or any box holds text.
    bool holdsAnswer() const;

private:
    std::vector<int> m_letters;
    std::vector<NumberLook> m_choiceLooks;
    std::vector<QString> m_boxes;
    std::vector<int> m_blankToItem;
    std::vector<NumberLook> m_fillInLooks;
    qint32& m_curChoice;
    qint32& m_curBlank;
};

}  // namespace written
