/*
 * Saves graded papers into a temporary program folder under a fixed time and inspects the files on
 * disk. SaveGradedPaper takes the paths, the time, the score and the plain body, and returns
 * either the path written or an error with a message. The tests follow its result through the file
 * name, the exact bytes and the reading back by GradedPaperFile::parse. They also cover a name
 * already in use and a save folder that is missing, differently cased or blocked.
 */
#include "written/SaveGradedPaper.h"

#include "platform/Paths.h"
#include "platform/RichText.h"
#include "written/GradedPaperFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using written::GradedPaperFile;
using written::SaveGradedPaper;

namespace {

// The name comes from the seconds since midnight: 12 * 3600 + 34 * 60 + 56 = 45296, and the 130 ms
// add .13.
const QDateTime kNoon(QDate(2026, 3, 7), QTime(12, 34, 56, 130));

struct SaveFixture {
    QTemporaryDir dir;
    // Declared after the folder, whose path it is built from; members are initialised in this
    // order.
    platform::AppPaths paths{dir.path()};

    QStringList saved(const QString& folder = QStringLiteral("save")) const
    {
        // Hidden files are listed too, so a leftover file with a leading dot would show up in the
        // comparison.
        return QDir(dir.filePath(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

}  // namespace

TEST(SaveGradedPaper, GoldenBytesUnderAFixedClock)
{
    SaveFixture fx;
    const auto path = SaveGradedPaper(fx.paths, kNoon, QStringLiteral("5"), QStringLiteral("第一行\r\nAB"));
    ASSERT_TRUE(path.ok()) << path.error().message.toStdString();
    EXPECT_EQ(path.value(), fx.dir.filePath(QStringLiteral("save/45296.13_sav.dat")));
    // The whole file is spelled out, RTF head included, so that a change in how the body is
    // wrapped shows up here. The body's CR LF becomes a paragraph mark, and a last one follows
    // although the text did not end with a break.
    const QByteArray expected =
        QByteArray::fromHex("D7DCB5C3B7D63A2020"
                            "35"
                            "B7D6202020CAB1BCE43A20262A2829")
        + "2026/3/7 12:34:56" + QByteArray::fromHex("23232A23235E2525254040")
        + QByteArrayLiteral(
            "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052"
            "{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\r\n"
            "\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs18 \\'b5\\'da\\'d2\\'bb\\'d0\\'d0\\par\r\n"
            "AB\\par\r\n}\r\n");
    EXPECT_EQ(platform::readWholeFile(path.value(), platform::filecap::kGradedPaper), expected);
}

TEST(SaveGradedPaper, ReadsBackByTheReplayRule)
{
    SaveFixture fx;
    // The body ends with line breaks on purpose: the way through RTF and back must return the text
    // unchanged, its blank lines included.
    const QString body =
        QStringLiteral("一 、选择题    本题共得 (2) 分\r\n（1）题\r\n考生答案:  A    正确答案:  A\r\n\r\n");
    const auto path = SaveGradedPaper(fx.paths, kNoon, QStringLiteral("2"), body);
    ASSERT_TRUE(path.ok());
    const auto contents =
        GradedPaperFile::parse(platform::readWholeFile(path.value(), platform::filecap::kGradedPaper));
    ASSERT_TRUE(contents.has_value());
    EXPECT_EQ(contents->title, QStringLiteral("2026/3/7 12:34:56"));
    EXPECT_EQ(contents->header, QStringLiteral("总得分:  2分   时间: 2026/3/7 12:34:56"));
    EXPECT_EQ(platform::rtfToPlainText(contents->body), body);
}

TEST(SaveGradedPaper, ATakenNameMovesOnToTheNextFreeSecond)
{
    SaveFixture fx;
    QDir().mkpath(fx.dir.filePath(QStringLiteral("save")));
    // Two neighbouring names are taken, so one step forward is not enough: 45296.13 and 45297.13
    // exist and 45298.13 is the first free one.
    for (const char* taken : {"45296.13_sav.dat", "45297.13_sav.dat"}) {
        QFile f(fx.dir.filePath(QStringLiteral("save/") + QString::fromLatin1(taken)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier paper");
    }
    const auto path = SaveGradedPaper(fx.paths, kNoon, QStringLiteral("1"), QStringLiteral("x"));
    ASSERT_TRUE(path.ok());
    EXPECT_TRUE(path.value().endsWith(QStringLiteral("/45298.13_sav.dat")));
    // The content is compared as well as the name, since an overwritten paper would keep its name.
    EXPECT_EQ(platform::readWholeFile(fx.dir.filePath(QStringLiteral("save/45296.13_sav.dat")),
                                      platform::filecap::kGradedPaper),
              "earlier paper");
    EXPECT_EQ(platform::readWholeFile(fx.dir.filePath(QStringLiteral("save/45297.13_sav.dat")),
                                      platform::filecap::kGradedPaper),
              "earlier paper");
    EXPECT_EQ(fx.saved(), (QStringList{QStringLiteral("45296.13_sav.dat"), QStringLiteral("45297.13_sav.dat"),
                                       QStringLiteral("45298.13_sav.dat")}));

    // A whole second of the clock names without a point.
    const auto whole = SaveGradedPaper(fx.paths, QDateTime(QDate(2026, 3, 8), QTime(1, 0)),
                                       QStringLiteral("1"), QStringLiteral("x"));
    ASSERT_TRUE(whole.ok());
    EXPECT_TRUE(whole.value().endsWith(QStringLiteral("/3600_sav.dat")));
}

TEST(SaveGradedPaper, FolderMadeWhenMissingFoundInAnyCaseReportedWhenUnusable)
{
    {
        SCOPED_TRACE("missing folder");
        SaveFixture fx;
        ASSERT_TRUE(SaveGradedPaper(fx.paths, kNoon, QStringLiteral("1"), QStringLiteral("x")).ok());
        EXPECT_EQ(fx.saved(), QStringList{QStringLiteral("45296.13_sav.dat")});
    }
    {
        SCOPED_TRACE("folder named Save");
        SaveFixture fx;
        // The folder exists with a capital S. On a file system that tells case apart, a plain
        // lookup of "save" would miss it and create a second folder beside it.
        QDir().mkpath(fx.dir.filePath(QStringLiteral("Save")));
        ASSERT_TRUE(SaveGradedPaper(fx.paths, kNoon, QStringLiteral("1"), QStringLiteral("x")).ok());
        EXPECT_EQ(fx.saved(QStringLiteral("Save")), QStringList{QStringLiteral("45296.13_sav.dat")});
        EXPECT_FALSE(QFileInfo::exists(fx.dir.filePath(QStringLiteral("save"))));
    }
    {
        SCOPED_TRACE("a file where the folder should be");
        SaveFixture fx;
        // An empty file takes the name of the folder, so neither the folder nor a file inside it
        // can be made.
        QFile f(fx.dir.filePath(QStringLiteral("save")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        const auto failed = SaveGradedPaper(fx.paths, kNoon, QStringLiteral("1"), QStringLiteral("x"));
        ASSERT_FALSE(failed.ok());
        // The message names the full target path and puts the reason in brackets behind it.
        EXPECT_EQ(failed.error().message,
                  fx.dir.filePath(QStringLiteral("save/45296.13_sav.dat（路径中有一项不是文件夹）")));
    }
}
