/*
 * Tests the conversions between bytes, text and values: the CP936 codec, the reading and rounding
 * of numbers, the text of a date and time, and INI files with a registry substitute read from one.
 * The expected values are mostly written out by hand; the decoder is also compared with Qt's own
 * GBK decoder on fixed and on random byte strings. The INI tests build on the codec, since names
 * and values are stored as CP936 bytes.
 */
#include "platform/Cp936.h"
#include "platform/NumberText.h"
#include "platform/ProfileIni.h"
#include "platform/TimeText.h"

#include <cfenv>
#include <random>

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Cp936, RoundTripsChineseText)
{
    const QString text = QStringLiteral("加密文件数据出错，请重新安装！ abc");
    const QByteArray bytes = platform::cp936::encode(text);
    // Compares with known bytes, because a round trip alone would also succeed if encoding and
    // decoding were wrong in the same way.
    EXPECT_EQ(bytes.left(4), QByteArray::fromHex("bcd3c3dc"));  // 加密
    EXPECT_EQ(platform::cp936::decode(bytes), text);

    // ASCII alone, every code, reads and writes as it is.
    QByteArray ascii;
    // Covers the codes 0 to 127, so a zero byte must not end the text.
    for (int c = 0; c < 0x80; ++c)
        ascii += char(c);
    EXPECT_EQ(platform::cp936::decode(ascii), QString::fromLatin1(ascii));
    EXPECT_EQ(platform::cp936::encode(QString::fromLatin1(ascii)), ascii);
    EXPECT_EQ(platform::cp936::decode(ascii + "\xb0\xa1"), QString::fromLatin1(ascii) + QStringLiteral("啊"));
    EXPECT_EQ(platform::cp936::encode(QStringLiteral("é")), QByteArray::fromHex("a8a6"));
}

TEST(Cp936, LeadByteWithoutItsTrailDecodesAsInvalid)
{
    const QString invalid(QChar::ReplacementCharacter);
    EXPECT_EQ(platform::cp936::decode("ab\xb1"), QStringLiteral("ab") + invalid);
    EXPECT_EQ(platform::cp936::decode("\xb1"), invalid);
    EXPECT_EQ(platform::cp936::decode("\xb1\xed\xb1"), QStringLiteral("表") + invalid);
    // Trail bytes of GBK begin at 0x40, so the carriage return cannot belong to the lead byte. It
    // has to survive, or a broken character would swallow the line end.
    EXPECT_EQ(platform::cp936::decode("\xb1\r\n"), invalid + QStringLiteral("\r\n"));
    EXPECT_EQ(platform::cp936::decode(QByteArray()), QString());
}

// Long ASCII runs are copied past the converter; the text is the one the
// converter makes of the whole, wherever a run begins or ends: after a lead
// byte (which takes the first byte of the run as its trail), before a lead
// byte at the very end, between invalid bytes.
TEST(Cp936, DecodesAsTheConverterDecodesTheWhole)
{
    // Gives the reference result. A lead byte at the very end would be held back by the decoder
    // while it waits for its trail; the added line feed forces it out as invalid and is then cut
    // off again.
    const auto whole = [](const QByteArray& bytes) {
        QStringDecoder decoder("GBK");
        QString text = decoder.decode(bytes + '\n');
        text.chop(1);
        return text;
    };
    const QByteArray run(100, 'a');
    const QByteArray cases[] = {
        "\xb1\xed" + run + "\xb1\xed",
        "\xb1" + run,                       // "a" is a trail byte: the lead takes it
        run + "\xb1",                       // a lead byte without its trail at the end
        "\x81" + QByteArray(1, ' ') + run,  // a lead before a byte that cannot trail
        "\x80" + run + "\xff" + run + "\xfe",
        run + "\xb1\xed" + QByteArray(63, 'b') + "\xb1\xed" + QByteArray(64, 'c'),
        "\xd1\xa7\xcf\xb0\r\n" + run + "\r\n\xcd\xbc",
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_EQ(platform::cp936::decode(bytes), whole(bytes));
    }
    // Byte strings of runs of every length and bytes of every kind.
    std::mt19937 random(20261218);
    // The seed is fixed, so a failing string comes up again in the next run. Each string has 0 to
    // 11 pieces: either one printable ASCII character repeated 0 to 129 times, or 1 to 5 bytes
    // from 0x80 up. With no pieces it is empty.
    for (int n = 0; n < 2000; ++n) {
        QByteArray bytes;
        const int pieces = int(random() % 12);
        for (int p = 0; p < pieces; ++p) {
            if (random() % 2)
                bytes += QByteArray(int(random() % 130), char(0x20 + random() % 0x5F));
            else
                for (int k = int(random() % 5); k >= 0; --k)
                    bytes += char(0x80 + random() % 0x80);
        }
        SCOPED_TRACE(bytes.toHex().toStdString());
        ASSERT_EQ(platform::cp936::decode(bytes), whole(bytes));
    }
}

