/*
 * Runs the database wrapper against real encrypted SQLite files, each in a temporary folder of its
 * own test. Most tests build a small table T through makeDb, bring the file or the connection into
 * some state, and then look at the value a call returns, because failures come back as error codes
 * and messages. Where a second connection or a child process takes part, its work is nested inside
 * the lock or the staged condition it depends on. Tests that reopen a file first let the earlier
 * connection go out of scope.
 */
#include "platform/Database.h"

#include "fakes/ChildProcess.h"
#include "fakes/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives the caller a new database holding an empty table T. T must not exist yet, so a path used
// before has to be removed first. The checks are EXPECT because GoogleTest's ASSERT macros work
// only in functions returning void.
std::unique_ptr<platform::Database> makeDb(const QString& path, const QString& key)
{
    auto db = platform::Database::openOrCreate(path, key);
    EXPECT_TRUE(db.ok()) << (db.ok() ? "" : db.error().message.toStdString());
    EXPECT_TRUE(db.value()->exec(QStringLiteral("CREATE TABLE T (TH INTEGER, NOTES1 TEXT, PX1 TEXT)")).ok());
    return std::move(db.value());
}

}  // namespace

TEST(Database, KeepsNullApartFromEmptyTextAndBindsAnyText)
{
    QTemporaryDir tmp;
    auto db = makeDb(tmp.filePath(QStringLiteral("q.mdb")), QStringLiteral("plumbo"));
    // Quotes, a semicolon and a comment mark would break or alter a statement built by joining
    // strings; only a bound value comes back unchanged.
    const QString tricky = QStringLiteral("it's \"quoted\"; DROP TABLE T; -- 程序填空题");
    // An invalid QVariant binds NULL, while the empty literal binds text of length zero.
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {1, QVariant(), QStringLiteral("")}).ok());
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {2, tricky, QString()}).ok());

    auto rows = db->query(QStringLiteral("SELECT * FROM T ORDER BY TH"));
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->size(), 2u);
    const auto& r1 = rows->at(0);
    // The column was declared as TH, so this also shows that columns are found whatever the case
    // of the name.
    EXPECT_EQ(r1.integer(QStringLiteral("th")), 1);
    EXPECT_TRUE(r1.isNull(QStringLiteral("NOTES1")));
    EXPECT_FALSE(r1.isNull(QStringLiteral("PX1")));
    // A null QString equals an empty one in Qt, so this comparison cannot tell NULL from empty
    // text; the isNull checks do that.
    EXPECT_EQ(r1.text(QStringLiteral("PX1")), QString());
    EXPECT_EQ(rows->at(1).text(QStringLiteral("NOTES1")), tricky);
    EXPECT_FALSE(rows->at(1).isNull(QStringLiteral("PX1")));  // a null QString binds empty text

    auto found = db->query(QStringLiteral("SELECT TH FROM T WHERE NOTES1 = ?"), {tricky});
    ASSERT_TRUE(found.ok());
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ(found->at(0).integer(QStringLiteral("TH")), 2);
    auto nulls = db->query(QStringLiteral("SELECT TH FROM T WHERE NOTES1 IS NULL"));
    // Only row 1 qualifies. Had its QVariant() been stored as empty text, nothing would be found.
    ASSERT_EQ(nulls->size(), 1u);
}

