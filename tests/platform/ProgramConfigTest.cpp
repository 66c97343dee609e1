/*
 * Checks that a settings file written by hand, by QSettings or by the program itself reads back to
 * the same values, and that rewriting it disturbs nothing else in it. Each test makes a config
 * over a path in its own temporary directory, with a table of keys and defaults, then either puts
 * bytes on disk and asks for values or lets the config write and compares the bytes. One config
 * object stays in use while its file is replaced or removed, so the tests rely on lookups seeing
 * the file as it is now.
 */
#include "platform/ProgramConfig.h"

#include "fakes/QtPrinters.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Returns void because ASSERT_TRUE needs that; a failure leaves only this helper, and the calling
// test goes on. The file is truncated, so nothing of an earlier case survives, and closed on
// return, so the next read sees all of it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A missing file and an empty one both give an empty array, so callers compare contents and do not
// use this to tell whether the file exists.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes one row for a config's table or for a list of values to write. With the key alone the row
// is optional with an empty value.
platform::ConfigSetting
setting(const char* key, const QString& value = {},
        platform::ConfigSetting::Presence presence = platform::ConfigSetting::Optional)
{
    return {QString::fromLatin1(key), value, presence};
}

// Values that QSettings' INI writer quotes, escapes or cuts when it reads.
const QStringList kAwkwardValues = {
    QStringLiteral("a,b"),          QStringLiteral("x;y"),
    QStringLiteral("pass#word"),    QStringLiteral("/data/a,b;c#d"),
    QStringLiteral("say \"hi\""),   QStringLiteral("\"quoted\""),
    QStringLiteral("C:\\dir\\new"), QStringLiteral("back\\slash;semi"),
    QStringLiteral(" padded "),     QStringLiteral("a=b=c"),
    QStringLiteral("@at"),          QStringLiteral("@@two"),
    QStringLiteral("中文,密码#1"),  QStringLiteral("https://example.org/a?b=1&c=%20"),
    QStringLiteral("plumbo"),       QString(),
};

// Gives the rows Key0 to Key15, one for each awkward value. Their default differs from all those
// values, so a key that was not found cannot pass for one that was read; this matters most for
// Key15, whose value is empty.
std::vector<platform::ConfigSetting> keyPerValue()
{
    std::vector<platform::ConfigSetting> table;
    // The position in the list is the number in the key, and tests name some keys outright, such
    // as Key5 for the quoted value. New values belong at the end.
    for (int i = 0; i < kAwkwardValues.size(); ++i)
        table.push_back({QStringLiteral("Key%1").arg(i), QStringLiteral("default")});
    return table;
}

}  // namespace

// Only the key is trimmed: blanks, further equals signs, commas, semicolons and hashes after the
// first "=" all belong to the value.
TEST(ProgramConfig, ReadsTheWholeTextAfterTheFirstEqualsSign)
{
    struct Case {
        const char* name;
        QByteArray line;
        QString value;
    };
    // In the file, the escape case has two backslashes and keeps both. QSettings would have put a
    // value with a comma in quotes, so an unquoted one is taken as typed. Unbalanced quotes stay
    // in the value too, while the CR before the line feed belongs to the line end.
    const Case cases[] = {
        {"comma", "Key=a,b", QStringLiteral("a,b")},
        {"semicolon", "Key=x;y", QStringLiteral("x;y")},
        {"hash", "Key=pass#word", QStringLiteral("pass#word")},
        {"all three", "Key=/data/a,b;c#d", QStringLiteral("/data/a,b;c#d")},
        {"equals signs", "Key=a=b=c", QStringLiteral("a=b=c")},
        {"blanks kept", "Key= x y ", QStringLiteral(" x y ")},
        {"blanks around the key", " Key =v", QStringLiteral("v")},
        {"plain backslashes", "Key=C:\\tools\\new", QStringLiteral("C:\\tools\\new")},
        {"lone backslash", "Key=a\\b", QStringLiteral("a\\b")},
        {"quote inside", "Key=a\"b", QStringLiteral("a\"b")},
        {"escape beside a comma", "Key=a\\\\b,c", QStringLiteral("a\\\\b,c")},
        {"unbalanced quotes", "Key=\"a\"b\"", QStringLiteral("\"a\"b\"")},
        {"single at", "Key=@x", QStringLiteral("@x")},
        {"Chinese", "Key=中文密码", QStringLiteral("中文密码")},
        {"empty", "Key=", QString()},
        {"CR LF line end", "Key=v;w\r", QStringLiteral("v;w")},
    };
    QTemporaryDir tmp;
    // The default "d" separates a key that is there but empty, which must read as empty, from a
    // key that is not found.
    const platform::ProgramConfig config(tmp.filePath(QStringLiteral("Tarvo.conf")),
                                         {setting("Key", QStringLiteral("d"))});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(config.filePath(), "[General]\n" + c.line + "\n");
        EXPECT_EQ(config.value(QStringLiteral("Key")), c.value);
    }
}

