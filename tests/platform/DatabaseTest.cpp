#include "platform/Database.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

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
    const QString tricky = QStringLiteral("it's \"quoted\"; DROP TABLE T; -- 程序填空题");
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {1, QVariant(), QStringLiteral("")}).ok());
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"), {2, tricky, QString()}).ok());

    auto rows = db->query(QStringLiteral("SELECT * FROM T ORDER BY TH"));
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->size(), 2u);
    const auto& r1 = rows->at(0);
    EXPECT_EQ(r1.integer(QStringLiteral("th")), 1);
    EXPECT_TRUE(r1.isNull(QStringLiteral("NOTES1")));
    EXPECT_FALSE(r1.isNull(QStringLiteral("PX1")));
    EXPECT_EQ(r1.text(QStringLiteral("PX1")), QString());
    EXPECT_EQ(rows->at(1).text(QStringLiteral("NOTES1")), tricky);
    EXPECT_FALSE(rows->at(1).isNull(QStringLiteral("PX1")));  // a null QString binds empty text

    auto found = db->query(QStringLiteral("SELECT TH FROM T WHERE NOTES1 = ?"), {tricky});
    ASSERT_TRUE(found.ok());
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ(found->at(0).integer(QStringLiteral("TH")), 2);
    auto nulls = db->query(QStringLiteral("SELECT TH FROM T WHERE NOTES1 IS NULL"));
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
    EXPECT_FALSE(f.readAll().contains("CREATE TABLE"));

    struct Case {
        const char* name;
        QString path;
        QString key;
        int code;
    };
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
        EXPECT_FALSE(db.error().message.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("none.mdb"))));
    auto good = platform::Database::open(path, QStringLiteral("plumbo"));
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(good.value()->query(QStringLiteral("SELECT * FROM T"))->size(), 1u);
}

TEST(Database, TransactionRollsBackOnErrorAndStatementErrorsAreValues)
{
    QTemporaryDir tmp;
    auto db = makeDb(tmp.filePath(QStringLiteral("q.mdb")), QStringLiteral("k"));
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
    EXPECT_EQ(changed.value(), 2);
    EXPECT_FALSE(db->exec(QStringLiteral("INSERT INTO T (TH) VALUES (?)"), {}).ok());  // missing value
    EXPECT_FALSE(db->query(QStringLiteral("SELEC nonsense")).ok());
}
