#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace written {

// One scoring key as marking uses it.
struct MarkingKey {
    QString da;
    double points = 0;
};

// What the card holds and what table DA promises. A key the counts promise
// but the table lacks is nothing.
struct MarkingInput {
    std::vector<QString> choiceAnswers;  // choice items 1 to C: "A" to "D", empty when unanswered
    std::vector<QString> blankAnswers;   // answer boxes 0 to B - 1
    std::vector<std::optional<MarkingKey>> choiceKeys;  // keys 1 to C'
    std::vector<std::optional<MarkingKey>> blankKeys;   // keys C' + 1 to C' + n
};

// One row of the result list.
struct MarkedRow {
    QString name;    // "第3题", "第2空"
    QString key;     // 标准答案
    QString answer;  // 考生答案, "未做题" when unanswered
    bool right = false;
};

struct MarkingResult {
    std::vector<MarkedRow> choiceRows;
    std::vector<MarkedRow> blankRows;
    qint16 choicePoints = 0;
    qint16 blankPoints = 0;
    int score() const { return int(choicePoints) + int(blankPoints); }
};

// The rows of each section of the result list: one per answer place or key,
// whichever there are more of, so that no section writes into another.
int choiceRowCount(int choiceItems, int choiceKeys);
int blankRowCount(int boxes, int blankKeys);

QString choiceRowName(int i);
QString blankRowName(int k);
QString unansweredText();

// Adds the points of a right answer to a section sum: rounded to whole after
// the addition, halves to even, and held within 16 bits.
qint16 addPoints(qint16 sum, double points);

// Marks the answers against the keys. A choice answer is right when it equals
// the key exactly, a blank's when the two are equal in upper case, untrimmed.
// An unanswered place, a place without a key and a key without a place are
// wrong and show "未做题".
MarkingResult markPaper(const MarkingInput& input);

// A fill-in item as the graded paper lists it.
struct BodyFillInItem {
    QString text;    // TM as stored
    QString answer;  // the item's DA as stored
    int firstBlank = 1;
    int blankCount = 0;
};

// The graded paper as plain text with CR LF line breaks; texts stored as rich
// text contribute their plain text.
QString gradedPaperBody(const MarkingResult& result, const std::vector<QString>& choiceTexts,
                        const std::vector<BodyFillInItem>& fillIns);

// The paper's text as the paper box shows it, LF line breaks.
QString paperText(const std::vector<QString>& choiceTexts, const std::vector<QString>& fillInTexts);

}  // namespace written
