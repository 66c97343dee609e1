/*
 * Opens SQLite files, encrypted or not, and runs parameterised SQL on them. Opening ends with a
 * trial read, so a wrong key fails there and not at the first query. Statements with parameters go
 * through run, which binds the values, steps the statement and copies the rows out; exec wraps it
 * in a transaction unless one is already open. That state is the flag m_inTransaction, which makes
 * nested calls join the outer transaction. SQLite failures pass through sqlError, which prints the
 * details and returns a worded reason.
 */
#include "platform/Database.h"

// Must stand before the include: the SQLCipher header declares sqlite3_key only when this is
// defined.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "platform/ReasonText.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstdio>
#include <sys/statvfs.h>

namespace platform {

namespace {

// The window gets the reason in words; the statement and SQLite's own
// message go to standard error for the developer.
Error sqlError(sqlite3* db, int code, const QString& path, const QString& what)
{
    // Read before any other call on this connection, which could replace the stored code and
    // message.
    const int result = sqlite3_extended_errcode(db);
    std::fprintf(stderr, "database %s: %s: %s (%d)\n", qUtf8Printable(path), qUtf8Printable(what),
                 sqlite3_errmsg(db), result);
    Reason reason = reasonOfSqlite(result);
    // SQLite's code alone does not separate a read-only mount from missing rights, so the file
    // system is asked. If statvfs fails, the permission reason stays.
    if (reason == Reason::NoWritePermission) {
        struct statvfs disk {};
        if (::statvfs(QFile::encodeName(path).constData(), &disk) == 0)
            reason = reasonOfSqlite(result, (disk.f_flag & ST_RDONLY) != 0);
    }
    return Error{code, reasonText(reason)};
}

// Positions count from 1, as SQLite does. Types without a case of their own, dates for instance,
// are stored as their text form.
int bindValue(sqlite3_stmt* stmt, int index, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the local array is gone before the
        // statement is stepped.
        return sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

QVariant columnValue(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, i));
        // The pointer is fetched before the size, the order SQLite asks for, since fetching may
        // convert the value and change its length.
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, i)));
    }
    default: {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        QString s = QString::fromUtf8(data, sqlite3_column_bytes(stmt, i));
        // Keeps empty text a non-null string, distinct from the invalid QVariant that stands for
        // SQL NULL.
        if (s.isNull())
            s = QStringLiteral("");
        return QVariant(s);
    }
    }
}

}  // namespace

Reason reasonOfSqlite(int resultCode, bool onReadOnlyDisk)
{
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff gives 10, SQLITE_IOERR.
    switch (resultCode & 0xff) {
    case SQLITE_FULL:
        return Reason::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return onReadOnlyDisk ? Reason::ReadOnlyDisk : Reason::NoWritePermission;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Reason::DatabaseCorrupt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
        return Reason::DatabaseBusy;
    case SQLITE_CANTOPEN:
        return Reason::DatabaseCannotOpen;
    case SQLITE_NOMEM:
        return Reason::NoMemory;
    case SQLITE_IOERR:
        return Reason::DiskError;
    case SQLITE_TOOBIG:
    case SQLITE_NOLFS:
        return Reason::FileTooLarge;
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
        return Reason::DatabaseRefused;
    default:
        return Reason::DatabaseFailed;
    }
}

DbRow::DbRow(std::shared_ptr<const QStringList> names, std::vector<QVariant> values)
    : m_names(std::move(names)), m_values(std::move(values))
{
}

