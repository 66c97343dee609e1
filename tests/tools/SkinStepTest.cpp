/*
 * Installs the Tarvo skin and pages once into a temporary folder and checks the files the main
 * menu shows. The fixture owns that folder and turns the program's backslash paths into local
 * ones; the tests only read from it, so their order doesn't matter. Some pictures are checked
 * against a fixed table, while menu items, start buttons and pages are looked up by the paths in
 * MainMenuModel. The window outline is also run through the code that makes a region of it.
 */
#include "SampleInstall.h"
#include "platform/ShapeForm.h"
#include "shell/MainMenuModel.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sample {
InstallStep tarvoSkinStep();
InstallStep tarvoPagesStep();
}  // namespace sample

namespace {

using shell::MainMenuModel;
using shell::MenuList;

class SkinStepTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the steps are not repeated for each test.
    // The Tarvo folder is created before either step runs.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        const sample::InstallContext ctx{QString(), s_dir->filePath(QStringLiteral("Tarvo")),
                                         s_dir->filePath(QStringLiteral("Quillex"))};
        QDir().mkpath(ctx.tarvoDir);
        sample::tarvoSkinStep().run(ctx);
        sample::tarvoPagesStep().run(ctx);
    }
    // Deleting the QTemporaryDir also removes the installed files from disk.
    static void TearDownTestSuite() { delete s_dir; }

    // Maps a path as the program writes it to the installed file: res\img\A1.bmp becomes
    // Tarvo/res/img/A1.bmp in the temporary folder. The replacement works on a copy, so the
    // caller's string is unchanged.
    static QString path(const QString& systemPath)
    {
        return QDir(s_dir->filePath(QStringLiteral("Tarvo")))
            .filePath(QString(systemPath).replace(QLatin1Char('\\'), QLatin1Char('/')));
    }
    // A missing or unreadable picture gives the invalid size -1 by -1, which fails the size
    // comparisons without a separate check that the file exists.
    static QSize sizeOf(const QString& systemPath)
    {
        QImageReader reader(path(systemPath));
        return reader.size();
    }
    // Detected from the content, so a BMP saved under a .gif name would be noticed.
    static QByteArray formatOf(const QString& systemPath) { return QImageReader(path(systemPath)).format(); }

    static QTemporaryDir* s_dir;
};

QTemporaryDir* SkinStepTest::s_dir = nullptr;

// Read as UTF-8 because some picture names are Chinese.
QString img(const char* name)
{
    return QStringLiteral("res\\img\\") + QString::fromUtf8(name);
}

TEST_F(SkinStepTest, FixedPicturesHaveTheirSizesAndFormats)
{
    struct Picture {
        const char* name;
        int width;
        int height;
        const char* format;
    };
    // Neighbouring families differ by only a few pixels, such as 108, 104 and 103 wide for A, B
    // and C, so sizes can't be carried over from one to the next.
    const Picture pictures[] = {
        {"A1.bmp", 108, 75, "bmp"},   {"A2.bmp", 108, 75, "bmp"},   {"B1.bmp", 104, 75, "bmp"},
        {"B2.bmp", 104, 75, "bmp"},   {"C1.bmp", 103, 75, "bmp"},   {"C2.bmp", 103, 75, "bmp"},
        {"F2.bmp", 104, 75, "bmp"},   {"RJGX1.JPG", 104, 75, "jpeg"}, {"RJGX2.JPG", 104, 75, "jpeg"},
        {"OO1.bmp", 37, 23, "bmp"},   {"OO2.bmp", 37, 23, "bmp"},   {"PP1.bmp", 36, 23, "bmp"},
        {"PP2.bmp", 36, 23, "bmp"},   {"H1.bmp", 98, 35, "bmp"},    {"H2.bmp", 98, 35, "bmp"},
        {"G1.bmp", 98, 35, "bmp"},    {"G2.bmp", 98, 35, "bmp"},    {"uu1.bmp", 126, 40, "bmp"},
        {"uu2.bmp", 126, 40, "bmp"},  {"jxzt1.bmp", 123, 39, "bmp"}, {"jxzt2.bmp", 123, 39, "bmp"},
        {"QDLNZT1.jpg", 124, 36, "jpeg"}, {"QDLNZT2.jpg", 124, 36, "jpeg"},
        {"QDGGJC1.jpg", 135, 36, "jpeg"}, {"QDGGJC2.jpg", 135, 36, "jpeg"},
        {"QDJCCZSC1.jpg", 134, 36, "jpeg"}, {"QDJCCZSC2.jpg", 134, 36, "jpeg"},
        {"启动强化训练1-2.gif", 126, 40, "gif"}, {"启动强化训练2-2.gif", 126, 40, "gif"},
        {"启动模拟考试A.bmp", 126, 40, "bmp"}, {"启动软件说明2-2.bmp", 126, 40, "bmp"},
        {"主界面背景2.gif", 799, 601, "gif"},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(sizeOf(img(p.name)), QSize(p.width, p.height));
        EXPECT_EQ(formatOf(img(p.name)), QByteArray(p.format));
    }
}

