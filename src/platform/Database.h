#pragma once

#include "platform/Reason.h"
#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace platform {

// One row of a query. Fields are found by column name without regard to case.
// A Null field is an invalid QVariant, so it stays apart from empty text.
class DbRow {
public:
    DbRow(std::shared_ptr<const QStringList> names, std::vector<QVariant> values);

    int columnCount() const { return int(m_values.size()); }
    QString columnName(int i) const { return m_names->at(i); }
    bool hasColumn(const QString& column) const { return indexOf(column) >= 0; }

    // The field; an invalid QVariant for Null and for a column that does not exist.
    QVariant value(const QString& column) const;
    QVariant value(int i) const { return m_values.at(size_t(i)); }
    bool isNull(const QString& column) const { return !value(column).isValid(); }
    // The field as text; Null gives "".
    QString text(const QString& column) const { return value(column).toString(); }
    qint64 integer(const QString& column) const { return value(column).toLongLong(); }

private:
    int indexOf(const QString& column) const;

    std::shared_ptr<const QStringList> m_names;
    std::vector<QVariant> m_values;
};

using DbRows = std::vector<DbRow>;

// An index that a program's lookups need; columns as CREATE INDEX takes them
// (column names or expressions, comma-separated).
struct TableIndex {
    QString name;
    QString table;
    QString columns;
    bool unique = false;
};

// The reason for an SQLite result code (extended codes by their primary
// code). SQLite refuses a write to a file on a disk mounted read-only as it
// refuses one it may not write; onReadOnlyDisk says which of them it was.
Reason reasonOfSqlite(int resultCode, bool onReadOnlyDisk = false);

// The question databases: SQLCipher files opened with a key. Statements are
// prepared and take their values bound to '?' places: an invalid QVariant
// binds Null, QString text (UTF-8), whole numbers and bool an integer,
// floating numbers a real, QByteArray a blob. Every write runs in a
// transaction. A failure's message is the reason in words (ReasonText.h),
// never a statement: the statement and SQLite's message go to standard error.
class Database {
public:
    enum ErrorCode {
        MissingFile = 1,
        WrongKey,
        OpenFailed,
        StatementFailed,
    };

    // Opens an existing file; MissingFile or WrongKey (a wrong key and a file
    // that is no database look the same) when it cannot.
    static Result<std::unique_ptr<Database>> open(const QString& realPath, const QString& key);
    // Opens the file, creating an empty database with this key when it is missing.
    static Result<std::unique_ptr<Database>> openOrCreate(const QString& realPath, const QString& key);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Result<DbRows> query(const QString& sql, const QVariantList& params = {});
    // One statement that changes data, in a transaction of its own unless a
    // transaction() is running; the number of rows changed.
    Result<int> exec(const QString& sql, const QVariantList& params = {});
    // Runs body in one transaction: committed when it returns success, rolled
    // back when it returns an error (which is passed on).
    Status transaction(const std::function<Status(Database&)>& body);

    // Creates each of the indexes that is missing on a table that exists, each
    // in its own transaction, so that one that cannot be made (a read-only or
    // locked file, rows that repeat under a unique index) leaves the others
    // made. What could not be made; an index whose table is missing is no failure.
    std::vector<Error> createMissingIndexes(const std::vector<TableIndex>& indexes);

    const QString& path() const { return m_path; }

private:
    Database(sqlite3* handle, QString path);
    static Result<std::unique_ptr<Database>> openImpl(const QString& realPath, const QString& key, bool create);
    Result<DbRows> run(const QString& sql, const QVariantList& params, int* changes);
    Status plain(const char* sql);

    sqlite3* m_db = nullptr;
    QString m_path;
    bool m_inTransaction = false;
};

// Gives a database that a program opens the indexes its lookups need. An index
// that cannot be made is reported on standard error and the program goes on
// without it: its lookups are slower, never wrong.
void addLookupIndexes(Database& db, const std::vector<TableIndex>& indexes);

}  // namespace platform