// The earlier installation wrote Tarvo.conf through QSettings; its quoted
// and escaped lines read as the values it was given.
TEST(ProgramConfig, ValuesTheEarlierWriterEscapedReadTheSame)
{
    // The table's defaults are never what QSettings stores below, so each match proves that the
    // stored line was found and unescaped.
    QTemporaryDir tmp;
    const platform::ProgramConfig config(tmp.filePath(QStringLiteral("Tarvo.conf")), keyPerValue());
    {
        // QSettings writes its changes out at the latest when it is destroyed, so this block has
        // to end before the file is read.
        QSettings old(config.filePath(), QSettings::IniFormat);
        for (int i = 0; i < kAwkwardValues.size(); ++i)
            old.setValue(QStringLiteral("Key%1").arg(i), kAwkwardValues.at(i));
    }
    const QByteArray written = readFile(config.filePath());
    // These three make sure that the writer really quoted, escaped and prefixed its values; on
    // plain lines the comparison below would prove little. QSettings puts one more "@" before a
    // leading one, so "@@two" is stored with three.
    ASSERT_TRUE(written.contains("Key0=\"a,b\"")) << written.toStdString();
    ASSERT_TRUE(written.contains("Key4=say \\\"hi\\\"")) << written.toStdString();
    ASSERT_TRUE(written.contains("Key11=@@@two")) << written.toStdString();
    for (int i = 0; i < kAwkwardValues.size(); ++i) {
        SCOPED_TRACE(kAwkwardValues.at(i).toStdString());
        EXPECT_EQ(config.value(QStringLiteral("Key%1").arg(i)), kAwkwardValues.at(i));
    }
}

// Writes all the awkward values in one call, reads them back, then looks at the text itself to see
// which of them went in unescaped.
TEST(ProgramConfig, WritesThePlainFormWhereItReadsBack)
{
    QTemporaryDir tmp;
    const platform::ProgramConfig config(tmp.filePath(QStringLiteral("Tarvo.conf")), keyPerValue());
    std::vector<platform::ConfigSetting> values;
    for (int i = 0; i < kAwkwardValues.size(); ++i)
        values.push_back({QStringLiteral("Key%1").arg(i), kAwkwardValues.at(i)});
    // Key0 is now in the list twice. The later entry counts, so the file must hold this text and
    // not "a,b".
    values.push_back({QStringLiteral("Key0"), QStringLiteral("line\nbreak\ttab")});
    ASSERT_TRUE(config.writeAll(values));

    // Starts at 1 because Key0 was given a second value, checked on its own after the loop.
    for (int i = 1; i < kAwkwardValues.size(); ++i) {
        SCOPED_TRACE(kAwkwardValues.at(i).toStdString());
        EXPECT_EQ(config.value(QStringLiteral("Key%1").arg(i)), kAwkwardValues.at(i));
    }
    EXPECT_EQ(config.value(QStringLiteral("Key0")), QStringLiteral("line\nbreak\ttab"));
    const QString text = QString::fromUtf8(readFile(config.filePath()));
    // Quotes inside a value may stay as they are, as in Key4. Key5 begins and ends with them, and
    // read plainly it would lose them, so it is wrapped and escaped. Blanks at the ends need no
    // quotes, since the reader keeps them.
    for (const char* plain : {"Key1=x;y\n", "Key2=pass#word\n", "Key3=/data/a,b;c#d\n", "Key4=say \"hi\"\n",
                              "Key8= padded \n", "Key12=中文,密码#1\n", "Key15=\n"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(plain))) << plain;
    // Only what would read otherwise is escaped.
    EXPECT_TRUE(text.contains(QStringLiteral("Key5=\"\\\"quoted\\\"\"\n"))) << text.toStdString();
    // A raw line break would end the entry early, so this value needs the quoted form.
    EXPECT_TRUE(text.contains(QStringLiteral("Key0=\"line\\nbreak\\ttab\"\n"))) << text.toStdString();
    // A file that did not exist before starts with the section header.
    EXPECT_TRUE(text.startsWith(QStringLiteral("[General]\n")));
}

