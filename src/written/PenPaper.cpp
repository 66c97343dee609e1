/*
 * Reads one paper's item and key rows from the store into the lists the window shows and the
 * marking compares. loadPenPaper asks for the counts first and then for one row per XH, so its
 * lists have the counted length even where a row is missing. The key counts it leaves in PenPaper
 * drive readMarkingKeys, so a paper has to be loaded before its keys are read. A failed query
 * becomes zero, an empty item or nothing on the way and is not reported.
 */
#include "written/PenPaper.h"

#include <numeric>

namespace written {

namespace {

int countOr0(const platform::Result<int>& r)
{
    return r.ok() ? std::max(0, r.value()) : 0;
}

state::PenItemRow itemOrEmpty(const state::PenPaperStore& store, qint32 th, qint32 xh)
{
    const auto row = store.item(th, xh);
    if (row.ok() && row.value())
        return *row.value();
    state::PenItemRow empty;
    empty.TH = th;
    empty.XH = xh;
    return empty;
}

std::optional<MarkingKey> keyOrNothing(const state::PenPaperStore& store, qint32 th, qint32 xh)
{
    const auto row = store.key(th, xh);
    if (!row.ok() || !row.value())
        return std::nullopt;
    return MarkingKey{row.value()->da, row.value()->FZ};
}

}  // namespace

int PenPaper::boxCount() const
{
    return std::accumulate(boxesPerItem.begin(), boxesPerItem.end(), 0);
}

std::vector<QString> PenPaper::choiceTexts() const
{
    std::vector<QString> texts;
    for (const auto& item : choiceItems)
        texts.push_back(item.TM);
    return texts;
}

std::vector<QString> PenPaper::fillInTexts() const
{
    std::vector<QString> texts;
    for (const auto& item : fillInItems)
        texts.push_back(item.TM);
    return texts;
}

std::vector<BodyFillInItem> PenPaper::bodyFillIns() const
{
    std::vector<BodyFillInItem> items;
    // Boxes are numbered from 1 through the whole paper, not per item: with boxesPerItem {2, 1, 3}
    // the items start at boxes 1, 3 and 4.
    int first = 1;
    for (size_t j = 0; j < fillInItems.size(); ++j) {
        const int count = j < boxesPerItem.size() ? boxesPerItem[j] : 0;
        items.push_back({fillInItems[j].TM, fillInItems[j].DA, first, count});
        first += count;
    }
    return items;
}

PenPaper loadPenPaper(const state::PenPaperStore* store, qint32 th)
{
    PenPaper paper;
    paper.th = th;
    if (!store)
        return paper;
    const int c = countOr0(store->countItems(th, state::choiceKind()));
    const int f = countOr0(store->countItems(th, state::blankKind()));
    for (int i = 1; i <= c; ++i)
        paper.choiceItems.push_back(itemOrEmpty(*store, th, i));
    for (int j = 1; j <= f; ++j) {
        // Fill-in items carry on the XH numbering after the choice items: with c = 40 the first is
        // XH 41.
        paper.fillInItems.push_back(itemOrEmpty(*store, th, c + j));
        // Every item gets at least its one box: without one its number
        // would stand on the next item's box.
        const auto ks = store->blankCount(th, c + j);
        paper.boxesPerItem.push_back(ks.ok() && ks.value() ? std::max<int>(1, *ks.value()) : 1);
    }
    paper.choiceKeys = countOr0(store->countKeys(th, state::choiceKind()));
    paper.blankKeys = countOr0(store->countKeys(th, state::blankKind()));
    return paper;
}

void readMarkingKeys(const state::PenPaperStore* store, const PenPaper& paper, MarkingInput& input)
{
    input.choiceKeys.clear();
    input.blankKeys.clear();
    for (int i = 1; i <= paper.choiceKeys; ++i)
        input.choiceKeys.push_back(store ? keyOrNothing(*store, paper.th, i) : std::nullopt);
    // The offset is the number of choice keys, not of choice items; the two counts come from
    // separate queries and may differ.
    for (int k = 1; k <= paper.blankKeys; ++k)
        input.blankKeys.push_back(store ? keyOrNothing(*store, paper.th, paper.choiceKeys + k)
                                        : std::nullopt);
}

}  // namespace written
