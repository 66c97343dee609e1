/*
 * Reads the answers of a paper item by item and joins them into one plain text with a choice part
 * and a fill-in part. readAnswersText does the queries and stops at the first error; answersText
 * only formats.
 */
#include "written/AnswerText.h"

#include "state/PenItems.h"

namespace written {

namespace {

void appendItems(QString& text, const std::vector<ItemAnswer>& items)
{
    int n = 0;
    for (const ItemAnswer& item : items) {
        ++n;
        // The number is filled in before DA is appended, so a "%1" inside an answer stays as it
        // is.
        text += u'\n' + QStringLiteral("(%1)").arg(n) + item.DA + u'\n' + item.PX;
    }
}

}  // namespace

QString answersText(const std::vector<ItemAnswer>& choiceItems, const std::vector<ItemAnswer>& fillInItems)
{
    QString text = QStringLiteral("\n\n\n一、选择题\n");
    appendItems(text, choiceItems);
    text += QStringLiteral("\n\n二、填空题\n");
    appendItems(text, fillInItems);
    text += u'\n';
    return text;
}

platform::Result<QString> readAnswersText(const state::PenPaperStore& store, qint32 th)
{
    const auto c = store.countItems(th, state::choiceKind());
    if (!c)
        return c.error();
    const auto f = store.countItems(th, state::blankKind());
    if (!f)
        return f.error();
    std::vector<ItemAnswer> choices;
    std::vector<ItemAnswer> fillIns;
    // XH runs on across both kinds: with C = 40 and F = 15, items 41 to 55 are the fill-ins.
    for (int xh = 1; xh <= c.value() + f.value(); ++xh) {
        const auto row = store.item(th, xh);
        if (!row)
            return row.error();
        // A missing row still adds an empty entry, which keeps the later numbers in step with
        // their items.
        ItemAnswer answer;
        if (row.value())
            answer = {row.value()->DA, row.value()->PX};
        (xh <= c.value() ? choices : fillIns).push_back(answer);
    }
    return answersText(choices, fillIns);
}

}  // namespace written