TEST(ProgramConfig, SectionsCommentsAndRepeatedKeys)
{
    QTemporaryDir tmp;
    const platform::ProgramConfig config(
        tmp.filePath(QStringLiteral("Tarvo.conf")),
        {setting("Top", QStringLiteral("d")), setting("Key", QStringLiteral("d")),
         setting("Other", QStringLiteral("d")), setting("Gone", QStringLiteral("d"))});
    // The file opens with a UTF-8 byte order mark, which must not become part of the key Top.
    // Lines before any header count as the general section, whose name matches in any case. Of the
    // two Key lines the last one wins, commented lines hold no keys, and the Other key under
    // [Other] does not count.
    writeFile(config.filePath(), "\xEF\xBB\xBFTop=before any header\r\n"
                                 "; Key=comment\r\n"
                                 "# Gone=comment too\r\n"
                                 "[general]\r\n"
                                 "Key=first\r\n"
                                 "Key=second;last\r\n"
                                 "[Other]\r\n"
                                 "Other=another section\r\n");
    EXPECT_EQ(config.value(QStringLiteral("Top")), QStringLiteral("before any header"));
    EXPECT_EQ(config.value(QStringLiteral("Key")), QStringLiteral("second;last"));
    EXPECT_EQ(config.value(QStringLiteral("Other")), QStringLiteral("d"));
    EXPECT_EQ(config.value(QStringLiteral("Gone")), QStringLiteral("d"));
    // A key outside the table is refused with an exception instead of giving an empty value, so a
    // misspelt name shows up at once.
    EXPECT_THROW(config.value(QStringLiteral("NoSuchKey")), std::invalid_argument);

    // A rewrite changes the line that counts and adds the rest to [general],
    // leaving comments, the other section and the line ends as they were.
    ASSERT_TRUE(config.writeAll({setting("Key", QStringLiteral("new"))}));
    // Top was not among the values given, so it goes back to its default "d" at its old place
    // before the header, and the byte order mark is gone. Key=first stays, as the later line is
    // the one that is read. Other and Gone had no line that counts and are added in table order at
    // the end of [general], ahead of [Other].
    EXPECT_EQ(readFile(config.filePath()), QByteArray("Top=d\r\n"
                                                      "; Key=comment\r\n"
                                                      "# Gone=comment too\r\n"
                                                      "[general]\r\n"
                                                      "Key=first\r\n"
                                                      "Key=new\r\n"
                                                      "Other=d\r\n"
                                                      "Gone=d\r\n"
                                                      "[Other]\r\n"
                                                      "Other=another section\r\n"));
}

