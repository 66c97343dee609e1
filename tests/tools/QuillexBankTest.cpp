/*
 * Checks the paper bank twice: as loaded from the content folder, and as installed into a staging
 * folder. The second test installs the base and then the bank, and reads the result back through
 * the count file, one password-protected archive and the database. Paper 7 is the sample for
 * archive and rows, compared with the same paper from the loader.
 */
#include "QuillexBank.h"
#include "QuillexBaseStep.h"
#include "StagingFolders.h"
#include "archive/CompressModule.h"
#include "archive/ZipArchiveBackend.h"
#include "fakes/FakeDialogs.h"
#include "platform/Cp936.h"
#include "platform/Paths.h"
#include "platform/RichText.h"
#include "simulator/PaperNames.h"
#include "simulator/SubjectFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The text without its blanks and line breaks: what the rich text keeps of it.
QString squashed(QString text)
{
    // Without the Unicode option \s leaves a wide space such as U+3000 in place. That does no harm
    // as long as both sides of a comparison are squashed.
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

}  // namespace

TEST(QuillexBank, TenPapersOrMoreWithTheirFilesInCodePage936)
{
    const auto papers = sample::loadQuillexBank(QStringLiteral(KAVRIN_CONTENT_DIR));
    ASSERT_GE(papers.size(), 10u);
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.number);
        for (size_t q = 0; q < 3; ++q) {
            EXPECT_FALSE(paper.texts[q].trimmed().isEmpty());
            EXPECT_FALSE(paper.analyses[q].trimmed().isEmpty());
        }
        ASSERT_EQ(paper.files.size(), 3u);
        // The file name is in small letters while the text must give it in capitals; both
        // comparisons are case-sensitive.
        EXPECT_EQ(paper.files[0].first, QStringLiteral("blank.c"));
        // The question names the file the candidate finds.
        EXPECT_TRUE(paper.texts[0].contains(QStringLiteral("BLANK.C")));
        EXPECT_TRUE(paper.files[0].second.contains(QStringLiteral("___1___")));
        EXPECT_TRUE(paper.files[1].second.contains(QStringLiteral("found")));
    }
}

TEST(QuillexBank, ArchivesRowsAndCountAsTheTestWindowReadsThem)
{
    QTemporaryDir dir;
    const auto ctx = sampletest::stagingContext(dir);
    sample::installQuillexBase(ctx);
    sample::installQuillexBank(ctx);
    const auto papers = sample::loadQuillexBank(ctx.contentDir);
    const QDir program(ctx.quillexDir);

    const auto count = simulator::subjectfile::paperCountOf(platform::readWholeFile(
        program.filePath(QStringLiteral("Resour/QyvCountHand.Qyv")), platform::filecap::kDataFile));
    // An unreadable count gives no value, so this has to stop the test before *count is used.
    ASSERT_TRUE(count.has_value());
    EXPECT_EQ(size_t(*count), papers.size());

    // Each archive opens with the shipped password and holds the paper's top folder.
    fakes::FakeDialogs dialogs;
    archive::ZipArchiveBackend backend;
    archive::CompressModule compress({backend, dialogs, sample::quillexArchivePassword(), {}, nullptr});
    // Paper 7 lies at index 6 in papers, and also in the rows below because they are sorted by
    // Copy_ID.
    const QString paper7 =
        program.filePath(QStringLiteral("Resour/") + simulator::questionArchiveName(QStringLiteral("CC"), 7));
    ASSERT_TRUE(compress.ExtractArchive(dir.filePath(QStringLiteral("out/")), paper7));
    EXPECT_TRUE(dialogs.messages.empty());
    const QDir top(dir.filePath(QStringLiteral("out/CC007Que")));
    // The list is sorted by name and must match exactly, so an extra file in the folder fails as
    // well as a missing one.
    EXPECT_EQ(top.entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("blank.c"), QStringLiteral("modi.c"), QStringLiteral("prog.c")}));
    const QByteArray blank = platform::readWholeFile(top.filePath(QStringLiteral("blank.c")), 1 << 20);
    EXPECT_TRUE(blank.contains("\r\n"));
    // The archive holds CR LF and the loaded bank plain LF, so the CRs are taken out before
    // comparing.
    EXPECT_EQ(platform::cp936::decode(blank).remove(u'\r'), papers[6].files[0].second);

    auto db = sample::openQuillexDatabase(ctx.quillexDir);
    const auto rows = db->query(QStringLiteral("SELECT * FROM CC_Handle ORDER BY Copy_ID"));
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->size(), papers.size());
    // Rich text may change blanks and line breaks, so only the remaining characters are compared.
    // The column names count from one, the arrays from zero: Two_questions belongs to texts[1] and
    // Three_Analysis to analyses[2].
    EXPECT_EQ(squashed(platform::rtfToPlainText(rows->at(6).text(QStringLiteral("Two_questions")))),
              squashed(papers[6].texts[1]));
    EXPECT_EQ(squashed(platform::rtfToPlainText(rows->at(6).text(QStringLiteral("Three_Analysis")))),
              squashed(papers[6].analyses[2]));
}
