#include "errorbook/GradedPaperFolder.h"

#include "PaperFiles.h"
#include "fakes/QtPrinters.h"
#include "fakes/SpecialFiles.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using errorbook::GradedPaperFolder;

TEST(GradedPaperFolder, ReadingPassOverFixtureFiles)
{
    struct Case {
        const char* name;
        const char* file;
        QByteArray bytes;
        bool listed;
        const char* title;
        const char* header;
        const char* body;
    };
    const Case cases[] = {
        {"a good file", "100_sav.dat",
         paperBytes(QStringLiteral("87"), QStringLiteral("2026/3/7 9:05:02"), QStringLiteral("{\\rtf1 x}")),
         true, "2026/3/7 9:05:02", "总得分:  87分   时间: 2026/3/7 9:05:02", "{\\rtf1 x}"},
        {"name in upper case", "100_SAV.DAT",
         paperBytes(QStringLiteral("87"), QStringLiteral("t"), QStringLiteral("b")), false, "", "", ""},
        {"another ending", "100_sav.dat.bak",
         paperBytes(QStringLiteral("87"), QStringLiteral("t"), QStringLiteral("b")), false, "", "", ""},
        {"no separator", "1_sav.dat", "H&*()T and no separator", false, "", "", ""},
        {"separator first", "2_sav.dat", "##*##^%%%@@&*()T##*##^%%%@@B", false, "", "", ""},
        {"marker after the separator", "3_sav.dat", "H##*##^%%%@@B&*()T", false, "", "", ""},
        {"marker right before the separator", "4_sav.dat", "H&*()##*##^%%%@@B", true, "", "H", "B"},
        {"GBK in header and body", "5_sav.dat",
         platform::cp936::encode(QStringLiteral("总得分:  60分   时间: &*()二〇二六##*##^%%%@@正文")), true,
         "二〇二六", "总得分:  60分   时间: 二〇二六", "正文"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const platform::AppPaths paths(dir.path());
        const QString path =
            writePaperFile(dir.filePath(QStringLiteral("save")), QString::fromLatin1(c.file), c.bytes);
        const auto papers = GradedPaperFolder(paths).list();
        ASSERT_EQ(papers.size(), c.listed ? 1u : 0u);
        if (!c.listed)
            continue;
        EXPECT_EQ(papers[0].path, path);
        EXPECT_EQ(papers[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(papers[0].header, QString::fromUtf8(c.header));
        EXPECT_EQ(papers[0].body, QString::fromUtf8(c.body));
    }
}

TEST(GradedPaperFolder, FolderSpelledEitherWayOrMissing)
{
    for (const char* spelling : std::initializer_list<const char*>{"save", "Save", nullptr}) {
        SCOPED_TRACE(spelling ? spelling : "no folder");
        QTemporaryDir dir;
        const platform::AppPaths paths(dir.path());
        if (spelling)
            writePaperFile(dir.filePath(QString::fromLatin1(spelling)), QStringLiteral("7_sav.dat"),
                           paperBytes(QStringLiteral("1"), QStringLiteral("t"), QStringLiteral("b")));
        EXPECT_EQ(GradedPaperFolder(paths).list().size(), spelling ? 1u : 0u);
    }
}

TEST(GradedPaperFolder, ListsByFileNameIgnoringCaseAndDeletesOneFile)
{
    QTemporaryDir dir;
    const platform::AppPaths paths(dir.path());
    const QString folder = dir.filePath(QStringLiteral("save"));
    for (const char* name : {"b_sav.dat", "A_sav.dat", "c_sav.dat"})
        writePaperFile(
            folder, QString::fromLatin1(name),
            paperBytes(QStringLiteral("1"), QString::fromLatin1(name).left(1), QStringLiteral("b")));
    const GradedPaperFolder papers(paths);
    auto listed = papers.list();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].title, QStringLiteral("A"));
    EXPECT_EQ(listed[1].title, QStringLiteral("b"));
    EXPECT_EQ(listed[2].title, QStringLiteral("c"));

    ASSERT_TRUE(papers.remove(listed[1].path).ok());
    listed = papers.list();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].title, QStringLiteral("c"));
    EXPECT_FALSE(papers.remove(dir.filePath(QStringLiteral("save/b_sav.dat"))).ok());
    EXPECT_FALSE(papers.read(dir.filePath(QStringLiteral("save/b_sav.dat"))).has_value());
}