// When a query yields two columns of the same name, the first one wins.
int DbRow::indexOf(const QString& column) const
{
    for (int i = 0; i < m_names->size(); ++i) {
        if (m_names->at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// An unknown column gives an invalid QVariant, just as SQL NULL does; only indexOf tells the two
// apart.
QVariant DbRow::value(const QString& column) const
{
    const int i = indexOf(column);
    return i < 0 ? QVariant() : m_values.at(size_t(i));
}

Database::Database(sqlite3* handle, QString path) : m_db(handle), m_path(std::move(path)) {}

Database::~Database()
{
    // Closing is refused while statements are unfinalized; run finalizes its own before returning.
    sqlite3_close(m_db);
}

Result<std::unique_ptr<Database>> Database::open(const QString& realPath, const QString& key)
{
    return openImpl(realPath, key, false);
}

Result<std::unique_ptr<Database>> Database::openOrCreate(const QString& realPath, const QString& key)
{
    return openImpl(realPath, key, true);
}

Result<std::unique_ptr<Database>> Database::openImpl(const QString& realPath, const QString& key, bool create)
{
    // Checked first so that a missing file gets its own code instead of a general open failure.
    if (!create && !QFileInfo(realPath).isFile())
        return Error{MissingFile, reasonText(Reason::FileMissing)};
    sqlite3* handle = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    // A failed open usually still yields a handle, which holds the message and has to be closed
    // after it is read.
    if (sqlite3_open_v2(realPath.toUtf8().constData(), &handle, flags, nullptr) != SQLITE_OK) {
        Error e = sqlError(handle, OpenFailed, realPath, QStringLiteral("open"));
        sqlite3_close(handle);
        return e;
    }
    // From here the object owns the handle, so each early return below closes it.
    std::unique_ptr<Database> db(new Database(handle, realPath));
    const QByteArray k = key.toUtf8();
    // The key has to be set before the first read. An empty key skips this, and the file is read
    // as a plain database.
    if (!k.isEmpty() && sqlite3_key(handle, k.constData(), int(k.size())) != SQLITE_OK)
        return sqlError(handle, OpenFailed, realPath, QStringLiteral("key"));
    // The key is only tried by the first read.
    const int rc = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // A wrong key makes the header unreadable, which SQLite reports as "not a database". sqlError
    // is called only for its line on standard error, as its reason would be corruption.
    if (rc == SQLITE_NOTADB) {
        sqlError(handle, WrongKey, realPath, QStringLiteral("first read"));
        return Error{WrongKey, reasonText(Reason::DatabaseWrongKey)};
    }
    if (rc != SQLITE_OK)
        return sqlError(handle, OpenFailed, realPath, QStringLiteral("first read"));
    return db;
}

Result<DbRows> Database::run(const QString& sql, const QVariantList& params, int* changes)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        return sqlError(m_db, StatementFailed, m_path, QStringLiteral("prepare \"") + sql + u'"');
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(stmt, &sqlite3_finalize);
    // SQLite would treat a parameter left unbound as NULL without complaint, so a wrong count is
    // refused before anything runs.
    if (params.size() != sqlite3_bind_parameter_count(stmt)) {
        std::fprintf(stderr, "database %s: %lld values for \"%s\"\n", qUtf8Printable(m_path),
                     static_cast<long long>(params.size()), qUtf8Printable(sql));
        return Error{StatementFailed, reasonText(Reason::DatabaseFailed)};
    }
    for (int i = 0; i < params.size(); ++i) {
        if (bindValue(stmt, i + 1, params.at(i)) != SQLITE_OK)
            return sqlError(m_db, StatementFailed, m_path, QStringLiteral("bind \"") + sql + u'"');
    }
    DbRows rows;
    std::shared_ptr<QStringList> names;
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            return sqlError(m_db, StatementFailed, m_path, QStringLiteral("run \"") + sql + u'"');
        const int n = sqlite3_column_count(stmt);
        // Built at the first row and shared by all rows of the result; an empty result has no
        // names.
        if (!names) {
            names = std::make_shared<QStringList>();
            for (int i = 0; i < n; ++i)
                names->append(QString::fromUtf8(sqlite3_column_name(stmt, i)));
        }
        std::vector<QVariant> values;
        values.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            values.push_back(columnValue(stmt, i));
        rows.emplace_back(names, std::move(values));
    }
    // SQLite counts only INSERT, UPDATE and DELETE here; another statement leaves the previous
    // count standing.
    if (changes != nullptr)
        *changes = sqlite3_changes(m_db);
    return rows;
}

Result<DbRows> Database::query(const QString& sql, const QVariantList& params)
{
    return run(sql, params, nullptr);
}

// For fixed SQL without parameters. It bypasses exec, which would call transaction, which itself
// needs this for BEGIN.
Status Database::plain(const char* sql)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqlError(m_db, StatementFailed, m_path, QString::fromLatin1(sql));
    return {};
}

Result<int> Database::exec(const QString& sql, const QVariantList& params)
{
    int changes = 0;
    if (m_inTransaction) {
        auto r = run(sql, params, &changes);
        if (!r)
            return r.error();
        return changes;
    }
    const Status s = transaction([&](Database&) -> Status {
        auto r = run(sql, params, &changes);
        if (!r)
            return r.error();
        return {};
    });
    if (!s)
        return s.error();
    return changes;
}

Status Database::transaction(const std::function<Status(Database&)>& body)
{
    // A nested call has no savepoint: its failure undoes nothing unless the outer body returns a
    // failure too.
    if (m_inTransaction)
        return body(*this);
    // IMMEDIATE takes the write lock now, so a busy database fails before the body has done
    // anything.
    if (Status s = plain("BEGIN IMMEDIATE"); !s)
        return s;
    m_inTransaction = true;
    Status result;
    try {
        result = body(*this);
    } catch (...) {
        // Left set, the flag would make later calls run as nested, without BEGIN or COMMIT.
        m_inTransaction = false;
        plain("ROLLBACK");
        throw;
    }
    m_inTransaction = false;
    if (result) {
        if (Status c = plain("COMMIT"); !c) {
            // A COMMIT refused as busy leaves the transaction open, and the next BEGIN would fail;
            // the caller gets the COMMIT error.
            plain("ROLLBACK");
            return c;
        }
        return result;
    }
    plain("ROLLBACK");
    return result;
}

std::vector<Error> Database::createMissingIndexes(const std::vector<TableIndex>& indexes)
{
    const auto present =
        query(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'index')"));
    if (!present)
        return {present.error()};
    // SQLite compares names without regard to case.
    QSet<QString> tables;
    QSet<QString> made;
    for (const DbRow& r : present.value())
        (r.text(QStringLiteral("type")) == QLatin1String("table") ? tables : made)
            .insert(r.text(QStringLiteral("name")).toLower());
    std::vector<Error> failures;
    for (const TableIndex& index : indexes) {
        // A table that does not exist is no failure. An existing index counts by name alone, even
        // if its columns differ.
        if (!tables.contains(index.table.toLower()) || made.contains(index.name.toLower()))
            continue;
        const auto created =
            exec(QStringLiteral("CREATE ") + (index.unique ? QStringLiteral("UNIQUE ") : QString())
                 + QStringLiteral("INDEX IF NOT EXISTS ") + index.name + QStringLiteral(" ON ") + index.table
                 + QStringLiteral(" (") + index.columns + u')');
        // Remembered so that a second entry of the same name is skipped.
        if (created)
            made.insert(index.name.toLower());
        else
            failures.push_back(created.error());
    }
    return failures;
}

void addLookupIndexes(Database& db, const std::vector<TableIndex>& indexes)
{
    // Failures are only printed, so the caller carries on with a database that lacks those
    // indexes.
    for (const Error& e : db.createMissingIndexes(indexes))
        std::fprintf(stderr, "%s: an index is not made: %s\n", qUtf8Printable(db.path()),
                     qUtf8Printable(e.message));
}

}  // namespace platform
