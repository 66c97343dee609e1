/*
 * Installs the base and the media into one temporary folder and inspects the results: pictures,
 * settings files, database tables and movies. The expected texts and counts are loaded from the
 * same content folder that the install uses, so content can grow without changes here beyond the
 * stated minimums. Two tests install again on top of the first run, to show that tables are
 * rewritten and existing movies are kept.
 */
#include "MediaContent.h"
#include "MediaSteps.h"
#include "QuestionDatabase.h"
#include "TarvoBaseStep.h"
#include "platform/Cp936.h"
#include "platform/ProfileIni.h"
#include "platform/RichText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

class MediaStepTest : public ::testing::Test {
protected:
    // One installation serves the whole suite. Tests that install again work on these same
    // folders, so they have to leave a state the other tests can still accept.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        const sample::InstallContext ctx = context();
        // The target folder is created before either step runs, and the base goes in before the
        // media.
        QDir().mkpath(ctx.tarvoDir);
        sample::installTarvoBase(ctx);
        sample::installMedia(ctx);
    }
    static void TearDownTestSuite() { delete s_dir; }

    // Built afresh from s_dir on each call, so a repeated install meets the same folders. It must
    // not be called before s_dir is set.
    static sample::InstallContext context()
    {
        return {QStringLiteral(KAVRIN_CONTENT_DIR), s_dir->filePath(QStringLiteral("Tarvo")),
                s_dir->filePath(QStringLiteral("Quillex"))};
    }
    // Takes names with backslashes, as the tests below spell them, and turns them into paths under
    // the staged Tarvo folder. The replacement works on a copy, leaving the caller's string as it
    // was.
    static QString path(const QString& systemPath)
    {
        return QDir(s_dir->filePath(QStringLiteral("Tarvo")))
            .filePath(QString(systemPath).replace(QLatin1Char('\\'), QLatin1Char('/')));
    }
    // A file that cannot be opened gives an empty array, just like an empty file. Callers
    // therefore check for content or for a leading signature.
    static QByteArray bytes(const QString& systemPath)
    {
        QFile f(path(systemPath));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QTemporaryDir* s_dir;
};

QTemporaryDir* MediaStepTest::s_dir = nullptr;

TEST_F(MediaStepTest, PicturesHaveTheirNamesAndSizes)
{
    const struct {
        const char16_t* name;
        int width;
        int height;
        const char* format;
    } pictures[] = {
        {u"res\\img\\串讲背景.gif", 800, 601, "gif"},
        {u"res\\img\\视频串讲停止音乐1-2.bmp", 116, 36, "bmp"},
        {u"res\\img\\视频串讲停止音乐2-2.bmp", 116, 36, "bmp"},
        {u"res\\img\\视频串讲播放音乐1-2.bmp", 116, 36, "bmp"},
        {u"res\\img\\视频串讲播放音乐2-2.bmp", 116, 36, "bmp"},
        {u"res\\img\\视频串讲其他音乐1-2.bmp", 145, 36, "bmp"},
        {u"res\\img\\视频串讲其他音乐2-2.bmp", 145, 36, "bmp"},
        {u"res\\img\\spcj_close.bmp", 16, 16, "bmp"},
        {u"res\\img\\spcj_open.bmp", 16, 16, "bmp"},
        {u"res\\img\\spcj_file.bmp", 16, 16, "bmp"},
        {u"res\\img\\c机考误区.bmp", 801, 601, "bmp"},
        {u"res\\img\\vC机考误区.gif", 801, 601, "gif"},
        {u"res\\img\\vc机考误区.gif", 801, 601, "gif"},
        {u"res\\img\\vb机考误区.bmp", 801, 601, "bmp"},
        {u"res\\img\\vf机考误区.gif", 801, 601, "gif"},
        {u"res\\img\\VF软件说明.gif", 801, 601, "gif"},
        {u"res\\img\\PB_Pic.bmp", 460, 49, "bmp"},
        {u"res\\img\\视频解析.gif", 802, 600, "gif"},
        {u"res\\img\\xuexibijibei.gif", 803, 604, "gif"},
        {u"res\\Video\\Vi1.bmp", 169, 33, "bmp"},
        {u"res\\Video\\Vi3.bmp", 169, 33, "bmp"},
        {u"res\\play1.bmp", 36, 36, "bmp"},
        {u"res\\play2.bmp", 36, 36, "bmp"},
        {u"res\\play3.bmp", 36, 36, "bmp"},
        {u"res\\back1.bmp", 35, 36, "bmp"},
        {u"res\\back2.bmp", 35, 36, "bmp"},
        {u"res\\back3.bmp", 35, 36, "bmp"},
        {u"res\\stop1.bmp", 34, 36, "bmp"},
        {u"res\\stop2.bmp", 34, 36, "bmp"},
        {u"res\\stop3.bmp", 34, 36, "bmp"},
    };
    for (const auto& p : pictures) {
        const QString name = QString::fromUtf16(p.name);
        SCOPED_TRACE(name.toStdString());
        // A missing or misnamed file yields an invalid size here, so the comparison catches wrong
        // names as well as wrong dimensions.
        QImageReader reader(path(name));
        EXPECT_EQ(reader.size(), QSize(p.width, p.height));
        EXPECT_EQ(reader.format(), QByteArray(p.format));
    }
    // On Windows one file answers both; here they are two.
    EXPECT_NE(QFileInfo(path(QString::fromUtf16(u"res\\img\\vC机考误区.gif"))).canonicalFilePath(),
              QFileInfo(path(QString::fromUtf16(u"res\\img\\vc机考误区.gif"))).canonicalFilePath());
}

