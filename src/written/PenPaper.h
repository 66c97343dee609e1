#pragma once

#include "state/PenItems.h"
#include "written/PaperMarking.h"

#include <vector>

namespace written {

// What the written paper window reads of one paper when it loads.
struct PenPaper {
    qint32 th = 0;
    std::vector<state::PenItemRow> choiceItems;  // XH 1 to C
    std::vector<state::PenItemRow> fillInItems;  // XH C + 1 to C + F
    // The answer boxes of each fill-in item: its KS, at least 1.
    std::vector<int> boxesPerItem;
    int choiceKeys = 0;  // choice rows of DA
    int blankKeys = 0;   // blank rows of DA

    int boxCount() const;
    std::vector<QString> choiceTexts() const;
    std::vector<QString> fillInTexts() const;
    std::vector<BodyFillInItem> bodyFillIns() const;
};

// Reads paper th through the store; without a store, or where a query fails,
// the paper has fewer or emptier items, never an error. An item row that the
// counts promise but the table lacks reads as an empty item.
PenPaper loadPenPaper(const state::PenPaperStore* store, qint32 th);

// The keys marking compares with, read by their XH: choice keys 1 to C', then
// the blank keys; a missing row is nothing.
void readMarkingKeys(const state::PenPaperStore* store, const PenPaper& paper, MarkingInput& input);

}  // namespace written