// A named pipe, a link to an endless device or a good paper stretched past
// the cap is passed over at once, by the list and by a read of its path; a
// paper of exactly the cap is read.
TEST(GradedPaperFolder, SpecialAndOversizedPapersAreUnreadable)
{
    const qint64 cap = platform::filecap::kGradedPaper;
    const QByteArray good =
        paperBytes(QStringLiteral("87"), QStringLiteral("9:05:02"), QStringLiteral("{\\rtf1 x}"));
    for (const auto& c : fakes::specialFileCases()) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const platform::AppPaths paths(dir.path());
        writePaperFile(dir.filePath(QStringLiteral("save")), QStringLiteral("1_sav.dat"), good);
        const QString path = dir.filePath(QStringLiteral("save/2_sav.dat"));
        fakes::readSpecialFile(path, c.kind, cap, good, [&] {
            const auto papers = GradedPaperFolder(paths).list();
            ASSERT_EQ(papers.size(), 1u);
            EXPECT_TRUE(papers[0].path.endsWith(QStringLiteral("/1_sav.dat")));
            EXPECT_FALSE(GradedPaperFolder(paths).read(path).has_value());
        });
    }

    QTemporaryDir dir;
    const QString path =
        writePaperFile(dir.filePath(QStringLiteral("save")), QStringLiteral("3_sav.dat"), good);
    QFile atCap(path);
    ASSERT_TRUE(atCap.resize(cap));
    const auto paper = GradedPaperFolder(platform::AppPaths(dir.path())).read(path);
    ASSERT_TRUE(paper.has_value());
    EXPECT_EQ(paper->title, QStringLiteral("9:05:02"));
}