TEST_F(MediaStepTest, SharedReaderAndNotesFaceLeavesTheButtonBandPlain)
{
    // The notes browser puts its four buttons on this band with gaps between them, so any
    // text drawn there would show through as broken characters.
    const QImage face(path(QString::fromUtf16(u"res\\img\\xuexibijibei.gif")));
    ASSERT_FALSE(face.isNull());
    int lightPixels = 0;
    // The band is rows 36 to 77, from column 370 up to 20 pixels short of the right edge. In a
    // picture 803 wide that ends at column 782.
    for (int y = 36; y < 78; ++y) {
        for (int x = 370; x < face.width() - 20; ++x) {
            // The band is meant to be dark, so a red value above 120 is taken as a trace of text
            // or decoration.
            if (QColor(face.pixel(x, y)).red() > 120)
                ++lightPixels;
        }
    }
    EXPECT_EQ(lightPixels, 0);
}

TEST_F(MediaStepTest, SettingsFilesAreCodePage936WithCrLf)
{
    const sample::MediaContent content = sample::loadMediaContent(QStringLiteral(KAVRIN_CONTENT_DIR));
    // Fatal, because the first demo is used by index further down.
    ASSERT_GE(content.demos.size(), 13u);
    ASSERT_GE(content.basics.size(), 13u);
    for (const char* file : {"sys.ini", "sys1.ini"}) {
        SCOPED_TRACE(file);
        const QByteArray raw = bytes(QString::fromLatin1(file));
        ASSERT_FALSE(raw.isEmpty());
        // Every CRLF contains one line feed, so equal counts mean that no bare line feed is left.
        EXPECT_EQ(raw.count('\n'), raw.count("\r\n"));
        EXPECT_TRUE(raw.endsWith("\r\n"));
    }
    const QByteArray sys = bytes(QStringLiteral("sys.ini"));
    // Compared as raw bytes, which fixes the section and its count as the very start of the file
    // and not merely present somewhere.
    EXPECT_TRUE(
        sys.startsWith("[avi3]\r\ncount=" + QByteArray::number(qsizetype(content.demos.size())) + "\r\n"));
    // "演示" would be d1dd cabe; the first caption in code page 936.
    EXPECT_TRUE(sys.contains("caption1=" + platform::cp936::encode(content.demos[0].caption) + "\r\n"));
    // From here the files are parsed instead of compared as bytes, which shows that the captions
    // survive the trip through the code page.
    const auto ini = platform::ProfileIni::fromBytes(sys);
    const auto ini1 = platform::ProfileIni::fromBytes(bytes(QStringLiteral("sys1.ini")));
    EXPECT_EQ(ini.value(QStringLiteral("avi3"), QStringLiteral("filename1")),
              QStringLiteral("Video\\JBCZ01.wmv"));
    // Keys count from 1 and the vector from 0: demos[0] is caption1. Captions and tips are read
    // from sys.ini, but the clip names from sys1.ini.
    for (size_t i = 0; i < content.demos.size(); ++i) {
        const QString n = QString::number(i + 1);
        EXPECT_EQ(ini.value(QStringLiteral("avi3"), QStringLiteral("caption") + n), content.demos[i].caption);
        EXPECT_EQ(ini.value(QStringLiteral("avi3"), QStringLiteral("ToolTipText") + n),
                  content.demos[i].toolTip);
        EXPECT_EQ(ini1.value(QStringLiteral("avi3"), QStringLiteral("filename") + n),
                  sample::demoClipName(int(i) + 1));
    }
    EXPECT_EQ(ini1.value(QStringLiteral("avi6"), QStringLiteral("count")),
              QString::number(content.basics.size()));
    for (size_t i = 0; i < content.basics.size(); ++i)
        EXPECT_EQ(ini1.value(QStringLiteral("avi6"), QStringLiteral("caption") + QString::number(i + 1)),
                  content.basics[i].caption);
}

