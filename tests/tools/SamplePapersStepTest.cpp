/*
 * Checks the step that puts sample graded papers into the save folder, once with the folder empty
 * and once with a paper already in it.
 */
#include "SampleInstall.h"
#include "StagingFolders.h"

#include "platform/Paths.h"
#include "platform/RichText.h"
#include "written/GradedPaperFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sample {
InstallStep samplePapersStep();
}  // namespace sample

namespace {

QStringList papersIn(const QString& folder)
{
    // Sorted by name, so that the list can be compared with a fixed one. A folder that doesn't
    // exist gives an empty list.
    return QDir(folder).entryList({QStringLiteral("*_sav.dat")}, QDir::Files, QDir::Name);
}

}  // namespace

TEST(SamplePapersStep, WritesTwoReadablePapersIntoSave)
{
    QTemporaryDir dir;
    const auto ctx = sampletest::stagingContext(dir);
    sample::samplePapersStep().run(ctx);
    const QString save = QDir(ctx.tarvoDir).filePath(QStringLiteral("save"));
    ASSERT_EQ(papersIn(save),
              (QStringList{QStringLiteral("33127.8_sav.dat"), QStringLiteral("51631.42_sav.dat")}));

    const auto paper = written::GradedPaperFile::parse(platform::readWholeFile(
        QDir(save).filePath(QStringLiteral("51631.42_sav.dat")), platform::filecap::kGradedPaper));
    ASSERT_TRUE(paper.has_value());
    // The total agrees with the sections checked below: 8 + 4 = 12.
    EXPECT_EQ(paper->header, QStringLiteral("总得分:  12分   时间: 2026/3/5 14:20:31"));
    EXPECT_EQ(paper->title, QStringLiteral("2026/3/5 14:20:31"));
    ASSERT_TRUE(platform::isRtf(paper->body));
    const QString text = platform::rtfToPlainText(paper->body);
    EXPECT_TRUE(text.startsWith(QStringLiteral("一 、选择题    本题共得 (8) 分\r\n")))
        << text.left(40).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("二 、填空题    本题共得 (4) 分")));
    // The text looked for is '\011' with a real backslash. RTF uses the backslash for its control
    // words, so this shows that it was escaped on writing and restored on reading.
    EXPECT_TRUE(text.contains(QStringLiteral("'\\011'")));
}

TEST(SamplePapersStep, PapersAlreadySavedAreLeftAlone)
{
    QTemporaryDir dir;
    const auto ctx = sampletest::stagingContext(dir);
    const QString save = QDir(ctx.tarvoDir).filePath(QStringLiteral("save"));
    QDir().mkpath(save);
    // The content is no valid paper, but the name matches *_sav.dat, and that must be enough for
    // the step to add nothing and leave the bytes alone.
    ASSERT_TRUE(platform::writeWholeFile(QDir(save).filePath(QStringLiteral("100_sav.dat")), "mine"));
    sample::samplePapersStep().run(ctx);
    EXPECT_EQ(papersIn(save), QStringList{QStringLiteral("100_sav.dat")});
    EXPECT_EQ(platform::readWholeFile(QDir(save).filePath(QStringLiteral("100_sav.dat")),
                                      platform::filecap::kGradedPaper),
              QByteArray("mine"));
}
