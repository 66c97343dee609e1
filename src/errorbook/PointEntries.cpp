/*
 * Loads the choice and fill-in entries of one knowledge point from the error-book store and
 * formats them as the texts and rows the windows show. readPointEntries() does all the store
 * access; questionText(), viewerRows() and answersText() only format its result and cannot fail.
 * Each of them counts from 1 within a kind in list order, so an entry has the same number in all
 * three as long as the lists are not reordered between calls.
 */
#include "errorbook/PointEntries.h"

#include "errorbook/ErrorBookLabels.h"
#include "state/GerneralModule.h"

namespace errorbook {

namespace {

using state::ErrorBookRow;

// Appends to out as it goes, so after an error out may already hold earlier entries and the caller
// must discard it. A failed query ends the read; an item that is merely not found leaves
// entry.item empty and the entry is still listed.
platform::Status readKind(const state::ErrorBookStore& store, const QString& point, int kind,
                          const QString& itemTable, std::vector<ListedEntry>& out)
{
    const auto rows = store.ListPointEntries(point, kind);
    if (!rows)
        return rows.error();
    for (const ErrorBookRow& row : rows.value()) {
        ListedEntry entry{row, {}, {}};
        const auto item = store.FindEntryItem(row.TH, row.XH, kind, itemTable);
        if (!item)
            return item.error();
        entry.item = item.value();
        // The blank keys are fetched only when the item row was found, which keeps answers empty
        // for choice entries and for entries without an item.
        if (kind == ErrorBookRow::FillIn && entry.item) {
            const auto answers = store.ListEntryAnswers(row.TH, row.XH);
            if (!answers)
                return answers.error();
            entry.answers = answers.value();
        }
        out.push_back(std::move(entry));
    }
    return {};
}

QString tmOf(const ListedEntry& e)
{
    return e.item ? e.item->TM : QString();
}

QString numbered(int k)
{
    return QStringLiteral("（") + QString::number(k) + QStringLiteral("）");
}

// Stored texts end their lines with CR LF; the boxes take LF.
QString lineFeeds(QString text)
{
    // The pairs must go first: "a\r\nb" becomes "a\nb", whereas replacing single CRs first would
    // turn it into "a\n\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

}  // namespace

platform::Result<PointEntries> readPointEntries(const state::ErrorBookStore& store, const QString& point,
                                                const QString& choiceTable)
{
    PointEntries entries;
    // A Status tests true on success, so the fill-in read runs only after the choice read
    // succeeded, and the error returned is the first one met. choiceTable applies to the choice
    // entries alone.
    platform::Status read = readKind(store, point, ErrorBookRow::Choice, choiceTable, entries.choices);
    if (read)
        read = readKind(store, point, ErrorBookRow::FillIn, QStringLiteral("TWO_C_XZT"), entries.fillIns);
    if (!read)
        return read.error();
    return entries;
}

QString questionText(const PointEntries& entries)
{
    QString text;
    const auto part = [&text](const QString& heading, const std::vector<ListedEntry>& list) {
        if (list.empty())
            return;
        text += heading + u'\n';
        int k = 0;
        for (const ListedEntry& e : list)
            text += numbered(++k) + tmOf(e) + u'\n';
    };
    part(QStringLiteral("选择题"), entries.choices);
    part(QStringLiteral("填空题"), entries.fillIns);
    return lineFeeds(text);
}

std::vector<ViewerRow> viewerRows(const PointEntries& entries, const state::ProgramState& s)
{
    std::vector<ViewerRow> rows;
    const auto part = [&](const QString& heading, const std::vector<ListedEntry>& list, int kind) {
        if (list.empty())
            return;
        // A heading row leaves its entry member at the default, so a reader of the rows must check
        // heading before using entry.
        ViewerRow head;
        head.heading = true;
        head.number = heading;
        rows.push_back(head);
        int k = 0;
        for (const ListedEntry& e : list) {
            ViewerRow row;
            row.number = QString::number(++k);
            row.paper = PaperLabel(e.row.TH, s);
            row.item = ItemLabel(e.row.XH);
            row.answer = EntryAnswerText(kind, e.item, e.answers);
            row.record = RecordLabel(e.row.TH);
            row.entry = e.row;
            rows.push_back(row);
        }
    };
    part(QStringLiteral("选择题"), entries.choices, ErrorBookRow::Choice);
    part(QStringLiteral("填空题"), entries.fillIns, ErrorBookRow::FillIn);
    return rows;
}

QString answersText(const PointEntries& entries)
{
    QString text;
    if (!entries.choices.empty()) {
        text += QStringLiteral("\n\n选择题\n");
        int n = 0;
        // An entry without an item still uses up its number, with empty answer and analysis, so
        // the entries after it keep theirs.
        for (const ListedEntry& e : entries.choices)
            text +=
                numbered(++n) + (e.item ? e.item->DA : QString()) + u'\n' + (e.item ? e.item->PX : QString());
    }
    if (!entries.fillIns.empty()) {
        text += QStringLiteral("填空题\n");
        int n = 0;
        for (const ListedEntry& e : entries.fillIns)
            text += numbered(++n) + (e.item ? e.item->DA : QString()) + u'\n';
    }
    // The box was reset to one line break before the text went in at its start.
    if (!entries.choices.empty())
        text += u'\n';
    return lineFeeds(text);
}

}  // namespace errorbook