TEST(Database, RefusesWrongKeyAndMissingFileClearly)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("q.mdb"));
    {
        auto db = makeDb(path, QStringLiteral("plumbo"));
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO T VALUES (1, 'a', 'b')")).ok());
    }
    // The file is encrypted: no plain text of it is readable.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // SQLite stores the text of each CREATE statement in its schema table, so an unencrypted file
    // would contain these words.
    EXPECT_FALSE(f.readAll().contains("CREATE TABLE"));

    struct Case {
        const char* name;
        QString path;
        QString key;
        int code;
    };
    // The wrong key differs from the right one only in the case of its last letter. A missing key
    // gives the same code as a wrong one.
    const Case cases[] = {
        {"wrong key", path, QStringLiteral("plumbO"), platform::Database::WrongKey},
        {"no key", path, QString(), platform::Database::WrongKey},
        {"missing file", tmp.filePath(QStringLiteral("none.mdb")), QStringLiteral("plumbo"),
         platform::Database::MissingFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto db = platform::Database::open(c.path, c.key);
        ASSERT_FALSE(db.ok());
        EXPECT_EQ(db.error().code, c.code);
        EXPECT_EQ(db.error().message, c.code == platform::Database::WrongKey
                                          ? QStringLiteral("数据库密码错误，或文件不是数据库")
                                          : QStringLiteral("文件不存在"));
    }
    // Unlike openOrCreate, a refused open leaves no new file behind.
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("none.mdb"))));
    // The refused attempts must not have harmed the file: the right key still opens it and finds
    // the row.
    auto good = platform::Database::open(path, QStringLiteral("plumbo"));
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(good.value()->query(QStringLiteral("SELECT * FROM T"))->size(), 1u);
}

TEST(Database, TransactionRollsBackOnErrorAndStatementErrorsAreValues)
{
    QTemporaryDir tmp;
    auto db = makeDb(tmp.filePath(QStringLiteral("q.mdb")), QStringLiteral("k"));
    // The first insert succeeds and the second fails. Returning the error is what makes
    // transaction() roll back, so the row already inserted disappears too, and the caller receives
    // the same error.
    const platform::Status s = db->transaction([](platform::Database& d) -> platform::Status {
        if (auto r = d.exec(QStringLiteral("INSERT INTO T (TH) VALUES (?)"), {1}); !r)
            return r.error();
        if (auto r = d.exec(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)")); !r)
            return r.error();
        return {};
    });
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.error().code, platform::Database::StatementFailed);
    EXPECT_EQ(db->query(QStringLiteral("SELECT * FROM T"))->size(), 0u);

    auto changed = db->exec(QStringLiteral("INSERT INTO T (TH) VALUES (?), (?)"), {5, 6});
    ASSERT_TRUE(changed.ok());
    // For a write, exec yields the number of rows changed: one statement with two value groups
    // gives 2.
    EXPECT_EQ(changed.value(), 2);
    EXPECT_FALSE(db->exec(QStringLiteral("INSERT INTO T (TH) VALUES (?)"), {}).ok());  // missing value
    EXPECT_FALSE(db->query(QStringLiteral("SELEC nonsense")).ok());
}