// Goes through three starting points: no file, a partly filled file, and no file with no
// installation values either.
TEST(ProgramConfig, WriteMissingKeepsTheUsersValues)
{
    QTemporaryDir tmp;
    const auto required = platform::ConfigSetting::Required;
    const platform::ProgramConfig config(tmp.filePath(QStringLiteral("Tarvo.conf")),
                                         {setting("DatabasePassword", {}, required),
                                          setting("ArchivePassword", {}, required),
                                          setting("TeacherRedoCode", {}, required), setting("HolvaRoot"),
                                          setting("ToolFileName", QStringLiteral("MSDEV.EXE"))});
    const std::vector<platform::ConfigSetting> install{
        setting("DatabasePassword", QStringLiteral("pl#um,bo")),
        setting("ArchivePassword", QStringLiteral("KORB;UM")),
        setting("TeacherRedoCode", QStringLiteral("319"))};

    // No file: everything, the installation's values over the defaults.
    ASSERT_TRUE(config.writeMissing(install));
    EXPECT_EQ(config.value(QStringLiteral("DatabasePassword")), QStringLiteral("pl#um,bo"));
    // The installation gave no ToolFileName, so the table's default was written.
    EXPECT_EQ(config.value(QStringLiteral("ToolFileName")), QStringLiteral("MSDEV.EXE"));

    // A file of an earlier installation without the passwords, one of them empty.
    writeFile(config.filePath(),
              "[General]\n; mine\nHolvaRoot=/data/a,b\nArchivePassword=\nToolFileName=geany\n"
              "TeacherRedoCode=5150\n[Other]\nX=1\n");
    ASSERT_TRUE(config.writeMissing(install));
    // The empty ArchivePassword is required and counts as missing, so it is filled in on its own
    // line. TeacherRedoCode keeps 5150 although the installation offers 319, and DatabasePassword,
    // which had no line, goes to the end of [General].
    EXPECT_EQ(readFile(config.filePath()),
              QByteArray("[General]\n; mine\nHolvaRoot=/data/a,b\nArchivePassword=KORB;UM\n"
                         "ToolFileName=geany\nTeacherRedoCode=5150\n"
                         "DatabasePassword=pl#um,bo\n[Other]\nX=1\n"));
    ASSERT_TRUE(config.checkRequired().ok());

    // Without the installation's values a missing secret is added empty, to be filled in.
    QFile::remove(config.filePath());
    ASSERT_TRUE(config.writeMissing());
    // The line feeds on both sides make this match a whole line with nothing after the equals
    // sign.
    EXPECT_TRUE(readFile(config.filePath()).contains("\nDatabasePassword=\n"));
    // The key now has a line, but an empty required value still fails the check.
    EXPECT_FALSE(config.checkRequired().ok());
}

// The check names the first failing key in table order: with no file both passwords are missing
// and DatabasePassword is reported. WebAddress is optional and never makes it fail.
TEST(ProgramConfig, RequiredSettingsAreNamedWithTheirFile)
{
    QTemporaryDir tmp;
    const auto required = platform::ConfigSetting::Required;
    const platform::ProgramConfig config(tmp.filePath(QStringLiteral("Tarvo.conf")),
                                         {setting("WebAddress"), setting("DatabasePassword", {}, required),
                                          setting("ArchivePassword", {}, required)});
    struct Case {
        const char* name;
        QByteArray file;
        QString failingKey;  // empty: all there
    };
    const Case cases[] = {
        {"no file", QByteArray(), QStringLiteral("DatabasePassword")},
        {"key missing", "[General]\nArchivePassword=k\n", QStringLiteral("DatabasePassword")},
        {"key empty", "[General]\nDatabasePassword=\nArchivePassword=k\n",
         QStringLiteral("DatabasePassword")},
        {"only in another section", "[Old]\nDatabasePassword=p\n[General]\nArchivePassword=k\n",
         QStringLiteral("DatabasePassword")},
        {"second one missing", "[General]\nDatabasePassword=p\n", QStringLiteral("ArchivePassword")},
        {"all there", "[General]\nDatabasePassword=p#1\nArchivePassword=\"a,b\"\n", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed each time, so that a case without a file does not find the one before it.
        QFile::remove(config.filePath());
        // A null array stands for no file at all, which is not the same as an empty file.
        if (!c.file.isNull())
            writeFile(config.filePath(), c.file);
        const platform::Status status = config.checkRequired();
        EXPECT_EQ(status.ok(), c.failingKey.isEmpty());
        if (!c.failingKey.isEmpty()) {
            EXPECT_TRUE(status.error().message.contains(c.failingKey))
                << status.error().message.toStdString();
            // The message has to carry the path as well, so that the user knows which file to
            // edit.
            EXPECT_TRUE(status.error().message.contains(config.filePath()));
            EXPECT_FALSE(config.requiredValue(c.failingKey).ok());
        }
    }
    // These lines read the file left by the last case, so the complete one has to stay at the end
    // of the table.
    EXPECT_EQ(config.requiredValue(QStringLiteral("DatabasePassword")).value(), QStringLiteral("p#1"));
    EXPECT_EQ(config.requiredValue(QStringLiteral("ArchivePassword")).value(), QStringLiteral("a,b"));
    EXPECT_EQ(config.value(QStringLiteral("WebAddress")), QString());
}
