#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform {
class Database;
}

namespace state {

class PenPaperStore;
struct PenAnswerRow;
struct PenItemRow;

// One entry of the error book, a row of TWO_C_ERROR. (TH, TY, XH) names it.
struct ErrorBookRow {
    enum Kind { Choice = 1, FillIn = 2 };
    qint32 TH = 0;
    qint32 TY = 0;
    qint32 XH = 0;  // the item's XH; for a fill-in item never a blank's
    QString POINT;

    bool operator==(const ErrorBookRow&) const = default;
};

// The one place that reads and writes the error book. Every value is bound.
class ErrorBookStore {
public:
    enum ErrorCode { QueryFailed = 1 };

    explicit ErrorBookStore(platform::Database& db);

    // Files the entries in one transaction; an entry whose (TH, TY, XH) is
    // there already is skipped, whatever keys the table has. The number filed.
    platform::Result<int> file(const std::vector<ErrorBookRow>& entries);
    // The number of entries.
    platform::Result<int> count() const;
    // Every entry, in the order the table returns them.
    platform::Result<std::vector<ErrorBookRow>> all() const;

    // The listings every error-book window shares, in one fixed order so that
    // an entry carries the same number in each of them. A Null point reads
    // and matches as empty text.
    // Each point once, by the earliest filed of its entries still in the book.
    platform::Result<QStringList> ListErrorPoints() const;
    // The point's entries of one kind: choice entries in filing order,
    // fill-in entries by XH, then in filing order.
    platform::Result<std::vector<ErrorBookRow>> ListPointEntries(const QString& point, int kind) const;
    // The entry's item row of TWO_C_XZT (or of another item table of the same
    // layout) with the lx of its kind; the first such row, or nothing.
    platform::Result<std::optional<PenItemRow>>
    FindEntryItem(qint32 th, qint32 xh, int kind,
                  const QString& itemTable = QStringLiteral("TWO_C_XZT")) const;
    // The blank keys of a fill-in item in DA, one per blank, by their XH.
    platform::Result<std::vector<PenAnswerRow>> ListEntryAnswers(qint32 th, qint32 xh) const;
    // Removes the entry (TH, TY, XH) whatever its point; the rows removed.
    platform::Result<int> DeleteErrorEntry(qint32 th, qint32 xh, int kind);

private:
    platform::Database* m_db = nullptr;
};

// The item table the answers window reads a choice entry's item from: the
// subject's own, except that "B" reads TWO_C_XZT; TWO_C_XZT for an unknown letter.
QString errorBookChoiceTable(const QString& subjectCode);

// The entries a graded paper files for its ticked rows: choice items by their
// numbers, blanks by their numbers 1..B, C being the paper's choice count.
// POINT comes from TWO_C_XZT and a blank's item from DA whatever the subject;
// an item without its TWO_C_XZT row (or a blank without its key) is left out,
// and the blanks of one item give one entry.
platform::Result<std::vector<ErrorBookRow>> errorBookEntries(const PenPaperStore& store, qint32 th,
                                                             int choiceCount,
                                                             const std::vector<int>& choiceItems,
                                                             const std::vector<int>& blanks);

}  // namespace state
