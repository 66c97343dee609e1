/*
 * Installs the practice and error-book pictures into a temporary staging folder and compares the
 * files found there with a table of names and pixel sizes. One outline picture is also opened to
 * check its pixel format.
 */
#include "SampleInstall.h"
#include "StagingFolders.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sample {
InstallStep errorBookPicturesStep();
InstallStep practicePicturesStep();
}  // namespace sample

TEST(ErrorBookPictures, EveryPictureOfTheErrorBookHasItsNameAndSize)
{
    QTemporaryDir dir;
    const auto ctx = sampletest::stagingContext(dir);
    // Both steps write under the same context, and the list is checked only after both have run.
    sample::practicePicturesStep().run(ctx);
    sample::errorBookPicturesStep().run(ctx);
    sampletest::expectPictures(
        ctx.tarvoDir,
        {
            {"res/img/模式背景(黑).bmp", {570, 344}},     {"res/img/错题库(背景).bmp", {570, 344}},
            {"res/img/查看(错题库)2-2.bmp", {84, 34}},    {"res/img/查看(错题库)1-2.bmp", {84, 34}},
            {"res/img/返回(错题库)2-2.bmp", {84, 34}},    {"res/img/返回(错题库)1-2.bmp", {84, 34}},
            {"res/img/重做(错题库)2-2.bmp", {83, 34}},    {"res/img/重做(错题库)1-2.bmp", {83, 34}},
            {"res/img/错题库1-2.gif", {801, 601}},        {"res/img/dajx0002.bmp", {103, 41}},
            {"res/img/dajx0001.bmp", {103, 41}},          {"res/img/移除1-2.bmp", {110, 43}},
            {"res/img/移除1-1.bmp", {110, 43}},           {"res/img/错题库重做2.bmp", {799, 599}},
            {"res/img/自动评分(重做)1-1.bmp", {103, 41}}, {"res/img/自动评分(重做)1-2.bmp", {103, 41}},
            {"res/img/自动评分(重做)1-3.bmp", {103, 41}}, {"res/img/返回1(错题库).bmp", {103, 41}},
            {"res/img/返回2(错题库).bmp", {103, 41}},
        });
    // The list window is cut byte by byte from its 8-bit outline.
    const QImage outline(QDir(ctx.tarvoDir).filePath(QStringLiteral("res/img/模式背景(黑).bmp")));
    // The index comparison below needs an indexed image. The corner and the centre of the 570 by
    // 344 picture (285 = 570 / 2, 172 = 344 / 2) must use different palette entries, or the
    // outline would not separate inside from outside.
    EXPECT_EQ(outline.format(), QImage::Format_Indexed8);
    EXPECT_NE(outline.pixelIndex(0, 0), outline.pixelIndex(285, 172));
}
