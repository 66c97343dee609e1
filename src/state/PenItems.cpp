/*
 * Reads the written papers: items from the subject's own table, blank keys from the shared table
 * DA, and points from one fixed table. A store is obtained through forSubject, which settles the
 * item table once for the later queries. A missing row is reported as an empty optional, apart
 * from a failed query, which is an error. The free functions and PaperNumbering work out blank
 * numbers and paper titles without the database.
 */
#include "state/PenItems.h"

#include "platform/Database.h"
#include "platform/NumberText.h"
#include "state/SubjectProfile.h"

namespace state {

namespace {

// Knowledge points are looked up here whatever subject the store was made for.
QString errorBookItemTable()
{
    return QStringLiteral("TWO_C_XZT");
}

platform::Error queryError(const platform::Error& e)
{
    return platform::Error{PenPaperStore::QueryFailed, e.message};
}

// Fields are taken by column name, so the queries feeding this select whole rows. FZ stays text
// for an item, while keyFrom turns it into a number.
PenItemRow itemFrom(const platform::DbRow& r)
{
    PenItemRow row;
    row.TH = platform::readRoundedInt32(r.text(QStringLiteral("TH")));
    row.XH = platform::readRoundedInt32(r.text(QStringLiteral("XH")));
    row.lx = r.text(QStringLiteral("lx"));
    row.TM = r.text(QStringLiteral("TM"));
    row.DA = r.text(QStringLiteral("DA"));
    row.FZ = r.text(QStringLiteral("FZ"));
    row.PX = r.text(QStringLiteral("PX"));
    row.KS = platform::readRoundedInt16(r.text(QStringLiteral("KS")));
    row.POINT = r.text(QStringLiteral("POINT"));
    return row;
}

PenAnswerRow keyFrom(const platform::DbRow& r)
{
    PenAnswerRow row;
    row.TH = platform::readRoundedInt32(r.text(QStringLiteral("TH")));
    row.XH = platform::readRoundedInt32(r.text(QStringLiteral("XH")));
    row.lx = r.text(QStringLiteral("lx"));
    row.da = r.text(QStringLiteral("da"));
    row.FZ = platform::readNumber(r.text(QStringLiteral("FZ")));
    // This is the link from a blank back to its item, the column itemOfBlank and blankKeysOfItem
    // work with.
    row.XZT_XH = platform::readRoundedInt16(r.text(QStringLiteral("XZT_XH")));
    return row;
}

}  // namespace

// Lets ErrorBookStore turn its own query results into the same row type, so both read the columns
// alike.
PenItemRow penItemRowFrom(const platform::DbRow& row)
{
    return itemFrom(row);
}

PenAnswerRow penAnswerRowFrom(const platform::DbRow& row)
{
    return keyFrom(row);
}

platform::Result<PenPaperStore> PenPaperStore::forSubject(platform::Database& db, const QString& subjectCode)
{
    const QString table = xztTable(subjectCode);
    // An empty table name must stop here, since the name is joined into the SQL text of the later
    // queries.
    if (table.isEmpty())
        return platform::Error{UnknownSubject, QStringLiteral("没有科目 %1 的笔试试题").arg(subjectCode)};
    return PenPaperStore(db, table);
}

PenPaperStore::PenPaperStore(platform::Database& db, QString itemTable)
    : m_db(&db), m_itemTable(std::move(itemTable))
{
}

platform::Result<int> PenPaperStore::countItems(qint32 th, const QString& kind) const
{
    const auto rows = m_db->query(QStringLiteral("SELECT COUNT(*) FROM ") + m_itemTable
                                      + QStringLiteral(" WHERE TH = ? AND lx = ?"),
                                  {th, kind});
    if (!rows)
        return queryError(rows.error());
    // COUNT(*) without grouping returns one row even when nothing matches, so front() has a row to
    // read.
    return int(rows->front().value(0).toLongLong());
}

platform::Result<int> PenPaperStore::countKeys(qint32 th, const QString& kind) const
{
    const auto rows =
        m_db->query(QStringLiteral("SELECT COUNT(*) FROM DA WHERE TH = ? AND lx = ?"), {th, kind});
    if (!rows)
        return queryError(rows.error());
    return int(rows->front().value(0).toLongLong());
}

platform::Result<std::optional<PenItemRow>> PenPaperStore::item(qint32 th, qint32 xh) const
{
    // The kind is not part of this match, and the first row returned is the one used.
    const auto rows = m_db->query(QStringLiteral("SELECT * FROM ") + m_itemTable
                                      + QStringLiteral(" WHERE TH = ? AND XH = ?"),
                                  {th, xh});
    if (!rows)
        return queryError(rows.error());
    if (rows->empty())
        return std::optional<PenItemRow>();
    return std::optional<PenItemRow>(itemFrom(rows->front()));
}

platform::Result<std::optional<qint16>> PenPaperStore::blankCount(qint32 th, qint32 xh) const
{
    // The kind is part of the match, so asking for a choice item's number gives nothing, not a
    // count.
    const auto rows = m_db->query(QStringLiteral("SELECT KS FROM ") + m_itemTable
                                      + QStringLiteral(" WHERE TH = ? AND lx = ? AND XH = ?"),
                                  {th, blankKind(), xh});
    if (!rows)
        return queryError(rows.error());
    if (rows->empty())
        return std::optional<qint16>();
    return std::optional<qint16>(platform::readRoundedInt16(rows->front().text(QStringLiteral("KS"))));
}

platform::Result<std::optional<PenAnswerRow>> PenPaperStore::key(qint32 th, qint32 xh) const
{
    const auto rows = m_db->query(QStringLiteral("SELECT * FROM DA WHERE TH = ? AND XH = ?"), {th, xh});
    if (!rows)
        return queryError(rows.error());
    if (rows->empty())
        return std::optional<PenAnswerRow>();
    return std::optional<PenAnswerRow>(keyFrom(rows->front()));
}

// keyXh is the key's number within the paper, counted on from the choice items, not the blank's
// number from 1. errorBookEntries adds the choice count before calling.
platform::Result<std::optional<qint16>> PenPaperStore::itemOfBlank(qint32 th, qint32 keyXh) const
{
    const auto rows = m_db->query(QStringLiteral("SELECT XZT_XH FROM DA WHERE TH = ? AND lx = ? AND XH = ?"),
                                  {th, blankKind(), keyXh});
    if (!rows)
        return queryError(rows.error());
    if (rows->empty())
        return std::optional<qint16>();
    return std::optional<qint16>(platform::readRoundedInt16(rows->front().text(QStringLiteral("XZT_XH"))));
}

platform::Result<std::optional<QString>> PenPaperStore::knowledgePoint(qint32 th, const QString& kind,
                                                                       qint32 xh) const
{
    const auto rows = m_db->query(QStringLiteral("SELECT POINT FROM ") + errorBookItemTable()
                                      + QStringLiteral(" WHERE TH = ? AND lx = ? AND XH = ?"),
                                  {th, kind, xh});
    if (!rows)
        return queryError(rows.error());
    if (rows->empty())
        return std::optional<QString>();
    // An empty point on an existing row is still a value; only a missing row gives nothing.
    // Callers use the difference to decide whether to file an entry.
    return std::optional<QString>(rows->front().text(QStringLiteral("POINT")));
}

platform::Result<std::vector<PenAnswerRow>> PenPaperStore::blankKeysOfItem(qint32 th, qint32 itemXh) const
{
    // Ordering by XH returns the keys in the order of the blanks within the item.
    const auto rows =
        m_db->query(QStringLiteral("SELECT * FROM DA WHERE TH = ? AND lx = ? AND XZT_XH = ? ORDER BY XH"),
                    {th, blankKind(), itemXh});
    if (!rows)
        return queryError(rows.error());
    std::vector<PenAnswerRow> keys;
    for (const platform::DbRow& r : rows.value())
        keys.push_back(keyFrom(r));
    return keys;
}

// Gives the item number for each blank, in order. Counts {2, 0, 3} give {1, 1, 3, 3, 3}: item 2
// has no blanks and does not appear. A negative count adds nothing either.
std::vector<int> blankToItemTable(const std::vector<int>& blankCounts)
{
    std::vector<int> table;
    for (size_t j = 0; j < blankCounts.size(); ++j) {
        for (int n = 0; n < blankCounts[j]; ++n)
            table.push_back(int(j) + 1);
    }
    return table;
}

// The table is built from the member, since the parameter has been moved from by then. Members are
// initialised in the order of their declaration, so m_blankCounts must be declared before
// m_blankToItem.
PaperNumbering::PaperNumbering(int choiceCount, std::vector<int> blankCounts)
    : m_choiceCount(choiceCount), m_blankCounts(std::move(blankCounts)),
      m_blankToItem(blankToItemTable(m_blankCounts))
{
}

// Returns the first and last blank number of item j, both counted from 1. For counts {2, 0, 3},
// item 3 gives {3, 5}. An item without blanks gives a last number below the first, such as {3, 2}
// for item 2, so a loop from first to last does not run.
std::pair<int, int> PaperNumbering::blanksOfItem(int j) const
{
    int before = 0;
    // Negative counts are taken as 0 to agree with blankToItemTable, and the second condition
    // stops the sum at the last item when j lies beyond it.
    for (int i = 1; i < j && i <= fillInCount(); ++i)
        before += qMax(0, m_blankCounts[size_t(i - 1)]);
    const int own = j >= 1 && j <= fillInCount() ? qMax(0, m_blankCounts[size_t(j - 1)]) : 0;
    return {before + 1, before + own};
}

QString paperTitle(qint32 th, qint16 penPaperCount, const std::array<QString, 6>& yearPaperNames)
{
    // Numbers up to the count are regular papers; the year papers follow directly after them.
    if (th <= penPaperCount)
        return QStringLiteral("全真模拟试卷（") + QString::number(th) + QStringLiteral("）");
    // With 100 regular papers, paper 102 has position 2 and takes the second year name. The 64-bit
    // subtraction cannot overflow.
    const qint64 position = qint64(th) - penPaperCount;
    // The test keeps the index inside the array; a position past 5 leaves just the prefix as the
    // title.
    const QString name = position >= 1 && position <= 5 ? yearPaperNames[size_t(position)] : QString();
    return QStringLiteral("Kavrin") + name;
}

}  // namespace state
