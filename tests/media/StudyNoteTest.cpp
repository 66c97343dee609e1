/*
 * Pins the text format of a study note, 1@@%%name##%%time&&%%body, and the helpers that name its
 * database fields and keys. Composing and parsing are checked against each other and against fixed
 * strings, since stored notes must stay readable.
 */
#include "media/StudyNote.h"

#include <gtest/gtest.h>

using namespace media;

TEST(StudyNote, ComposeAndParseRoundTrip)
{
    const QString text = composeStudyNote(QStringLiteral("第5 套 第1 题 "), QStringLiteral("2026/1/1 9:00:00"),
                                          QStringLiteral("第一行\r\n第二行"));
    EXPECT_EQ(text, QStringLiteral("1@@%%第5 套 第1 题 ##%%2026/1/1 9:00:00&&%%第一行\r\n第二行"));
    const auto parts = parseStudyNote(text);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->name, QStringLiteral("第5 套 第1 题 "));
    EXPECT_EQ(parts->timeText, QStringLiteral("2026/1/1 9:00:00"));
    EXPECT_EQ(parts->body, QStringLiteral("第一行\r\n第二行"));
}

// Each marker counts at its first place after the one before it. So a name holding ##%% is cut
// there and its rest moves into the time, while the body takes everything after the first &&%%,
// further markers included. The head needs at least one character before it, whichever that is.
TEST(StudyNote, ParseTable)
{
    const struct {
        const char* name;
        const char* text;
        bool readable;
        const char* noteName;
        const char* time;
        const char* body;
    } rows[] = {
        {"empty name and body", "1@@%%##%%T&&%%", true, "", "T", ""},
        {"one-character body", "1@@%%n##%%T&&%%x", true, "n", "T", "x"},
        {"markers in the body", "1@@%%n##%%T&&%%a@@%%b##%%c&&%%", true, "n", "T", "a@@%%b##%%c&&%%"},
        {"name holding ##%%", "1@@%%ab##%%cd##%%T&&%%body", true, "ab", "cd##%%T", "body"},
        {"head at the first character", "@@%%n##%%T&&%%b", false, "", "", ""},
        {"no ##%% after @@%%", "1##%%x@@%%n&&%%b", false, "", "", ""},
        {"no markers at all", "  ", false, "", "", ""},
        {"no &&%% after ##%%", "1@@%%n##%%T", false, "", "", ""},
        {"any character before the head", "x@@%%n##%%T&&%%b", true, "n", "T", "b"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto parts = parseStudyNote(QString::fromUtf8(r.text));
        ASSERT_EQ(parts.has_value(), r.readable);
        // An unreadable note has no parts to compare, and reading them would be undefined.
        if (!parts)
            continue;
        EXPECT_EQ(parts->name, QString::fromUtf8(r.noteName));
        EXPECT_EQ(parts->timeText, QString::fromUtf8(r.time));
        EXPECT_EQ(parts->body, QString::fromUtf8(r.body));
    }
}

// Anything but Null and empty text counts as a note, even text that parseStudyNote() cannot read.
TEST(StudyNote, NullAndEmptyHoldNoNote)
{
    EXPECT_FALSE(holdsStudyNote(std::nullopt));
    EXPECT_FALSE(holdsStudyNote(QString()));
    EXPECT_FALSE(holdsStudyNote(QStringLiteral("")));
    EXPECT_TRUE(holdsStudyNote(QStringLiteral(" ")));
    EXPECT_TRUE(holdsStudyNote(QStringLiteral("@@%%unreadable")));
}

// A number outside the subject's fields gives an empty name, as 4 does for T, which has NOTES1 to
// NOTES3. splitNoteKey() undoes noteKey() and gives nothing when ## is missing.
TEST(StudyNote, FieldsKeysAndCondition)
{
    EXPECT_EQ(studyNoteField(QStringLiteral("T"), 2), QStringLiteral("NOTES2"));
    EXPECT_EQ(studyNoteField(QStringLiteral("T"), 4), QString());
    EXPECT_EQ(studyNoteField(QStringLiteral("O"), 5), QStringLiteral("POWERPOINTNOTES"));
    EXPECT_EQ(studyNoteField(QStringLiteral("L"), 0), QString());
    EXPECT_EQ(questionFieldOfNote(QStringLiteral("NOTES3")), QStringLiteral("TM3"));
    EXPECT_EQ(questionFieldOfNote(QStringLiteral("POWERPOINTNOTES")), QStringLiteral("POWERPOINT"));
    EXPECT_EQ(noteKey(QStringLiteral("NOTES2"), 17), QStringLiteral("NOTES2##17"));
    EXPECT_EQ(splitNoteKey(QStringLiteral("NOTES2##17")), std::make_pair(QStringLiteral("NOTES2"), 17));
    EXPECT_EQ(splitNoteKey(QStringLiteral("POWERPOINTNOTES##3")),
              std::make_pair(QStringLiteral("POWERPOINTNOTES"), 3));
    EXPECT_FALSE(splitNoteKey(QStringLiteral("NOTES2")));
    // In SQL a comparison with Null is not true, so <> '' leaves out Null and empty fields alike.
    EXPECT_EQ(notesCondition(QStringLiteral("T")), QStringLiteral("NOTES1 <> '' Or NOTES2 <> '' Or NOTES3 <> ''"));
}

// Minutes and seconds keep two digits: 9:05:02, not 9:5:2.
TEST(StudyNote, TimeTextHasNoLeadingZerosInDateAndHour)
{
    EXPECT_EQ(studyNoteTimeText(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 2))), QStringLiteral("2026/3/7 9:05:02"));
}