namespace {

// The indexes of the database, by name, with their tables.
QStringList indexes(platform::Database& db)
{
    // Each entry reads name@table, such as T_TH@T. Sorting by name in the query lets a test
    // compare the result with a fixed list.
    QStringList out;
    const auto rows = db.query(
        QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' ORDER BY name"));
    for (const auto& r : rows.value())
        out << r.text(QStringLiteral("name")) + u'@' + r.text(QStringLiteral("tbl_name"));
    return out;
}

}  // namespace

TEST(Database, CreatesTheMissingIndexesOfTablesThatExistAndReportsTheOnesItCannot)
{
    QTemporaryDir tmp;
    auto db = makeDb(tmp.filePath(QStringLiteral("q.mdb")), QStringLiteral("k"));
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE INDEX T_TH ON T (PX1)")).ok());
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE U (A INTEGER)")).ok());
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO U VALUES (1), (1)")).ok());
    // An entry gives the index name, the table, the indexed columns or expressions, and optionally
    // true for a unique index.
    const std::vector<platform::TableIndex> wanted{
        // There already, by another spelling and on other columns.
        {QStringLiteral("t_th"), QStringLiteral("T"), QStringLiteral("TH")},
        {QStringLiteral("T_NOTES"), QStringLiteral("t"), QStringLiteral("COALESCE(NOTES1, ''), TH")},
        {QStringLiteral("U_A"), QStringLiteral("U"), QStringLiteral("A"), true},  // its rows repeat
        {QStringLiteral("V_A"), QStringLiteral("V"), QStringLiteral("A")},        // no such table
        {QStringLiteral("U_A_PLAIN"), QStringLiteral("U"), QStringLiteral("A")},
    };
    // An index that exists already and a table that does not are passed over without a failure.
    // The refusal of U_A does not stop the work either, as U_A_PLAIN comes later in the list and
    // is still made.
    const auto failures = db->createMissingIndexes(wanted);
    ASSERT_EQ(failures.size(), 1u);
    // The unique index over repeated rows is the one refused.
    EXPECT_EQ(failures[0].message, QStringLiteral("数据库拒绝了这项修改"));
    // T_NOTES was asked for on "t", but SQLite records the table under the name it was created
    // with.
    const QStringList made{QStringLiteral("T_NOTES@T"), QStringLiteral("T_TH@T"),
                           QStringLiteral("U_A_PLAIN@U")};
    EXPECT_EQ(indexes(*db), made);
    // The one that was there keeps its columns.
    const auto sql = db->query(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'T_TH'"));
    EXPECT_TRUE(sql->front().text(QStringLiteral("sql")).contains(QStringLiteral("PX1")));
    // A lookup by the indexed expression uses the index.
    const auto plan =
        db->query(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM T WHERE COALESCE(NOTES1, '') = ? "
                                 "AND TH = ?"),
                  {QStringLiteral("a"), 1});
    // SQLite uses an index on an expression only if the query writes the same expression, so the
    // COALESCE here has to match the one in the wanted list.
    ASSERT_TRUE(plan.ok());
    EXPECT_TRUE(plan->front().text(QStringLiteral("detail")).contains(QStringLiteral("INDEX T_NOTES")))
        << plan->front().text(QStringLiteral("detail")).toStdString();

    // Once the repeats are gone the unique index is made too, and nothing twice.
    ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM U WHERE rowid > 1")).ok());
    // The delete leaves a single row in U, so its values are unique. The four indexes are then
    // T_NOTES, T_TH, U_A and U_A_PLAIN.
    EXPECT_TRUE(db->createMissingIndexes(wanted).empty());
    EXPECT_EQ(indexes(*db).size(), 4);
}

TEST(Database, ADatabaseThatCannotTakeIndexesStaysReadable)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("q.mdb"));
    {
        auto db = makeDb(path, QStringLiteral("k"));
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO T (TH) VALUES (7)")).ok());
    }
    const std::vector<platform::TableIndex> wanted{
        {QStringLiteral("T_TH"), QStringLiteral("T"), QStringLiteral("TH")}};
    const struct {
        const char* name;
        // Brings about the condition and calls check while it lasts. A callback is needed because
        // the lock in the second case ends with the transaction that holds it.
        std::function<void(platform::Database& db, const std::function<void()>& check)> under;
    } cases[] = {
        {"read-only",
         [](platform::Database& db, const std::function<void()>& check) {
             // From here on SQLite refuses every change through this connection, while reads go on
             // working.
             ASSERT_TRUE(db.query(QStringLiteral("PRAGMA query_only = 1")).ok());
             check();
         }},
        {"locked by another program",
         [&path](platform::Database&, const std::function<void()>& check) {
             auto other = platform::Database::open(path, QStringLiteral("k"));
             ASSERT_TRUE(other.ok());
             // The callback writes nothing itself, so the expected failure rests on transaction()
             // holding the write lock from its start. Reading from the first connection must still
             // work meanwhile.
             const platform::Status held =
                 other.value()->transaction([&](platform::Database&) -> platform::Status {
                     check();
                     return {};
                 });
             EXPECT_TRUE(held.ok());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto db = platform::Database::open(path, QStringLiteral("k"));
        ASSERT_TRUE(db.ok());
        c.under(*db.value(), [&] {
            // The refusal comes back as one failure in the list. addLookupIndexes meets the same
            // refusal and must simply return, after which the lookup still finds its row without
            // an index.
            EXPECT_EQ(db.value()->createMissingIndexes(wanted).size(), 1u);
            platform::addLookupIndexes(*db.value(), wanted);
            EXPECT_TRUE(indexes(*db.value()).isEmpty());
            const auto rows = db.value()->query(QStringLiteral("SELECT TH FROM T WHERE TH = ?"), {7});
            ASSERT_TRUE(rows.ok());
            EXPECT_EQ(rows->size(), 1u);
        });
    }
}

// A failure reaches the caller in words a window can show; the statement and
// SQLite's own message go to standard error only.
TEST(Database, FailuresAreToldInWordsAndTheStatementOnlyOnStandardError)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("q.mdb"));
    const QString update = QStringLiteral("UPDATE T SET NOTES1 = ? WHERE TH = ?");
    // Too long for the pages the small table already has, so storing it needs new ones.
    const QString big(20000, u'笔');
    struct Case {
        const char* name;
        std::function<void(platform::Database&)> setup;
        QString sql;
        QVariantList params;
        QString message;
    };
    const Case cases[] = {
        {"disk full",
         [](platform::Database& db) {
             // Capping the file at its present number of pages makes any growth fail as a full
             // disk would, with no need to fill a real one.
             const auto pages = db.query(QStringLiteral("PRAGMA page_count"));
             ASSERT_TRUE(pages.ok());
             db.query(QStringLiteral("PRAGMA max_page_count = %1")
                          .arg(pages->at(0).integer(QStringLiteral("page_count"))));
         },
         update,
         {big, 1},
         QStringLiteral("磁盘空间不足")},
        {"read-only",
         [](platform::Database& db) { db.query(QStringLiteral("PRAGMA query_only = 1")); },
         update,
         {QStringLiteral("n"), 1},
         QStringLiteral("没有写入权限")},
        {"held by another connection",
         [](platform::Database&) {},
         QString(),
         {},
         QStringLiteral("数据库正被其他程序使用")},
        {"no such table",
         [](platform::Database&) {},
         QStringLiteral("SELECT * FROM TWO_C_SJT WHERE TH = ?"),
         {1},
         QStringLiteral("数据库操作出错")},
        {"wrong number of values", [](platform::Database&) {}, update, {1}, QStringLiteral("数据库操作出错")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one path, and makeDb creates T anew, so the previous case's file has to
        // go first.
        QFile::remove(path);
        auto db = makeDb(path, QStringLiteral("k"));
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO T VALUES (1, 'a', 'b')")).ok());
        c.setup(*db);
        // Capturing starts after the setup, so the text examined below comes from the failing call
        // alone.
        testing::internal::CaptureStderr();
        platform::Error error;
        // An empty sql marks the case that needs two connections.
        if (c.sql.isEmpty()) {
            // The other connection's write runs inside this one's transaction.
            auto other = platform::Database::open(path, QStringLiteral("k"));
            ASSERT_TRUE(other.ok());
            // Handing the other connection's error back as the status carries it out of the
            // callback, and also ends the outer transaction.
            const platform::Status held = db->transaction([&](platform::Database&) -> platform::Status {
                auto r = other.value()->exec(update, {QStringLiteral("n"), 1});
                return r ? platform::Status() : platform::Status(r.error());
            });
            ASSERT_FALSE(held.ok());
            error = held.error();
        } else {
            auto r = db->query(c.sql, c.params);
            ASSERT_FALSE(r.ok());
            error = r.error();
        }
        const QString logged = QString::fromStdString(testing::internal::GetCapturedStderr());
        EXPECT_EQ(error.message, c.message);
        if (!c.sql.isEmpty()) {
            EXPECT_TRUE(logged.contains(c.sql)) << logged.toStdString();
        }
        EXPECT_TRUE(logged.contains(path)) << logged.toStdString();
    }
}

