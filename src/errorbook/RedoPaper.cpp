/*
 * Computes where the fill-in boxes of the redo card stand and how far the card scrolls, and marks
 * the candidate's answers. The RedoCardLayout constructor walks the entries once and fills tables
 * of line numbers, which box(), number(), fillInHeight() and scrollMaximum() then turn into twips.
 * scoreRedo() uses none of the layout: it takes the chosen letters and the typed texts already
 * grouped by entry, in the same order as the entries.
 */
#include "errorbook/RedoPaper.h"

#include "errorbook/PointEntries.h"
#include "platform/GradingLog.h"

#include <algorithm>

namespace errorbook {

namespace {

constexpr int kPerRow = 8;
constexpr int kLineStep = 500;
constexpr int kBoxTop = 315;
constexpr int kNumberTop = 435;
constexpr int kBoxHeight = 375;

const QString kNotDone = QStringLiteral("未做题");

}  // namespace

RedoCardLayout::RedoCardLayout(int choiceCount, std::vector<int> boxesPerEntry)
    : m_choiceCount(std::max(0, choiceCount)), m_boxes(std::move(boxesPerEntry))
{
    int line = 0;
    for (int& n : m_boxes) {
        n = std::max(0, n);
        m_firstBox.push_back(int(m_boxLine.size()) + 1);
        m_firstLine.push_back(line + 1);
        for (int b = 0; b < n; ++b)
            m_boxLine.push_back(++line);
        if (n == 0)
            ++line;
    }
    m_lines = line;
}

int RedoCardLayout::rows() const
{
    // Rounds up: 8 entries take one row, 9 take two, and none still counts as one.
    return m_choiceCount <= kPerRow ? 1 : (m_choiceCount + kPerRow - 1) / kPerRow;
}

QRect RedoCardLayout::box(int k) const
{
    // k runs from 1 to boxCount(); at() throws for anything else, 0 included.
    return QRect(360, kBoxTop + kLineStep * m_boxLine.at(size_t(k - 1)), 2415, kBoxHeight);
}

QRect RedoCardLayout::number(int v) const
{
    return QRect(120, kNumberTop + kLineStep * m_firstLine.at(size_t(v - 1)), 615, kBoxHeight);
}

int RedoCardLayout::fillInHeight() const
{
    return kNumberTop + kLineStep * m_lines + kBoxHeight;
}

int RedoCardLayout::scrollMaximum() const
{
    // With 8 choice entries and 100 boxes, designed is 300 + 7 + 60 = 367, but the section ends at
    // 1900 + 50810 = 52710, so 45435 twips are hidden and 379 steps of 120 are needed; the larger
    // value wins.
    const int designed = 3 * boxCount() + 7 * rows() + 60;
    const int hidden = fillInTop() + fillInHeight() - kVisibleHeight;
    const int needed = hidden <= 0 ? 0 : (hidden + kScrollUnit - 1) / kScrollUnit;
    return std::max(designed, needed);
}

RedoScore scoreRedo(const PointEntries& entries, const std::vector<int>& chosen,
                    const std::vector<QStringList>& boxes)
{
    RedoScore score;
    for (size_t i = 0; i < entries.choices.size(); ++i) {
        const ListedEntry& e = entries.choices[i];
        // An entry beyond the end of chosen counts as not answered instead of reading past the
        // vector.
        const int letter = i < chosen.size() ? chosen[i] : -1;
        RedoMark mark;
        mark.answer = letter >= 0 && letter <= 3 ? QString(QChar(u'A' + letter)) : kNotDone;
        mark.reference = e.item ? e.item->DA : QString();
        mark.right = e.item && mark.answer == mark.reference;
        score.choicePoints += mark.right ? 1 : 0;
        score.choices.push_back(mark);
    }
    for (size_t v = 0; v < entries.fillIns.size(); ++v) {
        const ListedEntry& e = entries.fillIns[v];
        const QStringList typed = v < boxes.size() ? boxes[v] : QStringList();
        RedoMark mark;
        if (e.item && e.item->KS == 1) {
            mark.reference = e.answers.empty() ? QString() : platform::trimBlanks(e.answers.front().da);
            mark.answer = typed.isEmpty() || typed.front().isEmpty() ? kNotDone : typed.front();
        } else {
            for (size_t d = 0; d < e.answers.size(); ++d) {
                // Several blanks are joined into one text, such as "(1).a  (2).b  ". Reference and
                // answer must be built in exactly the same form, because they are compared as
                // whole strings.
                const QString n = u'(' + QString::number(d + 1) + QStringLiteral(").");
                mark.reference += n + platform::trimBlanks(e.answers[d].da) + QStringLiteral("  ");
                const QString box = qsizetype(d) < typed.size() ? typed[qsizetype(d)] : QString();
                mark.answer += n + platform::trimBlanks(box) + QStringLiteral("  ");
            }
            // An entry without an item has no keys, so its answer is empty here; a two-blank item
            // left empty yields just the two labels. Both are shown as not done.
            if (mark.answer.isEmpty() || mark.answer == QStringLiteral("(1).  (2).  "))
                mark.answer = kNotDone;
        }
        mark.right = e.item && mark.answer == mark.reference;
        // One point per entry, not per blank: a single wrong blank makes the joined texts differ
        // and loses the point.
        score.blankPoints += mark.right ? 1 : 0;
        score.fillIns.push_back(mark);
    }
    return score;
}

}  // namespace errorbook
