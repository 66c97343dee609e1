/*
 * Checks the rules behind the media windows: how ini text is read, how a count text becomes a
 * number of list items, and how database rows become lecture chapters. The ini tests write raw
 * bytes into a temporary folder and read them back through media::IniFiles. The lecture test hands
 * one set of rows to both lectureChapters() and lectureFileFor(), which must agree on the key, C
 * plus the ZJ number.
 */
#include "media/LectureSeries.h"
#include "media/ReadINI.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes the bytes untouched, so a test sets line ends and code page 936 bytes itself. The name is
// fixed and WriteOnly truncates, so a second call with the same dir replaces the content under the
// same path. The QFile closes on return, before the caller reads.
QString writeIni(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("sys.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

}  // namespace

// Section and key match in either case, spaces around key and value go, one pair of quotes goes
// while the spaces inside stay, and 300 bytes of value come back as 254. An absent key, section or
// file gives an empty string.
TEST(ReadINI, ReadsWithTheProfileRules)
{
    QTemporaryDir dir;
    const QByteArray longValue(300, 'x');
    // "演示" in code page 936.
    const QString path = writeIni(dir, "[avi3]\r\n"
                                       "count=15\r\n"
                                       "  Caption1 =  \"  quoted  \"  \r\n"
                                       "caption2=\xd1\xdd\xca\xbe\r\n"
                                       "filename1=Video\\JBCZ01.wmv\r\n"
                                       "long="
                                           + longValue
                                           + "\r\n"
                                             "[AVI6]\r\n"
                                             "count=2.5\r\n");
    const struct {
        const char* section;
        const char* key;
        QString file;
        QString expected;
    } rows[] = {
        {"avi3", "count", path, QStringLiteral("15")},
        {"AVI3", "COUNT", path, QStringLiteral("15")},
        {"avi3", "caption1", path, QStringLiteral("  quoted  ")},
        {"avi3", "caption2", path, QStringLiteral("演示")},
        {"avi3", "filename1", path, QStringLiteral("Video\\JBCZ01.wmv")},
        {"avi3", "long", path, QString(254, QLatin1Char('x'))},
        {"avi6", "count", path, QStringLiteral("2.5")},
        {"avi6", "caption1", path, QString()},
        {"avi9", "count", path, QString()},
        {"avi3", "count", dir.filePath(QStringLiteral("missing.ini")), QString()},
    };
    media::IniFiles files;
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.section) + "/" + r.key);
        EXPECT_EQ(files.ReadINI(QString::fromLatin1(r.section), QString::fromLatin1(r.key), r.file),
                  r.expected);
    }
}

// The limit counts bytes of the code page, not characters: 253 y and the first byte of the pair
// make 254. The lone lead byte is dropped, so 253 characters come back with no broken one at the
// end.
TEST(ReadINI, AValueCutInsideACharacterLosesTheHalf)
{
    QTemporaryDir dir;
    // 253 ASCII bytes, then "演" (two bytes): the 254-byte cut halves it.
    const QString path = writeIni(dir, "[a]\r\nk=" + QByteArray(253, 'y') + "\xd1\xdd\r\n");
    EXPECT_EQ(media::IniFiles().ReadINI(QStringLiteral("a"), QStringLiteral("k"), path),
              QString(253, QLatin1Char('y')));
}

// A window reads each file once: what it first read stays for its life, and
// the next window reads the file anew.
TEST(ReadINI, EachFileIsReadOnceByItsReader)
{
    QTemporaryDir dir;
    const QString sys = writeIni(dir, "[avi3]\r\ncaption1=old\r\nToolTipText1=tip\r\n");
    media::IniFiles window;
    EXPECT_EQ(window.ReadINI(QStringLiteral("avi3"), QStringLiteral("caption1"), sys), QStringLiteral("old"));
    writeIni(dir, "[avi3]\r\ncaption1=new\r\n");
    EXPECT_EQ(window.ReadINI(QStringLiteral("avi3"), QStringLiteral("caption1"), sys), QStringLiteral("old"));
    // This key is first asked for after the rewrite removed it, so finding it shows that the
    // reader kept the whole first content and not just the answers it had given.
    EXPECT_EQ(window.ReadINI(QStringLiteral("avi3"), QStringLiteral("ToolTipText1"), sys),
              QStringLiteral("tip"));
    EXPECT_EQ(media::IniFiles().ReadINI(QStringLiteral("avi3"), QStringLiteral("caption1"), sys),
              QStringLiteral("new"));
}

