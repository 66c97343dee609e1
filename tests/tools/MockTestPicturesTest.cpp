/*
 * Runs the picture step on a staging folder in a temporary directory, then reads back the bitmaps
 * it left in the res folder. Names and expected sizes sit in one table, and one loop takes each
 * entry through format, size and, for the smaller pictures, the place of the caption. The step has
 * to run before the loop, which looks only at what is on disk.
 */
#include "SampleInstall.h"
#include "StagingFolders.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sample {
InstallStep mockTestPicturesStep();
}

TEST(MockTestPicturesStep, EveryPictureOfTheEntryWindowsByNameAndSize)
{
    QTemporaryDir dir;
    const auto ctx = sampletest::stagingContext(dir);
    sample::mockTestPicturesStep().run(ctx);

    // Sizes are the controls' twips / 15.
    const struct {
        const char16_t* name;
        QSize size;
    } pictures[] = {
        {u"res/StartTest.bmp", {633, 454}},     {u"res/LoginTestForm.bmp", {641, 454}},
        {u"res/TestNotice.bmp", {641, 453}},    {u"res/KSDR1_1.bmp", {147, 59}},
        {u"res/KSDR1_2.bmp", {147, 59}},        {u"res/KSDR1_3.bmp", {147, 59}},
        {u"res/TCXT1_1.bmp", {150, 59}},        {u"res/TCXT1_3.bmp", {150, 59}},
        {u"res/KHYZ1_1.bmp", {139, 56}},        {u"res/KHYZ1_2.bmp", {139, 56}},
        {u"res/ksks1_1.bmp", {139, 56}},        {u"res/ksks1_3.bmp", {139, 56}},
        {u"res/MMYZ1_1.bmp", {139, 56}},        {u"res/MMYZ1_2.bmp", {139, 56}},
        {u"res/TCDR1_1.bmp", {140, 56}},        {u"res/TCDR1_2.bmp", {140, 56}},
        {u"res/CSKH1_1.bmp", {140, 56}},        {u"res/CSKH1_2.bmp", {140, 56}},
        {u"res/JSKS1_1.bmp", {268, 60}},        {u"res/JSKS1_3.bmp", {268, 60}},
    };
    for (const auto& p : pictures) {
        const QString name = QString::fromUtf16(p.name);
        SCOPED_TRACE(name.toStdString());
        QImageReader reader(QDir(ctx.tarvoDir).filePath(name));
        // A missing or unreadable file gives an empty format and an invalid size, so both checks
        // fail under the picture's name.
        EXPECT_EQ(reader.format(), QByteArray("bmp"));
        EXPECT_EQ(reader.size(), p.size);

        // The white caption keeps clear of the rounded right end.
        if (name.startsWith(QStringLiteral("res/Start")) || name.startsWith(QStringLiteral("res/Login"))
            || name.startsWith(QStringLiteral("res/TestNotice")))
            continue;
        const QImage image(QDir(ctx.tarvoDir).filePath(name));
        int rightmost = -1;
        // Only the middle half of the height is scanned, rows 14 to 43 of a picture 59 high.
        // Columns go left to right, so the last hit is the rightmost one.
        for (int x = 0; x < image.width(); ++x)
            for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
                if (qGray(image.pixel(x, y)) > 240)
                    rightmost = x;
        ASSERT_GE(rightmost, 0);
        // For 147 by 59 the margin is 59 / 4 = 14 pixels, so the last bright column may be 132 at
        // most.
        EXPECT_GE(image.width() - 1 - rightmost, image.height() / 4);
    }
}
