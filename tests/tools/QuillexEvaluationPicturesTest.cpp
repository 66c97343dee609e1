/*
 * Runs the step that installs the evaluation window's pictures into a temporary folder and reads
 * them back from Image/, where each stem must have three numbered JPEGs of one size, ChReturn1.jpg
 * to ChReturn3.jpg for example.
 */
#include "SampleInstall.h"
#include "StagingFolders.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sample {
InstallStep quillexEvaluationPicturesStep();
}

TEST(QuillexEvaluationPictures, EveryPictureOfTheWindowByNameAndSize)
{
    QTemporaryDir dir;
    const auto ctx = sampletest::stagingContext(dir);
    sample::quillexEvaluationPicturesStep().run(ctx);
    const struct {
        const char* stem;
        QSize size;
    } families[] = {
        {"ToOperBaseCC", {86, 26}},  {"ToOperSimpleCC", {86, 26}}, {"ToOperComprehenCC", {86, 25}},
        {"ToOperRefeAns", {99, 26}}, {"CKDAJX", {95, 26}},         {"ChReturn", {52, 20}},
    };
    const QString image = QDir(ctx.quillexDir).filePath(QStringLiteral("Image/"));
    for (const auto& f : families) {
        for (int i = 1; i <= 3; ++i) {
            const QString name = QString::fromLatin1(f.stem) + QString::number(i) + QStringLiteral(".jpg");
            SCOPED_TRACE(name.toStdString());
            QImageReader reader(image + name);
            // QImageReader detects the format from the content, not just the extension. A missing
            // file gives an empty format and an invalid size, so both checks fail.
            EXPECT_EQ(reader.format(), QByteArray("jpeg"));
            EXPECT_EQ(reader.size(), f.size);
        }
    }
    // The background covers the expanded window.
    EXPECT_EQ(QImageReader(image + QStringLiteral("QyvEvaluation.jpg")).size(), QSize(600, 736));
}