TEST(Database, AFileDamagedInsideIsCorrupt)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("q.mdb"));
    {
        auto db = makeDb(path, QStringLiteral("k"));
        ASSERT_TRUE(db->transaction([](platform::Database& d) -> platform::Status {
                          // Fifty rows of 500 characters make at least 25000 bytes, enough to
                          // spread the table over pages well behind the schema.
                          for (int i = 0; i < 50; ++i) {
                              auto r = d.exec(QStringLiteral("INSERT INTO T VALUES (?, ?, '')"),
                                              {i, QString(500, u'x')});
                              if (!r)
                                  return r.error();
                          }
                          return {};
                      }).ok());
    }
    // The first pages (the schema) stay whole; a later page of the table does not.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), 8 * 1024);
    // Opening for reading and writing does not truncate, so only 200 bytes change. In a file of
    // 32768 bytes they would start at 30820.
    f.seek(f.size() - 2 * 1024 + 100);
    f.write(QByteArray(200, '\x5a'));
    f.close();
    auto db = platform::Database::open(path, QStringLiteral("k"));
    // Opening succeeds because the damaged part has not been read yet; the full SELECT is what
    // comes upon it.
    ASSERT_TRUE(db.ok()) << db.error().message.toStdString();
    testing::internal::CaptureStderr();
    auto rows = db.value()->query(QStringLiteral("SELECT * FROM T"));
    testing::internal::GetCapturedStderr();
    ASSERT_FALSE(rows.ok());
    EXPECT_EQ(rows.error().message, QStringLiteral("数据库已损坏"));
}