TEST_F(MediaStepTest, LectureAndBookTables)
{
    const sample::MediaContent content = sample::loadMediaContent(QStringLiteral(KAVRIN_CONTENT_DIR));
    auto db = sample::openTarvoQuestionDb(context().tarvoDir);
    const auto lectures = db->query(QStringLiteral("SELECT ZJ, Name, File FROM TWO_C_SPCJ"));
    ASSERT_TRUE(lectures.ok());
    // Fatal on a mismatch; the book check below does the same because it then uses one index for
    // both rows and content.
    ASSERT_EQ(lectures->size(), content.lectures.size());
    for (const auto& row : lectures.value()) {
        EXPECT_TRUE(row.text(QStringLiteral("File")).endsWith(QLatin1String(".swf")));
        EXPECT_FALSE(row.text(QStringLiteral("Name")).isEmpty());
    }
    const auto book = db->query(QStringLiteral("SELECT TH, TM2 FROM TWO_GJ ORDER BY TH"));
    ASSERT_TRUE(book.ok());
    ASSERT_EQ(book->size(), content.basics.size());
    // The rows are sorted by TH, so comparing each with i + 1 proves that numbering starts at 1
    // and has no gaps or repeats.
    for (size_t i = 0; i < book->size(); ++i) {
        SCOPED_TRACE(i);
        const auto& row = book.value()[i];
        EXPECT_EQ(row.integer(QStringLiteral("TH")), qint64(i) + 1);
        EXPECT_TRUE(platform::isRtf(row.text(QStringLiteral("TM2"))));
        // The stored text is RTF, so it is reduced to plain text before the search; markup could
        // otherwise split or encode the words. Finding the heading at the start and the last
        // paragraph somewhere shows that the entry was not cut short.
        const QString text = platform::rtfToPlainText(row.text(QStringLiteral("TM2")));
        EXPECT_TRUE(text.startsWith(content.basics[i].heading));
        EXPECT_TRUE(text.contains(content.basics[i].paragraphs.last()));
    }
    // Installing again rewrites the tables rather than adding to them.
    sample::installMedia(context());
    // Had the second install appended its rows, this count would be doubled.
    EXPECT_EQ(db->query(QStringLiteral("SELECT * FROM TWO_GJ"))->size(), content.basics.size());
}

