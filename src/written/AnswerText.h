#pragma once

#include "platform/Result.h"

#include <QString>

#include <vector>

namespace state {
class PenPaperStore;
}

namespace written {

// The reference answer and the analysis of one item, as stored.
struct ItemAnswer {
    QString DA;
    QString PX;
};

// The text of the answers window: three empty lines, the choice heading, an
// empty line, "(n)" and the answer then the analysis per item, an empty line,
// the fill-in heading, an empty line, the fill-in items numbered from (1),
// and a last empty line. Plain text, lines ended by "\n".
QString answersText(const std::vector<ItemAnswer>& choiceItems, const std::vector<ItemAnswer>& fillInItems);

// The answers of paper th: the choice items by XH 1 to C, the fill-in items by
// C + 1 to C + F. A missing row or a Null field gives empty text.
platform::Result<QString> readAnswersText(const state::PenPaperStore& store, qint32 th);

}  // namespace written