TEST(NumberText, ReadsByTheNumberRule)
{
    struct Case {
        const char* text;
        double value;
    };
    // Blanks, tabs and line feeds are skipped even between digits, so " 1 2\t3\n4" reads as 1234.
    // A carriage return is not skipped and ends the number: "\r12" gives 0. A second point or a
    // sign after a digit ends it too.
    const Case cases[] = {
        {"123456", 123456}, {"012345", 12345}, {" 1 2\t3\n4", 1234}, {"12x34", 12},  {"abcdef", 0},
        {"", 0},            {"-7", -7},        {"+7", 7},          {"2.5", 2.5},    {"1.2.3", 1.2},
        {"\r12", 0},        {"12\r", 12},      {"-", 0},           {"1-2", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(platform::readNumber(QString::fromLatin1(c.text)), c.value);
        EXPECT_DOUBLE_EQ(platform::readNumber(QByteArray(c.text)), c.value);
    }
    EXPECT_EQ(platform::readRoundedInt32(u"2.5"), 2);
    EXPECT_EQ(platform::readRoundedInt32(u"3.5"), 4);
    // 40000 is beyond the 32767 a 16-bit value can hold, so the result is the fallback, which is 0
    // unless the caller gives one.
    EXPECT_EQ(platform::readRoundedInt16(u"40000"), 0);
    EXPECT_EQ(platform::readRoundedInt16(u"40000", -1), -1);
    EXPECT_EQ(platform::readRoundedInt32(u"99999999999999999999999"), 0);
}

TEST(NumberText, RoundsHalvesToEvenWhateverTheRoundingMode)
{
    const struct {
        double value;
        double rounded;
    } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2},   {3.5, 4}, {-0.5, 0}, {-1.5, -2},       {-2.5, -2},
        {2.4, 2}, {2.6, 3}, {-2.6, -3}, {7, 7},   {0, 0},    {32767.5, 32768}, {1e20, 1e20},
    };
    // The rounding mode is state of the thread and would reach into later tests, so it is put back
    // after the loop. The checks inside are EXPECTs, which do not leave the function early.
    const int saved = std::fegetround();
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.value);
            EXPECT_EQ(platform::roundHalfEven(c.value), c.rounded);
        }
        EXPECT_EQ(platform::readRoundedInt16(u"2.5"), 2);
    }
    std::fesetround(saved);
    // Sums rounded after every addition: 1.5 three times gives 6, 2.5 twice gives 4.
    double sum = 0;
    // The steps are 1.5 to 2, 3.5 to 4 and 5.5 to 6. Rounding only the final 4.5 would give 4.
    // Likewise 2.5 goes to 2 and 4.5 to 4, where the plain sum is 5.
    for (int i = 0; i < 3; ++i)
        sum = platform::roundHalfEven(sum + 1.5);
    EXPECT_EQ(sum, 6);
    sum = 0;
    for (int i = 0; i < 2; ++i)
        sum = platform::roundHalfEven(sum + 2.5);
    EXPECT_EQ(sum, 4);
}

TEST(TimeText, ShortDateAndLongTime)
{
    EXPECT_EQ(platform::studyNoteTimeText(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 2))),
              QStringLiteral("2026/3/7 9:05:02"));
    // The 999 milliseconds are dropped; rounding them up would carry the text into the next year.
    EXPECT_EQ(platform::studyNoteTimeText(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999))),
              QStringLiteral("2026/12/31 23:59:59"));
    EXPECT_EQ(platform::studyNoteTimeText(QDateTime(QDate(2027, 1, 1), QTime(0, 0))),
              QStringLiteral("2027/1/1 0:00:00"));
}

TEST(NumberText, DecimalTextKeepsLongNumbersExact)
{
    // Thirty digits are more than a double can hold exactly, so they are kept as text. Leading
    // zeros and the closing zeros of the fraction go, and the x ends the number.
    const auto d = platform::readDecimal("00123456789012345678901234567890.500x");
    EXPECT_EQ(d.integerDigits, QByteArray("123456789012345678901234567890"));
    EXPECT_EQ(d.fractionDigits, QByteArray("5"));
    EXPECT_FALSE(d.negative);
    EXPECT_TRUE(platform::readDecimal("-0.000").isZero());
    // A zero has no sign, whatever the text says.
    EXPECT_FALSE(platform::readDecimal("-0.000").negative);
}

