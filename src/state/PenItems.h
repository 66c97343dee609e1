#pragma once

#include "platform/Result.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace platform {
class Database;
class DbRow;
}  // namespace platform

namespace state {

// The two kinds of written item and key, as the lx fields spell them.
inline QString choiceKind()
{
    return QStringLiteral("xuanze");
}
inline QString blankKind()
{
    return QStringLiteral("tiankong");
}

// One written item of a paper: a row of the subject's item table (_XZT).
// Null fields read as empty text or 0.
struct PenItemRow {
    qint32 TH = 0;
    qint32 XH = 0;
    QString lx;
    QString TM;  // item text, plain text; a choice item carries its options A) to D)
    QString DA;  // reference answer for display
    QString FZ;
    QString PX;     // analysis
    qint16 KS = 0;  // blanks of a fill-in item
    QString POINT;  // knowledge point
};

// One scoring key of a paper: a row of table DA.
struct PenAnswerRow {
    qint32 TH = 0;
    qint32 XH = 0;
    QString lx;
    QString da;
    // The points of the key: the number at the start of the stored text
    // ("1.5" gives 1.5, "2abc" 2, "abc" 0).
    double FZ = 0;
    qint16 XZT_XH = 0;  // for a blank key, the XH of its fill-in item
};

// The rows above from a query's row (SELECT *); missing or Null fields read as empty or 0.
PenItemRow penItemRowFrom(const platform::DbRow& row);
PenAnswerRow penAnswerRowFrom(const platform::DbRow& row);

// The queries of the written practice on the question database. Every value
// is bound; the item table is the one the subject letter chooses. A failed
// query is an error; a row that is not there is nothing.
class PenPaperStore {
public:
    enum ErrorCode { UnknownSubject = 1, QueryFailed };

    // The store on the item table of a subject letter (xztTable).
    static platform::Result<PenPaperStore> forSubject(platform::Database& db, const QString& subjectCode);
    PenPaperStore(platform::Database& db, QString itemTable);

    const QString& itemTable() const { return m_itemTable; }

    // Rows of the item table of paper th with that lx: C or F.
    platform::Result<int> countItems(qint32 th, const QString& kind) const;
    // Rows of DA of paper th with that lx: the choice keys or B.
    platform::Result<int> countKeys(qint32 th, const QString& kind) const;
    // The item with that XH.
    platform::Result<std::optional<PenItemRow>> item(qint32 th, qint32 xh) const;
    // KS of the fill-in item with that XH.
    platform::Result<std::optional<qint16>> blankCount(qint32 th, qint32 xh) const;
    // The key with that XH.
    platform::Result<std::optional<PenAnswerRow>> key(qint32 th, qint32 xh) const;
    // The fill-in item (its XH) of the blank key with that XH.
    platform::Result<std::optional<qint16>> itemOfBlank(qint32 th, qint32 keyXh) const;
    // POINT of an item of TWO_C_XZT, whatever the subject.
    platform::Result<std::optional<QString>> knowledgePoint(qint32 th, const QString& kind, qint32 xh) const;
    // The blank keys of the fill-in item with that XH, in ascending XH.
    platform::Result<std::vector<PenAnswerRow>> blankKeysOfItem(qint32 th, qint32 itemXh) const;

private:
    platform::Database* m_db = nullptr;
    QString m_itemTable;
};

// The numbering inside one paper: C choice items, then the fill-in items with
// their blank counts. Items, keys and blanks count from 1.
class PaperNumbering {
public:
    PaperNumbering(int choiceCount, std::vector<int> blankCounts);

    int choiceCount() const { return m_choiceCount; }
    int fillInCount() const { return int(m_blankCounts.size()); }
    // B, the sum of the blank counts.
    int blankCount() const { return int(m_blankToItem.size()); }

    // XH of fill-in item j in the item table: C + j.
    int fillInItemXH(int j) const { return m_choiceCount + j; }
    // XH of the key of blank k in DA: C + k.
    int blankKeyXH(int k) const { return m_choiceCount + k; }
    // The blanks of fill-in item j, first and last (last < first when it has none).
    std::pair<int, int> blanksOfItem(int j) const;
    // Entry k (1-based) is the fill-in item that blank k belongs to.
    const std::vector<int>& blankToItem() const { return m_blankToItem; }

private:
    int m_choiceCount;
    std::vector<int> m_blankCounts;
    std::vector<int> m_blankToItem;
};

// The blank-to-item table: fill-in item j appended blankCounts[j - 1] times.
std::vector<int> blankToItemTable(const std::vector<int>& blankCounts);

// The title of paper th: "全真模拟试卷（th）" up to the count of regular papers,
// otherwise "Kavrin" followed by the name of past paper th - count (empty
// outside 1 to 5).
QString paperTitle(qint32 th, qint16 penPaperCount, const std::array<QString, 6>& yearPaperNames);

}  // namespace state
