/*
 * Keeps the error book in TWO_C_ERROR and finds the items and blank keys its entries point to.
 * After a paper is graded, errorBookEntries turns the ticked rows into entries, which file()
 * stores without duplicates. The listings then go from points to the entries of a point, and from
 * an entry to its item row and answers. Database failures come back as QueryFailed results and not
 * as empty lists.
 */
#include "state/ErrorBookStore.h"

#include "platform/Database.h"
#include "platform/NumberText.h"
#include "state/PenItems.h"
#include "state/SubjectProfile.h"

#include <algorithm>

namespace state {

namespace {

// Callers have one error code to test; the database's own message is kept for display.
platform::Error queryError(const platform::Error& e)
{
    return platform::Error{ErrorBookStore::QueryFailed, e.message};
}

// The entries of rows selected as TH, TY, XH, POINT.
std::vector<ErrorBookRow> errorBookRows(const platform::DbRows& rows)
{
    // Columns are read by name, so a query passed through here must select all four.
    std::vector<ErrorBookRow> entries;
    for (const platform::DbRow& r : rows) {
        entries.push_back({platform::readRoundedInt32(r.text(QStringLiteral("TH"))),
                           platform::readRoundedInt32(r.text(QStringLiteral("TY"))),
                           platform::readRoundedInt32(r.text(QStringLiteral("XH"))),
                           r.text(QStringLiteral("POINT"))});
    }
    return entries;
}

}  // namespace

ErrorBookStore::ErrorBookStore(platform::Database& db) : m_db(&db) {}

platform::Result<int> ErrorBookStore::file(const std::vector<ErrorBookRow>& entries)
{
    int filed = 0;
    // The first failing insert returns its error out of the transaction body, and the caller then
    // gets that error instead of a partial count.
    const platform::Status done = m_db->transaction([&](platform::Database& db) -> platform::Status {
        for (const ErrorBookRow& e : entries) {
            // The first four bindings are the new row and the last three its key for the NOT
            // EXISTS test. An entry that occurs twice in the list is stored once, because the
            // second insert already sees the first.
            const auto changed = db.exec(
                QStringLiteral(
                    "INSERT INTO TWO_C_ERROR (TH, TY, XH, POINT) SELECT ?, ?, ?, ? "
                    "WHERE NOT EXISTS (SELECT 1 FROM TWO_C_ERROR WHERE TH = ? AND TY = ? AND XH = ?)"),
                {e.TH, e.TY, e.XH, e.POINT, e.TH, e.TY, e.XH});
            if (!changed)
                return changed.error();
            // An insert changes one row, or none when the key is already there, so the sum counts
            // new entries only.
            filed += changed.value();
        }
        return {};
    });
    if (!done)
        return queryError(done.error());
    return filed;
}

platform::Result<int> ErrorBookStore::count() const
{
    const auto rows = m_db->query(QStringLiteral("SELECT COUNT(*) FROM TWO_C_ERROR"));
    if (!rows)
        return queryError(rows.error());
    return rows->empty() ? 0 : int(rows->front().value(0).toLongLong());
}

platform::Result<std::vector<ErrorBookRow>> ErrorBookStore::all() const
{
    const auto rows = m_db->query(QStringLiteral("SELECT TH, TY, XH, POINT FROM TWO_C_ERROR"));
    if (!rows)
        return queryError(rows.error());
    return errorBookRows(rows.value());
}

platform::Result<QStringList> ErrorBookStore::ListErrorPoints() const
{
    // Grouping on COALESCE puts Null and empty points into one group. With point A in rows 1 and 5
    // and point B in row 3, A comes first; once row 1 is deleted, B (3) comes before A (5).
    const auto rows = m_db->query(QStringLiteral("SELECT COALESCE(POINT, '') AS P FROM TWO_C_ERROR "
                                                 "GROUP BY COALESCE(POINT, '') ORDER BY MIN(rowid)"));
    if (!rows)
        return queryError(rows.error());
    QStringList points;
    for (const platform::DbRow& r : rows.value())
        points << r.text(QStringLiteral("P"));
    return points;
}

platform::Result<std::vector<ErrorBookRow>> ErrorBookStore::ListPointEntries(const QString& point,
                                                                             int kind) const
{
    // Ending on rowid settles ties between equal XH values, so the numbering of entries stays the
    // same from one call to the next. Both order texts are constants, so joining them to the
    // statement brings in no input.
    const QString order = kind == ErrorBookRow::FillIn ? QStringLiteral(" ORDER BY XH, rowid")
                                                       : QStringLiteral(" ORDER BY rowid");
    // The index TWO_C_ERROR_POINT holds this very expression (QuestionIndexes.cpp).
    const auto rows = m_db->query(QStringLiteral("SELECT TH, TY, XH, POINT FROM TWO_C_ERROR "
                                                 "WHERE COALESCE(POINT, '') = ? AND TY = ?")
                                      + order,
                                  {point.isNull() ? QStringLiteral("") : point, kind});
    if (!rows)
        return queryError(rows.error());
    return errorBookRows(rows.value());
}

platform::Result<std::optional<PenItemRow>> ErrorBookStore::FindEntryItem(qint32 th, qint32 xh, int kind,
                                                                          const QString& itemTable) const
{
    // Item tables tell kinds apart by the text in lx, the error book by a number. A kind other
    // than Choice is looked up as a fill-in item.
    const QString lx = kind == ErrorBookRow::Choice ? choiceKind() : blankKind();
    // A table name cannot be a bound parameter, so itemTable becomes part of the statement and
    // must be one of the program's own table names, not text from data.
    const auto rows =
        m_db->query(QStringLiteral("SELECT * FROM ") + itemTable
                        + QStringLiteral(" WHERE TH = ? AND XH = ? AND lx = ? ORDER BY rowid LIMIT 1"),
                    {th, xh, lx});
    if (!rows)
        return queryError(rows.error());
    if (rows->empty())
        return std::optional<PenItemRow>();
    return std::optional<PenItemRow>(penItemRowFrom(rows->front()));
}

platform::Result<std::vector<PenAnswerRow>> ErrorBookStore::ListEntryAnswers(qint32 th, qint32 xh) const
{
    // XZT_XH holds the number of the item a blank belongs to, while XH is the key's own number;
    // matching on XH would find a different row.
    const auto rows = m_db->query(
        QStringLiteral("SELECT * FROM DA WHERE TH = ? AND XZT_XH = ? AND lx = ? ORDER BY XH, rowid"),
        {th, xh, blankKind()});
    if (!rows)
        return queryError(rows.error());
    std::vector<PenAnswerRow> answers;
    for (const platform::DbRow& r : rows.value())
        answers.push_back(penAnswerRowFrom(r));
    return answers;
}

platform::Result<int> ErrorBookStore::DeleteErrorEntry(qint32 th, qint32 xh, int kind)
{
    // The bindings follow the statement's order TH, XH, TY, which differs from the field order of
    // ErrorBookRow. No matching row gives 0, not an error.
    const auto removed = m_db->exec(
        QStringLiteral("DELETE FROM TWO_C_ERROR WHERE TH = ? AND XH = ? AND TY = ?"), {th, xh, kind});
    if (!removed)
        return queryError(removed.error());
    return removed.value();
}

QString errorBookChoiceTable(const QString& subjectCode)
{
    // This test has to come before the lookup, which would otherwise decide the table for "B" as
    // well.
    if (subjectCode == QLatin1String("B"))
        return QStringLiteral("TWO_C_XZT");
    const QString table = xztTable(subjectCode);
    return table.isEmpty() ? QStringLiteral("TWO_C_XZT") : table;
}

platform::Result<std::vector<ErrorBookRow>> errorBookEntries(const PenPaperStore& store, qint32 th,
                                                             int choiceCount,
                                                             const std::vector<int>& choiceItems,
                                                             const std::vector<int>& blanks)
{
    std::vector<ErrorBookRow> entries;
    // A number repeated in choiceItems gives a repeated entry here; file() drops it later.
    for (const int i : choiceItems) {
        const auto point = store.knowledgePoint(th, choiceKind(), i);
        if (!point)
            return queryError(point.error());
        if (point.value().has_value())
            entries.push_back({th, ErrorBookRow::Choice, i, *point.value()});
    }
    for (const int k : blanks) {
        // Keys of blanks are numbered on from the choice items: with 35 choice items, blank 2 has
        // key number 37.
        const auto item = store.itemOfBlank(th, choiceCount + k);
        if (!item)
            return queryError(item.error());
        if (!item.value().has_value())
            continue;
        const qint32 x = *item.value();
        // TH is the same for the whole call, so kind and number are enough. The kind must be
        // compared too, so that a choice entry with the same number does not hide a fill-in item.
        const bool seen = std::any_of(entries.begin(), entries.end(), [&](const ErrorBookRow& e) {
            return e.TY == ErrorBookRow::FillIn && e.XH == x;
        });
        if (seen)
            continue;
        const auto point = store.knowledgePoint(th, blankKind(), x);
        if (!point)
            return queryError(point.error());
        // A missing item row is skipped, but an empty point still counts as a value and is filed.
        if (point.value().has_value())
            entries.push_back({th, ErrorBookRow::FillIn, x, *point.value()});
    }
    return entries;
}

}  // namespace state