// A paper with more characters of text or more line ends than the written
// paper can write is passed over by the list and by a read of its path; one
// at the bound is read. RTF counts as the text it shows, however long it is;
// CR LF is one line end, as are CR, LF, RTF's paragraph ends and line breaks
// and the line and paragraph separators.
TEST(GradedPaperFolder, PapersWithFarMoreTextOrLinesThanAnyWrittenArePassedOver)
{
    const QString header = QStringLiteral("总得分:  87分   时间: t");
    const qsizetype room = errorbook::kMostPaperChars - header.size();
    // A group the reader skips, as long as the text it stands before.
    const QString skipped = QStringLiteral("{\\*\\generator ") + QString(room, u'z') + u'}';
    const qsizetype lines = errorbook::kMostPaperLines;
    // n paragraph ends, each followed by a paragraph with text.
    const auto paragraphs = [](qsizetype n) { return QStringLiteral("x\\par ").repeated(n) + u'x'; };
    struct Case {
        const char* name;
        QString body;
        bool read;
    };
    const Case cases[] = {
        {"plain text at the bound", QString(room, u'x'), true},
        {"plain text one past it", QString(room + 1, u'x'), false},
        {"RTF showing text at the bound", QStringLiteral("{\\rtf1 ") + skipped + QString(room, u'x') + u'}',
         true},
        {"RTF showing one character more",
         QStringLiteral("{\\rtf1 ") + skipped + QString(room + 1, u'x') + u'}', false},
        {"plain text of as many lines as the bound", QString(lines, u'\n'), true},
        {"one line more", QString(lines + 1, u'\n'), false},
        {"lines ended by CR LF", QStringLiteral("x\r\n").repeated(lines), true},
        {"lines ended by CR", QString(lines + 1, u'\r'), false},
        {"line separators",
         QStringLiteral("{\\rtf1 ") + QStringLiteral("\\u8232?").repeated(lines + 1) + u'}', false},
        {"paragraph separators",
         QStringLiteral("{\\rtf1 ") + QStringLiteral("\\u8233?").repeated(lines + 1) + u'}', false},
        {"RTF paragraphs at the bound", QStringLiteral("{\\rtf1 ") + paragraphs(lines) + u'}', true},
        {"one RTF paragraph more", QStringLiteral("{\\rtf1 ") + paragraphs(lines + 1) + u'}', false},
        {"RTF line breaks",
         QStringLiteral("{\\rtf1 ") + QStringLiteral("x\\line ").repeated(lines + 1) + u'}', false},
        {"2 million empty lines, within the bound of characters", QString(room, u'\n'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const platform::AppPaths paths(dir.path());
        const QString path = writePaperFile(dir.filePath(QStringLiteral("save")), QStringLiteral("1_sav.dat"),
                                            paperBytes(QStringLiteral("87"), QStringLiteral("t"), c.body));
        ASSERT_LT(QFileInfo(path).size(), platform::filecap::kGradedPaper);
        const auto paper = GradedPaperFolder(paths).read(path);
        EXPECT_EQ(paper.has_value(), c.read);
        EXPECT_EQ(GradedPaperFolder(paths).list().size(), c.read ? 1u : 0u);
        if (paper) {
            EXPECT_EQ(paper->header, header);
        }
    }
}

// The replay breaks lines anywhere only in a body holding runs without a
// place to break that no written paper holds: one longer than an answer box
// takes, more than a box's worth of long runs in one paragraph, or more than
// every box's worth in all; every box filled to its limit keeps the boxes'
// wrapping at word boundaries.
TEST(GradedPaperFolder, LinesWrapAnywhereOnlyPastRunsTheAnswerBoxesCanHold)
{
    using Wrap = QTextOption::WrapMode;
    const Wrap words = QTextOption::WrapAtWordBoundaryOrAnywhere;
    const Wrap anywhere = QTextOption::WrapAnywhere;
    const qsizetype box = errorbook::kAnswerBoxChars;
    const qsizetype boxes = errorbook::kMostAnswerBoxes;
    const QChar hangul(0xAC00);
    const auto rtf = [](const QString& text) {
        return QStringLiteral("{\\rtf1\\ansi\\ansicpg936 ") + text + QStringLiteral("\\par }");
    };
    // As the written paper lays out a blank: the answer on a line of its own.
    const auto blank = [&](const QString& answer) {
        return rtf(QStringLiteral("考生答案:  \\par ") + answer + QStringLiteral("\\par 正确答案:  a"));
    };
    struct Case {
        const char* name;
        QString body;
        Wrap wrap;
    };
    const Case cases[] = {
        {"a full box of letters", blank(QString(box, u'a')), words},
        {"one letter more", blank(QString(box + 1, u'a')), anywhere},
        {"a run of 1 MiB", rtf(QString(1 << 20, u'a')), anywhere},
        {"a run in plain text", QString(box + 1, u'a'), anywhere},
        // Text layout breaks Korean at spaces only, not between syllables.
        {"a full box of Hangul", blank(QString(box, hangul)), words},
        {"Hangul one syllable more", blank(QString(box + 1, hangul)), anywhere},
        {"Korean words parted by spaces", rtf(QStringLiteral("가나다 ").repeated(20000)), words},
        {"words joined by no-break spaces", rtf(QStringLiteral("word\\~").repeated(10000)), anywhere},
        {"words parted by spaces", rtf(QStringLiteral("word ").repeated(100000)), words},
        {"Chinese text, broken between any two characters", blank(QString(100000, QChar(0x4E00))), words},
        {"every box full of letters", blank((QString(box, u'a') + QStringLiteral("\\par ")).repeated(boxes)),
         words},
        {"one box more", blank((QString(box, u'a') + QStringLiteral("\\par ")).repeated(boxes + 1)),
         anywhere},
        {"a box of two long runs", blank(QString(box / 2, u'a') + u' ' + QString(box / 2, u'a')), words},
        {"two long runs in a line, more letters than a box takes",
         blank(QString(box / 2, u'a') + u' ' + QString(box / 2 + 2, u'a')), anywhere},
        {"runs of a box parted by spaces", rtf((QString(box, u'a') + u' ').repeated(60)), anywhere},
        {"short runs parted by spaces", blank((QString(900, u'a') + u' ').repeated(2000)), words},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorbook::bodyWrapMode(c.body), c.wrap);
    }
}
