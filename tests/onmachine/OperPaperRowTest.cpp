/*
 * Checks the two steps that fetch one set from the question bank. The query for a subject code
 * must bind the set number, and the reader must turn the matching row into its TM, FZ, DABZ, PX
 * and NOTES triples or into an error code. The reading test works on a real database in a
 * temporary folder.
 */
#include "onmachine/OperPaperRow.h"

#include "fakes/QtPrinters.h"
#include "platform/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace onmachine;

TEST(OperPaperRowTest, QueryBindsTheSetNumber)
{
    const OperPaperQuery q = OperPaperRowQuery(QStringLiteral("T"), 17);
    EXPECT_EQ(q.sql, QStringLiteral("SELECT * FROM TWO_C_SJT WHERE TH = ?"));
    EXPECT_EQ(q.params, QVariantList{17});
    // An unknown code yields empty SQL; the reader reports the same code as UnknownSubject.
    EXPECT_TRUE(OperPaperRowQuery(QStringLiteral("Z"), 17).sql.isEmpty());
}

TEST(OperPaperRowTest, ReadsTheRowOfTheSet)
{
    QTemporaryDir tmp;
    auto opened = platform::Database::openOrCreate(tmp.filePath(QStringLiteral("Ziruvad.mdb")), QStringLiteral("k"));
    ASSERT_TRUE(opened.ok());
    platform::Database& db = *opened.value();
    QString columns = QStringLiteral("TH INTEGER");
    for (const char* field : {"TM", "FZ", "DABZ", "PX", "NOTES"}) {
        for (int i = 1; i <= 3; ++i)
            columns += QStringLiteral(", %1%2 TEXT").arg(QString::fromUtf8(field)).arg(i);
    }
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE TWO_C_SJT (") + columns + u')').ok());
    // Two sets with their number in each value, so a read that took the wrong row would show "-7"
    // instead of "-17".
    for (int th : {7, 17}) {
        QVariantList values{th};
        for (const char* field : {"TM", "FZ", "DABZ", "PX"}) {
            for (int i = 1; i <= 3; ++i)
                values << QStringLiteral("%1%2-%3").arg(QString::fromUtf8(field)).arg(i).arg(th);
        }
        values << QStringLiteral("1@@%%张三##%%2024&&%%note") << QVariant() << QString();
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO TWO_C_SJT VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"), values).ok());
    }

    auto row = ReadOperPaperRow(db, QStringLiteral("T"), 17);
    ASSERT_TRUE(row.ok()) << row.error().message.toStdString();
    EXPECT_EQ(row->TH, 17);
    EXPECT_EQ(row->TM[0], QStringLiteral("TM1-17"));
    EXPECT_EQ(row->FZ[1], QStringLiteral("FZ2-17"));
    EXPECT_EQ(row->DABZ[2], QStringLiteral("DABZ3-17"));
    EXPECT_EQ(row->PX[2], QStringLiteral("PX3-17"));
    EXPECT_EQ(row->NOTES[0], QStringLiteral("1@@%%张三##%%2024&&%%note"));
    // QString() equals both a null and an empty string, so this accepts the NULL column as either.
    EXPECT_EQ(row->NOTES[1], QString());

    EXPECT_EQ(ReadOperPaperRow(db, QStringLiteral("T"), 8).error().code, RowMissing);
    EXPECT_EQ(ReadOperPaperRow(db, QStringLiteral("Z"), 7).error().code, UnknownSubject);
    // "B" gets past the subject check, but its query fails here, where TWO_C_SJT is the one table
    // created.
    EXPECT_EQ(ReadOperPaperRow(db, QStringLiteral("B"), 7).error().code, QueryFailed);
}
