/*
 * Feeds logs in code page 936 to ReadGradingLog and checks the points it adds up and the messages
 * it collects. Pieces ending in CR LF are taken last to first; a piece of at most four characters
 * holding a number other than zero adds points, while the others in the table become messages. The
 * order shows in the results: "2.5" then "1" is read as 1, then 3.5 rounded to 4, where reading
 * forward would give 2, then 3.
 */
#include "platform/GradingLog.h"

#include "fakes/QtPrinters.h"
#include "platform/Cp936.h"

#include <gtest/gtest.h>

using platform::ReadGradingLog;

namespace {

struct LogCase {
    const char* name;
    QString log;  // encoded to code page 936 before reading
    qint64 points;
    // A CR LF stands before each message, not after it, so one empty message is a lone CR LF.
    QString messages;
};

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace

TEST(GradingLogTest, ReadsPointsAndMessagesByTheLogRule)
{
    const LogCase cases[] = {
        {"points and a failure line", u("10\r\n 错误信息为：第二处错误\r\n15\r\n"), 25, u("\r\n错误信息为：第二处错误")},
        {"two failures in reverse order", u(" 错误信息为：甲\r\n5\r\n 错误信息为：乙\r\n"), 5,
         u("\r\n错误信息为：乙\r\n错误信息为：甲")},
        {"four characters with a unit are points", u("100分\r\n"), 100, QString()},
        {"five characters are a message", u("10000\r\n"), 0, u("\r\n10000")},
        {"halves go to the even neighbour after each addition", u("2.5\r\n2.5\r\n"), 4, QString()},
        {"an odd total rounds up at a half (read last line first)", u("2.5\r\n1\r\n"), 4, QString()},
        {"a missing-file line is a message", u("1.c 源文件不存在！\r\n"), 0, u("\r\n1.c 源文件不存在！")},
        {"zero is a message", u("0\r\n"), 0, u("\r\n0")},
        {"blanks inside a number are ignored", u(" 1 2\r\n"), 12, QString()},
        {"the piece after the last CR LF is not read", u("10\r\n20"), 10, QString()},
        {"a log of one line without CR LF gives nothing", u("20"), 0, QString()},
        {"an empty log gives 0", QString(), 0, QString()},
        {"an empty line is an empty message", u("\r\n7\r\n"), 7, u("\r\n")},
        {"a lone line feed stays in its piece and the number skips it", u("3\n4\r\n"), 34, QString()},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::LogReading r = ReadGradingLog(platform::cp936::encode(c.log));
        EXPECT_EQ(r.points, c.points);
        EXPECT_EQ(r.messages, c.messages);
    }
}

TEST(GradingLogTest, ChineseCharactersCountAsOneCharacter)
{
    // Four characters but eight bytes in code page 936: still points.
    const QByteArray bytes = platform::cp936::encode(u("9分分分\r\n"));
    // One byte for the digit, six for the three characters after it and two for CR LF.
    ASSERT_EQ(bytes.size(), 9);
    EXPECT_EQ(ReadGradingLog(bytes).points, 9);
}
