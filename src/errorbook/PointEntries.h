#pragma once

#include "platform/Result.h"
#include "state/ErrorBookStore.h"
#include "state/PenItems.h"

#include <QString>

#include <optional>
#include <vector>

namespace state {
struct ProgramState;
}

namespace errorbook {

// One entry of a knowledge point with what the windows show of it. An entry
// whose item row is missing has no item and no answers.
struct ListedEntry {
    state::ErrorBookRow row;
    std::optional<state::PenItemRow> item;
    std::vector<state::PenAnswerRow> answers;  // the blank keys of a fill-in item
};

// A knowledge point's entries in the store's fixed order; the k-th of a kind
// is number k in every window.
struct PointEntries {
    std::vector<ListedEntry> choices;
    std::vector<ListedEntry> fillIns;
    bool empty() const { return choices.empty() && fillIns.empty(); }
};

// Reads the entries of a point with their item rows and, for fill-in
// entries, their blank keys. Choice items come from choiceTable.
platform::Result<PointEntries> readPointEntries(const state::ErrorBookStore& store, const QString& point,
                                                const QString& choiceTable = QStringLiteral("TWO_C_XZT"));

// The question texts of the viewer and the redo paper: "选择题", then "（k）"
// and the item's TM per choice entry, one line each; the same for "填空题".
// A part without entries is left out.
QString questionText(const PointEntries& entries);

// One row of the viewer's list: a heading ("选择题", "填空题") or an entry.
struct ViewerRow {
    bool heading = false;
    QString number;  // k, or the heading's text
    QString paper;   // PaperLabel
    QString item;    // ItemLabel
    QString answer;  // EntryAnswerText
    QString record;  // RecordLabel
    state::ErrorBookRow entry;
};
std::vector<ViewerRow> viewerRows(const PointEntries& entries, const state::ProgramState& s);

// The answers window's text: when there are choice entries, two empty lines,
// "选择题", then "（n）" + answer, a line break and the analysis per entry,
// nothing after the analysis; then "填空题" and "（n）" + answer and a line
// break per fill-in entry; a last line break when there were choice entries.
QString answersText(const PointEntries& entries);

}  // namespace errorbook