TEST_F(SkinStepTest, EveryItemAndStartButtonPictureExists)
{
    for (MenuList list : {MenuList::OnMachine, MenuList::Written, MenuList::Video, MenuList::ExamInfo}) {
        for (const auto& it : MainMenuModel::items(list)) {
            SCOPED_TRACE(it.name.toStdString());
            for (const auto& picture : {it.selectedPicture, it.normalPicture}) {
                const QSize size = sizeOf(picture);
                EXPECT_EQ(size.width(), 203);
                // Heights may vary from 77 to 79, while the width is fixed.
                EXPECT_GE(size.height(), 77);
                EXPECT_LE(size.height(), 79);
            }
            // An item may have no description picture; its path is then empty and there is nothing
            // to check.
            if (!it.description.isEmpty()) {
                EXPECT_EQ(formatOf(it.description), QByteArray("gif"));
                // The limits below leave room for a picture of at most 506 by 277 pixels: 780 -
                // 274 and 515 - 238.
                const QSize size = sizeOf(it.description);
                // The description sits at 274, 238 and must leave the start buttons free.
                EXPECT_LE(274 + size.width(), 780);
                EXPECT_LE(238 + size.height(), 515);
            }
        }
    }
    for (const auto& b : MainMenuModel::startButtons()) {
        SCOPED_TRACE(b.name.toStdString());
        // Checked first because two missing pictures would both have the invalid size and pass the
        // comparison below.
        EXPECT_TRUE(sizeOf(b.normalPicture).isValid());
        EXPECT_EQ(sizeOf(b.normalPicture), sizeOf(b.pressedPicture));
    }
}

TEST_F(SkinStepTest, OutlineIsAnEightBitBitmapWithTransparentCorner)
{
    QFile file(path(img("背景.bmp")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 30 bytes are just enough to reach the colour depth, which takes up bytes 28 and 29.
    const QByteArray header = file.read(30);
    ASSERT_EQ(header.left(2), QByteArray("BM"));
    // The field is little-endian, so 8 and 0 give 8 | (0 << 8) = 8. The casts keep bytes above 127
    // from turning negative where char is signed.
    EXPECT_EQ(quint8(header.at(28)) | (quint8(header.at(29)) << 8), 8);  // bits per pixel

    const QImage outline(path(img("背景.bmp")));
    // pixelIndex below works only on images with a palette, so any other format has to stop the
    // test here.
    ASSERT_EQ(outline.format(), QImage::Format_Indexed8);
    ASSERT_EQ(outline.size(), QSize(799, 601));
    // Filled in by outlineRegion with the palette index it treats as transparent, which must be
    // that of the top left pixel.
    quint8 key = 1;
    const QRegion region = platform::outlineRegion(outline, key);
    EXPECT_EQ(key, outline.pixelIndex(0, 0));
    // The region still reaches all four edges even though its corners are cut away.
    EXPECT_EQ(region.boundingRect(), QRect(0, 0, 799, 601));
    // Pixels count from 0, so the last column of 799 is 798 and the last row of 601 is 600.
    for (const QPoint corner : {QPoint(0, 0), QPoint(798, 0), QPoint(0, 600), QPoint(798, 600)})
        EXPECT_FALSE(region.contains(corner)) << corner.x() << "," << corner.y();
    EXPECT_TRUE(region.contains(QPoint(400, 300)));
    // Halfway down the right edge the window is solid, so only the corners are cut there and not
    // the whole column.
    EXPECT_TRUE(region.contains(QPoint(798, 300)));
}

TEST_F(SkinStepTest, ExamInformationPagesExist)
{
    for (const auto& it : MainMenuModel::items(MenuList::ExamInfo)) {
        SCOPED_TRACE(it.page.toStdString());
        QFile page(path(it.page));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        // Decoded as UTF-8, in line with the charset the page must declare.
        const QString text = QString::fromUtf8(page.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("charset=\"utf-8\"")));
        EXPECT_TRUE(text.contains(QStringLiteral("<h1>")));
        // Counts characters after decoding, not bytes, so a page with little more than a heading
        // fails.
        EXPECT_GT(text.size(), 800);
    }
}

}  // namespace
