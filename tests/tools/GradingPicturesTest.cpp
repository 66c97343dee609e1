/*
 * Runs the grading-pictures step once into a temporary folder, then checks the sizes of the
 * result-window pictures and whether text placed on the window face would be readable. Readability
 * is judged by the mean lightness of the rectangle under each label.
 */
#include "SampleInstall.h"
#include "StagingFolders.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sample {
InstallStep gradingPicturesStep();
}  // namespace sample

namespace {

class GradingPicturesTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the tests share one set of pictures and should only read
    // them. Deleting the QTemporaryDir at the end also removes the folder.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        sample::gradingPicturesStep().run(sampletest::stagingContext(*s_dir));
    }
    static void TearDownTestSuite() { delete s_dir; }

    static QString path(const char* name)
    {
        return s_dir->filePath(QStringLiteral("Tarvo/res/img/") + QString::fromUtf8(name));
    }

    // The mean lightness (0 to 255) of a rectangle of a picture.
    static int meanLightness(const QImage& image, const QRect& area)
    {
        // The loops include bottom() and right(), which QRect defines as the last row and column
        // inside it. The area must not be empty, since its size is the divisor.
        long long sum = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                sum += QColor(image.pixel(x, y)).lightness();
        }
        return int(sum / (qint64(area.width()) * area.height()));
    }

    static QTemporaryDir* s_dir;
};

QTemporaryDir* GradingPicturesTest::s_dir = nullptr;

TEST_F(GradingPicturesTest, ResultWindowPicturesHaveTheirSizes)
{
    sampletest::expectPictures(s_dir->filePath(QStringLiteral("Tarvo/res/img")),
                               {
                                   {"上机答题(测试).gif", {800, 600}},
                                   {"背景.bmp", {800, 600}},
                                   {"生成答案1-1.bmp", {135, 43}},
                                   {"生成答案1-2.bmp", {135, 43}},
                                   {"OO1.bmp", {37, 23}},
                                   {"OO2.bmp", {37, 23}},
                                   {"PP1.bmp", {36, 23}},
                                   {"PP2.bmp", {36, 23}},
                               });
}

TEST_F(GradingPicturesTest, RedTotalStandsOnALightFieldAndTheWhiteCaptionOnADarkOne)
{
    const QImage face(path("上机答题(测试).gif"));
    // The rectangles below are label positions at 15 twips to the pixel: 1320 / 15 = 88, 960 / 15
    // = 64, 855 / 15 = 57 and 255 / 15 = 17.
    ASSERT_FALSE(face.isNull());
    // ScoreLabel: 1320,960 twips, 855 x 255.
    EXPECT_GT(meanLightness(face, QRect(88, 64, 57, 17)), 200);
    // Label4 "总分：" at 360,960 twips, white bold text.
    EXPECT_LT(meanLightness(face, QRect(24, 64, 48, 17)), 110);
}

}  // namespace