// The play duration an ASF file declares, less its preroll, in milliseconds.
qint64 asfPlayMilliseconds(const QByteArray& file)
{
    // Marks the ASF File Properties object, written in the byte order used on disk. The offsets
    // below count from the start of this marker.
    static const QByteArray filePropertiesGuid = QByteArray::fromHex("a1dcab8c47a9cf118ee400c00c205365");
    const qsizetype at = file.indexOf(filePropertiesGuid);
    // The last field read starts at offset 80 and takes 8 bytes, so 88 bytes must follow. The -1
    // returned otherwise falls below the caller's lower limit and fails the test.
    if (at < 0 || file.size() < at + 88)
        return -1;
    const uchar* p = reinterpret_cast<const uchar*>(file.constData()) + at;
    const quint64 playDuration = qFromLittleEndian<quint64>(p + 64);  // 100 ns units
    const quint64 preroll = qFromLittleEndian<quint64>(p + 80);       // ms
    // Dividing by 10000 turns 100 ns units into milliseconds. The declared duration includes the
    // preroll, so it is taken off: 70000000 units are 7000 ms, and a preroll of 3000 leaves 4000.
    return qint64(playDuration / 10000) - qint64(preroll);
}

TEST_F(MediaStepTest, MoviesAreMadeOnceAndKept)
{
    // The movies need this external tool, so without it the test is skipped and not failed.
    if (QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0")).isEmpty())
        GTEST_SKIP() << "gst-launch-1.0 is not installed";
    const sample::MediaContent content = sample::loadMediaContent(QStringLiteral(KAVRIN_CONTENT_DIR));
    sample::installMediaMovies(context());
    // One fixed opening movie, then one per lecture. completeBaseName drops only the last suffix,
    // so a dot inside the name would survive.
    QStringList webm{QStringLiteral("flash\\begin.webm")};
    for (const auto& l : content.lectures)
        webm << QStringLiteral("flash\\") + QFileInfo(l.file).completeBaseName() + QStringLiteral(".webm");
    QStringList wmv{QStringLiteral("Video\\main.wmv"), QStringLiteral("Video\\shuoming.wmv")};
    for (size_t i = 0; i < content.demos.size(); ++i)
        wmv << sample::demoClipName(int(i) + 1);
    for (const QString& name : webm) {
        SCOPED_TRACE(name.toStdString());
        // These four bytes are the EBML signature that opens a WebM file. A file that was never
        // made reads as empty and fails here too.
        EXPECT_TRUE(bytes(name).startsWith(QByteArray::fromHex("1a45dfa3")));
    }
    for (const QString& name : wmv) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray file = bytes(name);
        // The identifier of the ASF header object, with which a WMV file begins.
        EXPECT_TRUE(file.startsWith(QByteArray::fromHex("3026b2758e66cf11a6d900aa0062ce6c")));
        // Four seconds from zero, not from the encoder's thousand hours.
        const qint64 ms = asfPlayMilliseconds(file);
        // The limits leave room around four seconds for rounding by the encoder, while still
        // catching a wrong start time. The -1 of an unreadable header fails here as well.
        EXPECT_GE(ms, 3000);
        EXPECT_LE(ms, 6000);
        EXPECT_LT(file.size(), 2 * 1024 * 1024);
    }
    const QByteArray music = bytes(QStringLiteral("music\\music.mp3"));
    // Fatal, because the next line reads the first two bytes.
    ASSERT_GE(music.size(), 2);
    // An MP3 opens either with an ID3 tag or directly with a frame, whose sync is eleven set bits:
    // a full 0xff and the top three bits of the next byte.
    EXPECT_TRUE(music.startsWith("ID3") || (uchar(music[0]) == 0xff && (uchar(music[1]) & 0xe0) == 0xe0));

    // A second install keeps what is there and makes what is missing.
    const QDateTime kept = QFileInfo(path(QStringLiteral("Video\\main.wmv"))).lastModified();
    // Only this movie is taken away, so the second run has one file to make and the rest to leave
    // alone.
    QFile::remove(path(QStringLiteral("flash\\begin.webm")));
    sample::installMediaMovies(context());
    // An unchanged modification time shows that the existing movie was not written again.
    EXPECT_EQ(QFileInfo(path(QStringLiteral("Video\\main.wmv"))).lastModified(), kept);
    EXPECT_TRUE(bytes(QStringLiteral("flash\\begin.webm")).startsWith(QByteArray::fromHex("1a45dfa3")));
    // No partial files may remain in the folder once the install has returned.
    EXPECT_TRUE(QDir(path(QStringLiteral("Video"))).entryList({QStringLiteral("*.part")}).isEmpty());
}

}  // namespace