// Both lists have at least one item but round differently. 3.5 gives the demo list 4, while the
// chapter list rounds 3.5 - 1 = 2.5 to 2 and adds one: 3. For 2.5 it is 2 against 1.5 rounded to
// 2, plus one: 3. Spaces are skipped and reading ends at a letter, so " 1 6x" is 16 and "abc" is
// 0. demoCount() is not raised to 1, so -4 stays.
TEST(ItemCounts, DemoListRoundsHalfToEvenChapterListRoundsCountLessOne)
{
    const struct {
        const char* value;
        int demoCount;
        int demoItems;
        int chapterItems;
    } rows[] = {
        {"3", 3, 3, 3},   {"2.5", 2, 2, 3},      {"3.5", 4, 4, 3},   {"1.5", 2, 2, 1},
        {"abc", 0, 1, 1}, {"", 0, 1, 1},         {"0", 0, 1, 1},     {"1", 1, 1, 1},
        {"-4", -4, 1, 1}, {" 1 6x", 16, 16, 16}, {"15", 15, 15, 15},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.value);
        const QString v = QString::fromLatin1(r.value);
        EXPECT_EQ(media::demoCount(v), r.demoCount);
        EXPECT_EQ(media::demoItemCount(v), r.demoItems);
        EXPECT_EQ(media::chapterItemCount(v), r.chapterItems);
    }
}

// The code must match whole and in upper case: t and TT give no table. O and L share ONE_SPCJ, and
// in this table just T and P have a root text of their own.
TEST(LectureSeries, TableAndRootTextBySubject)
{
    const struct {
        const char* code;
        const char* table;
        const char16_t* root;
    } rows[] = {
        {"T", "TWO_C_SPCJ", u"Lintra 视频串讲"},
        {"P", "TWO_VF_SPCJ", u"VF视频串讲"},
        {"C", "TWO_CAA_SPCJ", u"待定"},
        {"V", "TWO_JAVA_SPCJ", u"待定"},
        {"B", "TWO_VB_SPCJ", u"待定"},
        {"O", "ONE_SPCJ", u"待定"},
        {"L", "ONE_SPCJ", u"待定"},
        {"A", "TWO_ACCESS_SPCJ", u"待定"},
        {"D", "THREE_DATA_SPCJ", u"待定"},
        {"N", "THREE_NET_SPCJ", u"待定"},
        {"I", "THREE_INFO_SPCJ", u"待定"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        const auto t = media::lectureTableFor(QString::fromLatin1(r.code));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->table, QString::fromLatin1(r.table));
        EXPECT_EQ(t->rootText, QString::fromUtf16(r.root));
    }
    for (const char* code : {"", "X", "t", "TT"})
        EXPECT_FALSE(media::lectureTableFor(QString::fromLatin1(code))) << code;
}

TEST(LectureSeries, ChaptersFromRowsKeepTheFirstOfAKey)
{
    QTemporaryDir dir;
    auto db = std::move(
        platform::Database::openOrCreate(dir.filePath(QStringLiteral("q.mdb")), QStringLiteral("k")).value());
    db->exec(QStringLiteral("CREATE TABLE TWO_C_SPCJ (ZJ INTEGER, Name TEXT, File TEXT)"));
    // A table without rows is a success with no chapters, unlike the absent table at the end of
    // the test, which is an error.
    auto rows = media::readLectureRows(*db, QStringLiteral("TWO_C_SPCJ"));
    ASSERT_TRUE(rows.ok());
    EXPECT_TRUE(media::lectureChapters(rows.value()).empty());
    EXPECT_FALSE(media::lectureFileFor(rows.value(), QStringLiteral("C1")));

    for (const auto& [zj, name, file] : {std::tuple{2, "二", "b.swf"}, std::tuple{1, "一", "a.swf"},
                                         std::tuple{2, "又二", "c.swf"}, std::tuple{10, "十", "j.swf"}})
        db->exec(QStringLiteral("INSERT INTO TWO_C_SPCJ VALUES (?, ?, ?)"),
                 {zj, QString::fromUtf8(name), QString::fromLatin1(file)});
    rows = media::readLectureRows(*db, QStringLiteral("TWO_C_SPCJ"));
    ASSERT_TRUE(rows.ok());
    // Chapters keep the order of the rows, 2, 1, 10, and are not sorted by number. The second row
    // with ZJ 2 adds nothing, so four rows make three chapters.
    const auto chapters = media::lectureChapters(rows.value());
    ASSERT_EQ(chapters.size(), 3u);
    EXPECT_EQ(chapters[0].key, QStringLiteral("C2"));
    EXPECT_EQ(chapters[0].text, QStringLiteral("第2章_二"));
    EXPECT_EQ(chapters[1].text, QStringLiteral("第1章_一"));
    EXPECT_EQ(chapters[2].key, QStringLiteral("C10"));
    // A click finds the first row of the key; the root and unknown keys find nothing.
    EXPECT_EQ(media::lectureFileFor(rows.value(), QStringLiteral("C2")), QStringLiteral("b.swf"));
    EXPECT_EQ(media::lectureFileFor(rows.value(), QStringLiteral("C10")), QStringLiteral("j.swf"));
    // The whole key counts: chapter 1 exists, yet X1 finds nothing.
    EXPECT_FALSE(media::lectureFileFor(rows.value(), QStringLiteral("X1")));
    EXPECT_FALSE(media::lectureFileFor(rows.value(), QStringLiteral("C3")));
    EXPECT_FALSE(media::readLectureRows(*db, QStringLiteral("TWO_VF_SPCJ")).ok());
}
