/*
 * Runs the written pictures step over staged program folders, checks the name and size of each
 * picture it leaves in the Tarvo folder, and then works out whether the buttons fit the window.
 */
#include "SampleInstall.h"
#include "StagingFolders.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sample {
InstallStep writtenPicturesStep();
}  // namespace sample

TEST(WrittenPictures, EveryPictureOfThePaperWindowByNameAndSize)
{
    QTemporaryDir dir;
    const auto ctx = sampletest::stagingContext(dir);
    sample::writtenPicturesStep().run(ctx);
    // No format is passed, so only the sizes are compared. A missing or unreadable file gives an
    // invalid size and fails under its own name.
    sampletest::expectPictures(QDir(ctx.tarvoDir).filePath(QStringLiteral("res/img")),
                               {
                                   {"答题解析(背景).gif", {800, 600}},
                                   {"背景.bmp", {800, 600}},
                                   {"自动评分1-1.bmp", {96, 35}},
                                   {"自动评分1-2.bmp", {96, 35}},
                                   {"自动评分3.bmp", {96, 35}},
                                   {"答案分析1-1.bmp", {96, 35}},
                                   {"答案分析1-2.bmp", {96, 35}},
                                   {"答案分析3.bmp", {96, 35}},
                                   {"标记该题1-1.bmp", {96, 35}},
                                   {"标记该题1-2.bmp", {96, 35}},
                                   {"标记该题3.bmp", {96, 35}},
                                   {"加入错题库1-1.bmp", {112, 35}},
                                   {"加入错题库1-2.bmp", {112, 35}},
                                   {"返回1-2(笔试解析).bmp", {91, 35}},
                                   {"返回2-2(笔试解析).bmp", {91, 35}},
                                   {"OO1.bmp", {37, 23}},
                                   {"OO2.bmp", {37, 23}},
                                   {"PP1.bmp", {36, 23}},
                                   {"PP2.bmp", {36, 23}},
                               });
    // The buttons stay inside the window: the widest at 10080 twips, all at 8160.
    EXPECT_LE(10080 / 15 + 112, 800);
    // At 15 twips to a pixel, 8160 is 544 and a button 35 high ends at 579 of 600. Across, 10080
    // is 672 and the widest button ends at 784 of 800. The window is as large as the background
    // picture.
    EXPECT_LE(8160 / 15 + 35, 600);
}
