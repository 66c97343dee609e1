/*
 * Checks reading, selecting and writing the note fields of single question sets, on a new database
 * file in a temporary folder. The steps share two rows, and the last ones rely on the write before
 * them.
 */
#include "media/StudyNoteStore.h"

#include "media/StudyNote.h"
#include "platform/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SetRowFields, ReadsNullEmptyAndTextAndWritesOneRow)
{
    QTemporaryDir tmp;
    auto opened = platform::Database::openOrCreate(tmp.filePath(QStringLiteral("q.mdb")), QStringLiteral("k"));
    ASSERT_TRUE(opened.ok());
    auto& db = *opened.value();
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE TWO_C_SJT (TH INTEGER, TM1 TEXT, NOTES1 TEXT, NOTES2 TEXT, NOTES3 TEXT)")).ok());
    // One row holds the three cases to tell apart: Null, empty text and blanks.
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO TWO_C_SJT VALUES (5, 'q', NULL, '', '  ')")).ok());
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO TWO_C_SJT VALUES (6, 'r', NULL, NULL, NULL)")).ok());

    const media::SetRowFields fields(db, QStringLiteral("TWO_C_SJT"));
    // Null reads as nullopt, but empty text as an empty string. A missing row, 99 below, also
    // reads as nullopt and not as an error.
    EXPECT_EQ(fields.read(5, QStringLiteral("NOTES1")).value(), std::nullopt);
    EXPECT_EQ(fields.read(5, QStringLiteral("NOTES2")).value(), std::optional<QString>(QString()));
    EXPECT_EQ(fields.read(5, QStringLiteral("NOTES3")).value(), std::optional<QString>(QStringLiteral("  ")));
    EXPECT_EQ(fields.read(99, QStringLiteral("NOTES1")).value(), std::nullopt);

    // Only the set with the blanks note is selected; Null and empty hold none.
    auto noted = db.query(QStringLiteral("SELECT TH FROM TWO_C_SJT WHERE ") + media::notesCondition(QStringLiteral("T")));
    ASSERT_TRUE(noted.ok());
    ASSERT_EQ(noted->size(), 1u);
    EXPECT_EQ(noted->front().integer(QStringLiteral("TH")), 5);

    // The quote in the name would break a statement that pasted the text in unescaped.
    const QString note = media::composeStudyNote(QStringLiteral("it's"), QStringLiteral("t"), QStringLiteral("b"));
    ASSERT_TRUE(fields.write(6, QStringLiteral("NOTES2"), note).ok());
    EXPECT_EQ(fields.read(6, QStringLiteral("NOTES2")).value(), std::optional<QString>(note));
    // Row 5 must be unchanged, which shows that the write was limited to TH 6.
    EXPECT_EQ(fields.read(5, QStringLiteral("NOTES2")).value(), std::optional<QString>(QString()));

    // A set without a row is not written silently.
    const platform::Status missing = fields.write(99, QStringLiteral("NOTES2"), note);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, media::SetRowFields::RowMissing);
}