// SQLite refuses a write to a file on a disk mounted read-only as it refuses
// one to a file the user may not write; the reason tells which. Each is
// staged in a child process of its own; one the machine cannot stage is
// named in a skip.
TEST(Database, ARefusedWriteTellsAReadOnlyDiskFromAMissingRight)
{
    const struct {
        const char* name;
        std::function<bool(const QString& folder, const QString& path)> stage;
        const char* message;
    } rows[] = {
        {"a disk mounted read-only",
         [](const QString& folder, const QString&) {
             return fakes::enterOwnMounts() && fakes::mountReadOnly(folder);
         },
         "磁盘是只读的"},
        {"a file the user may not write",
         [](const QString& folder, const QString& path) {
             ::chmod(QFile::encodeName(folder).constData(), 0755);
             ::chmod(QFile::encodeName(path).constData(), 0444);
             // Permission bits do not hold back root, so the child gives up its rights after both
             // chmod calls. The access check makes sure that the file can still be reached and
             // read; otherwise the row counts as not staged.
             return fakes::becomeUnprivileged() && ::access(QFile::encodeName(path).constData(), R_OK) == 0;
         },
         "没有写入权限"},
    };
    QStringList notStaged;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("q.mdb"));
        {
            // The connection is gone before the child starts, since SQLite connections must not be
            // carried across a fork.
            auto db = makeDb(path, QStringLiteral("k"));
            ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO T VALUES (1, 'a', 'b')")).ok());
        }
        // The child reports in a string, because a check failing in its own memory would not reach
        // the parent's test result. Opening and reading have to succeed first, so that the message
        // compared belongs to the refused write.
        const auto outcome = fakes::inChildProcess([&]() -> QString {
            if (!row.stage(tmp.path(), path))
                return QStringLiteral("not staged");
            auto db = platform::Database::open(path, QStringLiteral("k"));
            if (!db)
                return QStringLiteral("not opened: ") + db.error().message;
            const auto read = db.value()->query(QStringLiteral("SELECT NOTES1 FROM T"));
            if (!read || read->size() != 1)
                return QStringLiteral("not read");
            testing::internal::CaptureStderr();
            const auto written = db.value()->exec(QStringLiteral("UPDATE T SET NOTES1 = ? WHERE TH = 1"),
                                                  {QStringLiteral("n")});
            testing::internal::GetCapturedStderr();
            return written ? QStringLiteral("written") : written.error().message;
        });
        ASSERT_TRUE(outcome.has_value());
        // Collected instead of skipping at once, so that the other row still runs.
        if (*outcome == u"not staged")
            notStaged << QString::fromUtf8(row.name);
        else
            EXPECT_EQ(*outcome, QString::fromUtf8(row.message));
    }
    if (!notStaged.isEmpty()) {
        GTEST_SKIP() << "not staged on this machine: " << notStaged.join(QStringLiteral(", ")).toStdString();
    }
}
