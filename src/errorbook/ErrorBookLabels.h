#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace state {
struct PenAnswerRow;
struct PenItemRow;
struct ProgramState;
}  // namespace state

namespace errorbook {

// "全真模拟第th套" for a regular paper; a past paper's name for N + 1 to N + 5,
// N being PenPaperCount as it stands now; empty beyond.
QString PaperLabel(qint32 th, const state::ProgramState& s);
// "第th套", the paper number kept where PaperLabel shows a name.
QString RecordLabel(qint32 th);
// "第xh题".
QString ItemLabel(qint32 xh);

// The reference answer of an entry as the lists show it: a choice item's DA;
// a one-blank item's first key trimmed; otherwise "(n)." + each key trimmed +
// two blanks, joined. An entry without its item row shows nothing.
QString EntryAnswerText(int kind, const std::optional<state::PenItemRow>& item,
                        const std::vector<state::PenAnswerRow>& answers);

}  // namespace errorbook
