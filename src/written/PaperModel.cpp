/*
 * Keeps the answers of one paper together with the look of each item number, so that an input
 * event updates both. Choosing a letter or focusing a box records that place in one of two shared
 * variables and sets the other to -1. flag() reads them to find the item to turn green, then
 * clears both. They are held by reference, so the caller's variables must outlive the model.
 */
#include "written/PaperModel.h"

#include <algorithm>

namespace written {

// m_boxes takes its size from blankToItem before m_blankToItem moves it away. This relies on the
// order in which the members are declared; swapping the two would leave no boxes. Negative counts
// become 0.
PaperModel::PaperModel(int choiceCount, std::vector<int> blankToItem, int fillInCount, qint32& curChoice,
                       qint32& curBlank)
    : m_letters(size_t(std::max(0, choiceCount)), -1),
      m_choiceLooks(size_t(std::max(0, choiceCount)), NumberLook::Plain), m_boxes(blankToItem.size()),
      m_blankToItem(std::move(blankToItem)),
      m_fillInLooks(size_t(std::max(0, fillInCount)), NumberLook::Plain), m_curChoice(curChoice),
      m_curBlank(curBlank)
{
}

void PaperModel::chooseLetter(int item, int letter)
{
    if (item < 1 || item > choiceCount() || letter < 0 || letter > 3)
        return;
    m_letters[size_t(item - 1)] = letter;
    // Also replaces a flagged look, so answering a flagged item again turns its number blue.
    m_choiceLooks[size_t(item - 1)] = NumberLook::Answered;
    m_curChoice = item;
    m_curBlank = -1;
}

int PaperModel::chosenLetter(int item) const
{
    if (item < 1 || item > choiceCount())
        return -1;
    return m_letters[size_t(item - 1)];
}

QString PaperModel::choiceAnswer(int item) const
{
    const int letter = chosenLetter(item);
    // Letter 0 gives "A" and letter 2 gives "C".
    return letter < 0 ? QString() : QString(QChar(u'A' + letter));
}

void PaperModel::setBoxText(int box, const QString& text)
{
    if (box >= 0 && box < boxCount())
        m_boxes[size_t(box)] = text;
}

QString PaperModel::boxText(int box) const
{
    return box >= 0 && box < boxCount() ? m_boxes[size_t(box)] : QString();
}

int PaperModel::itemOfBox(int box) const
{
    if (box < 0 || box >= boxCount())
        return 0;
    const int item = m_blankToItem[size_t(box)];
    // The table entry is checked as well as the box number, so a nonzero result is a valid index
    // into m_fillInLooks once 1 is subtracted.
    return item >= 1 && item <= fillInCount() ? item : 0;
}

void PaperModel::boxFocused(int box)
{
    if (box < 0 || box >= boxCount())
        return;
    m_curChoice = -1;
    m_curBlank = box;
    // The number looks answered as soon as the box has the focus, even while it is empty;
    // boxLeft() takes that back if nothing was entered.
    if (const int item = itemOfBox(box))
        m_fillInLooks[size_t(item - 1)] = NumberLook::Answered;
}

void PaperModel::boxLeft(int box)
{
    // A box number out of range also reads as empty, but itemOfBox() then gives 0 and nothing
    // changes.
    if (!boxText(box).isEmpty())
        return;
    if (const int item = itemOfBox(box))
        m_fillInLooks[size_t(item - 1)] = NumberLook::Plain;
}

void PaperModel::flag()
{
    if (m_curChoice >= 1 && m_curChoice <= choiceCount())
        m_choiceLooks[size_t(m_curChoice - 1)] = NumberLook::Flagged;
    if (const int item = m_curBlank >= 0 ? itemOfBox(m_curBlank) : 0)
        m_fillInLooks[size_t(item - 1)] = NumberLook::Flagged;
    // Once cleared, a second flag() does nothing until another letter is chosen or box focused.
    m_curChoice = -1;
    m_curBlank = -1;
}

NumberLook PaperModel::choiceLook(int item) const
{
    return item >= 1 && item <= choiceCount() ? m_choiceLooks[size_t(item - 1)] : NumberLook::Plain;
}

NumberLook PaperModel::fillInLook(int item) const
{
    return item >= 1 && item <= fillInCount() ? m_fillInLooks[size_t(item - 1)] : NumberLook::Plain;
}

bool PaperModel::holdsAnswer() const
{
    return std::any_of(m_letters.begin(), m_letters.end(), [](int l) { return l >= 0; })
           || std::any_of(m_boxes.begin(), m_boxes.end(), [](const QString& t) { return !t.isEmpty(); });
}

}  // namespace written