TEST(ProfileIni, FollowsTheWindowsRules)
{
    QByteArray text;
    text += "; comment line\r\n";
    text += "[avi3]\r\n";
    text += "count = 3 \r\n";
    text += "Caption1=" + platform::cp936::encode(QStringLiteral("第一讲")) + "\r\n";
    text += "quoted=\"  spaced  \"\r\n";
    text += "half='x\r\n";
    text += "novalue\r\n";
    text += "empty=\r\n";
    // Repeats a key of the same section; the first value, 3, is the one that counts.
    text += "count=9\r\n";
    text += "long=" + QByteArray(300, 'a') + "\r\n";
    text += "[ AVI6 ]\n";
    text += "count=2\n";
    // A second section of the same name still appears in the list of sections, but its keys are
    // not found.
    text += "[avi3]\n";
    text += "extra=1\n";
    const auto ini = platform::ProfileIni::fromBytes(text);

    struct Case {
        const char* name;
        QString section;
        QString key;
        QString expected;
    };
    const Case cases[] = {
        {"trimmed value", QStringLiteral("avi3"), QStringLiteral("count"), QStringLiteral("3")},
        {"case of names ignored", QStringLiteral("AVI3"), QStringLiteral("caption1"), QStringLiteral("第一讲")},
        {"quotes dropped", QStringLiteral("avi3"), QStringLiteral("quoted"), QStringLiteral("  spaced  ")},
        {"unpaired quote kept", QStringLiteral("avi3"), QStringLiteral("half"), QStringLiteral("'x")},
        {"empty value", QStringLiteral("avi3"), QStringLiteral("empty"), QString()},
        {"line without equals ignored", QStringLiteral("avi3"), QStringLiteral("novalue"), QStringLiteral("dflt")},
        {"second section", QStringLiteral("avi6"), QStringLiteral("COUNT"), QStringLiteral("2")},
        {"repeated section ignored", QStringLiteral("avi3"), QStringLiteral("extra"), QStringLiteral("dflt")},
        {"missing section", QStringLiteral("avi9"), QStringLiteral("count"), QStringLiteral("dflt")},
        {"value cut to 254 bytes", QStringLiteral("avi3"), QStringLiteral("long"), QString(254, u'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ini.value(c.section, c.key, QStringLiteral("dflt")), c.expected);
    }
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("avi3"), QStringLiteral("AVI6"), QStringLiteral("avi3")}));
    EXPECT_EQ(ini.keys(QStringLiteral("avi6")), QStringList{QStringLiteral("count")});
    // Each of these characters takes two bytes in CP936. With a limit of 3 only the first one
    // comes back, and no half character after it.
    EXPECT_EQ(ini.value(QStringLiteral("avi3"), QStringLiteral("caption1"), {}, 3), QStringLiteral("第"));
}

// Names are trimmed of blanks and tabs only, in the file and when asked for,
// so every name the reader lists finds its value.
TEST(ProfileIni, ListedNamesFindTheirValues)
{
    // The vertical tab, the form feed and the ideographic space count as white space for
    // QString::trimmed, so trimming names with it would lose them. In the last key the lead byte
    // cannot pair with the equals sign, so the line still splits there.
    QByteArray text = "[ s\x0b ]\r\n";
    text += "tab\x0b=1\r\n";
    text += platform::cp936::encode(QStringLiteral("名\u3000")) + "=2\r\n";
    text += "\x0c lead = 3\r\n";
    text += "half\xb1=4\r\n";
    const auto ini = platform::ProfileIni::fromBytes(text);
    ASSERT_EQ(ini.sections(), QStringList{QStringLiteral("s\v")});
    const QStringList keys = ini.keys(QStringLiteral("s\v"));
    ASSERT_EQ(keys, (QStringList{QStringLiteral("tab\v"), QStringLiteral("名\u3000"),
                                 QStringLiteral("\f lead"), QStringLiteral("half\uFFFD")}));
    const QStringList values{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                             QStringLiteral("4")};
    for (qsizetype i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ini.value(QStringLiteral("s\v"), keys[i], QStringLiteral("dflt")), values[i]);
        EXPECT_EQ(ini.value(QStringLiteral(" s\v\t"), QStringLiteral("\t") + keys[i] + u' ',
                            QStringLiteral("dflt")),
                  values[i]);
    }
    // Without the vertical tab this is another name, so the section is not found.
    EXPECT_EQ(ini.value(QStringLiteral("s"), QStringLiteral("tab"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
}

TEST(ProfileIni, RegistryStandInReadsFullValuePaths)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("registry.ini"));
    const QString vsCommon =
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\VisualStudio\\6.0\\Setup\\VsCommonDir");

    EXPECT_FALSE(platform::RegistryStandIn(file).readValue(vsCommon).has_value());  // no file: no values

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Registry]\r\n");
    // The whole path with the value's name at its end is one key. It is written here with a small
    // m in "microsoft" and still found, as case does not matter.
    f.write("HKEY_LOCAL_MACHINE\\SOFTWARE\\microsoft\\VisualStudio\\6.0\\Setup\\VsCommonDir=/opt/vs/Common\r\n");
    f.write("HKEY_LOCAL_MACHINE\\SOFTWARE\\Empty=\r\n");
    f.close();
    const platform::RegistryStandIn reg(file);
    EXPECT_EQ(reg.readValue(vsCommon), QStringLiteral("/opt/vs/Common"));
    // A value that is present but empty differs from a missing one: an optional without a value
    // would not compare equal to an empty string.
    EXPECT_EQ(reg.readValue(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Empty")), QString());
    EXPECT_FALSE(reg.readValue(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Other")).has_value());
}
