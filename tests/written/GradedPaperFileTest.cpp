/*
 * Builds graded-paper files in memory, reads them back and checks the names they are stored under.
 * Bytes go through compose, which joins a score, a time and a body; parse decodes such bytes and
 * parseText then cuts the text at a marker and a separator. The reading tests feed parseText
 * directly, so the cutting rule is checked apart from the code page. The last two tests cover
 * secondsText, fileName and isPaperFileName, which work on plain values without touching a disk.
 */
#include "written/GradedPaperFile.h"

#include "platform/Cp936.h"

#include <gtest/gtest.h>

using written::GradedPaperFile;

namespace {

// Turns hex digits into raw bytes, so the expected bytes do not depend on the encoding of this
// source file or on the encoder under test.
QByteArray hex(const char* digits)
{
    return QByteArray::fromHex(QByteArray(digits));
}

}  // namespace

TEST(GradedPaperFile, ComposeWritesTheHeaderBytesSeparatorAndBody)
{
    const QByteArray body = QByteArrayLiteral("{\\rtf1\\ansi x\\par\r\n}\r\n");
    const QByteArray bytes =
        GradedPaperFile::compose({QStringLiteral("87"), QStringLiteral("2026/3/7 9:05:02")}, body);
    const QByteArray expected = hex("D7DCB5C3B7D63A2020") + "87" + hex("B7D6202020CAB1BCE43A20262A2829")
                                + "2026/3/7 9:05:02" + hex("23232A23235E2525254040") + body;
    // Comparing the hex forms makes a failed test print byte values instead of unreadable mixed
    // text.
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));
}

TEST(GradedPaperFile, ComposedFileReadsBack)
{
    const QByteArray body = QByteArrayLiteral("{\\rtf1 \\'d1\\'a1}");
    const auto c = GradedPaperFile::parse(
        GradedPaperFile::compose({QStringLiteral("100"), QStringLiteral("2026/12/31 23:59:59")}, body));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->title, QStringLiteral("2026/12/31 23:59:59"));
    // The marker between the time label and the time is cut out of the header, while the title is
    // just the part after it.
    EXPECT_EQ(c->header, QStringLiteral("总得分:  100分   时间: 2026/12/31 23:59:59"));
    EXPECT_EQ(c->body, QString::fromLatin1(body));
}

TEST(GradedPaperFile, ReadingRule)
{
    // The first separator ends the head, and the first marker inside that head is removed.
    // "H&*()T##*##^%%%@@B" gives the head "H&*()T", so the header is "HT", the title "T" and the
    // body "B". A marker found after the separator does not count, and then the text is
    // unreadable.
    const struct {
        const char* name;
        const char* text;
        bool readable;
        const char* header;
        const char* title;
        const char* body;
    } cases[] = {
        {"plain file", "H&*()T##*##^%%%@@B", true, "HT", "T", "B"},
        {"marker right before the separator", "H&*()##*##^%%%@@B", true, "H", "", "B"},
        {"marker first", "&*()T##*##^%%%@@B", true, "T", "T", "B"},
        {"empty body", "H&*()T##*##^%%%@@", true, "HT", "T", ""},
        {"first separator counts", "H&*()T##*##^%%%@@B##*##^%%%@@C", true, "HT", "T", "B##*##^%%%@@C"},
        {"first marker counts", "H&*()T&*()U##*##^%%%@@B", true, "HT&*()U", "T&*()U", "B"},
        {"separator is the first character", "##*##^%%%@@&*()T", false, "", "", ""},
        {"no separator", "H&*()T", false, "", "", ""},
        {"no marker", "HT##*##^%%%@@B", false, "", "", ""},
        {"marker only after the separator", "HT##*##^%%%@@&*()B", false, "", "", ""},
        {"empty", "", false, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = GradedPaperFile::parseText(QString::fromUtf8(c.text));
        // An ASSERT, because the lines below dereference the result when it holds a value.
        ASSERT_EQ(got.has_value(), c.readable);
        if (!got)
            continue;
        EXPECT_EQ(got->header, QString::fromUtf8(c.header));
        EXPECT_EQ(got->title, QString::fromUtf8(c.title));
        EXPECT_EQ(got->body, QString::fromUtf8(c.body));
    }
}

TEST(GradedPaperFile, ParseDecodesCodePage936)
{
    const QByteArray bytes =
        platform::cp936::encode(QStringLiteral("总得分:  5分   时间: &*()二〇二六##*##^%%%@@正文"));
    const auto c = GradedPaperFile::parse(bytes);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->title, QStringLiteral("二〇二六"));
    EXPECT_EQ(c->body, QStringLiteral("正文"));
}

TEST(GradedPaperFile, NamesFromSecondsSinceMidnight)
{
    // Seven significant digits hide the float's own error: 45296.13f is really 45296.12890625 and
    // still prints as 45296.13. Near 86400 floats lie 1/128 apart, so 86399.999f is already 86400
    // before any text is made.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {45296.13f, "45296.13"},  // 12:34:56.130
        {3600.0f, "3600"},        // 01:00:00
        {0.0f, "0"},
        {0.5f, "0.5"},
        {59.25f, "59.25"},
        {86399.999f, "86400"},  // seven digits at most
        {45297.13f, "45297.13"},
        {1234.5678f, "1234.568"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GradedPaperFile::secondsText(c.seconds), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(GradedPaperFile::fileName(3600.0f), QStringLiteral("3600_sav.dat"));
}

TEST(GradedPaperFile, FileNamesEndInSavDatWithCaseRespected)
{
    EXPECT_TRUE(GradedPaperFile::isPaperFileName(QStringLiteral("45296.13_sav.dat")));
    // The ending alone is enough; what stands before it is not checked to be a number.
    EXPECT_TRUE(GradedPaperFile::isPaperFileName(QStringLiteral("_sav.dat")));
    EXPECT_FALSE(GradedPaperFile::isPaperFileName(QStringLiteral("45296.13_SAV.DAT")));
    EXPECT_FALSE(GradedPaperFile::isPaperFileName(QStringLiteral("45296.13_sav.dat.tmp")));
    EXPECT_FALSE(GradedPaperFile::isPaperFileName(QStringLiteral("45296.13.dat")));
}
