/*
 * Turns the paper folders under the content folder into table rows, one archive per paper and a
 * paper count. Loading finishes before anything is written, so a faulty content folder stops the
 * step with the old data untouched. The papers are then held in memory and passed to writeRows and
 * writeArchives, and the count file comes last. Removing outdated archives depends on papers being
 * numbered from 1 without gaps.
 */
#include "QuillexBank.h"

#include "OnMachineBank.h"
#include "QuillexHandle.h"
#include "platform/Paths.h"
#include "platform/RichText.h"
#include "simulator/PaperNames.h"
#include "simulator/SubjectFile.h"

#include <QDir>
#include <QRegularExpression>

#include <stdexcept>

namespace sample {

namespace {

// Goes into the archive names, the folder names and the count file. The clean-up pattern in
// writeArchives spells the code out again, so both have to change together.
const QString kCode = QStringLiteral("CC");

QString richText(const QString& plain)
{
    // The writer emits 7-bit RTF (code page 936 as \'xx escapes).
    return QString::fromLatin1(platform::plainTextToRtf(plain));
}

// The texts are Quillex's own (they name its files); analyses and files come
// from the on-machine set of the same number, the files under Quillex's names.
QuillexPaper readPaper(const QDir& dir, int number, const BankSet& set)
{
    QuillexPaper paper;
    paper.number = number;
    paper.folder = dir.absolutePath();
    for (int q = 0; q < 3; ++q) {
        const QString n = QString::number(q + 1);
        const BankQuestion& source = set.questions[size_t(q)];
        paper.texts[size_t(q)] = readContentText(dir.filePath(n + QStringLiteral("-text.txt")));
        paper.analyses[size_t(q)] = source.analysis;
        // Pairs the name by position with the text from the on-machine set: question 1 becomes
        // blank.c, 2 modi.c and 3 prog.c. Its wording, in contrast, was read from 1-text.txt to
        // 3-text.txt in the paper's own folder.
        paper.files.emplace_back(quillexQuestionFiles()[size_t(q)], source.questionFile);
    }
    return paper;
}

void writeRows(const std::vector<QuillexPaper>& papers, const QString& quillexDir)
{
    std::vector<HandleRow> rows;
    for (const QuillexPaper& paper : papers) {
        HandleRow row{paper.number, {}};
        for (const QString& t : paper.texts)
            row.values << richText(t);
        for (const QString& a : paper.analyses)
            row.values << richText(a);
        rows.push_back(std::move(row));
    }
    // The column names must follow the order in which the values were added above, three texts and
    // then three analyses, as nothing but position links them.
    writeHandleRows(quillexDir,
                    {QStringLiteral("One_questions"), QStringLiteral("Two_questions"),
                     QStringLiteral("Three_questions"), QStringLiteral("One_Analysis"),
                     QStringLiteral("Two_Analysis"), QStringLiteral("Three_Analysis")},
                    rows, OtherRows::Remove);
}

void writeArchives(const std::vector<QuillexPaper>& papers, const QString& quillexDir)
{
    for (const QuillexPaper& paper : papers)
        writeQuillexArchive(quillexDir, simulator::questionArchiveName(kCode, paper.number),
                            simulator::questionFolderName(kCode, paper.number), paper.files);
    // Archives of papers no longer in content/ would be drawn by nothing; they go.
    QDir resour(QDir(quillexDir).filePath(QStringLiteral("Resour")));
    const QRegularExpression name(QStringLiteral("^CC(\\d{3,})Que\\.QYV$"),
                                  QRegularExpression::CaseInsensitiveOption);
    // The file list is complete before the loop starts, so removing files does not disturb it.
    for (const QString& file : resour.entryList(QDir::Files)) {
        const auto m = name.match(file);
        // With 12 papers CC013Que.QYV is removed and CC012Que.QYV stays. The captured digits are
        // compared as a number, so leading zeros do not matter, and files whose names do not fit
        // the pattern are left alone.
        if (m.hasMatch() && m.captured(1).toInt() > int(papers.size()))
            resour.remove(file);
    }
}

}  // namespace

const std::array<QString, 3>& quillexQuestionFiles()
{
    static const std::array<QString, 3> names{QStringLiteral("blank.c"), QStringLiteral("modi.c"),
                                              QStringLiteral("prog.c")};
    return names;
}

std::vector<QuillexPaper> loadQuillexBank(const QString& contentDir)
{
    std::vector<QuillexPaper> papers;
    // The papers keep the order in which the folders are visited, and an exception on the way
    // discards those already read.
    forEachQuillexPaperFolder(contentDir, [&papers](const QDir& folder, int number, const BankSet& set) {
        papers.push_back(readPaper(folder, number, set));
    });
    return papers;
}

void installQuillexBank(const InstallContext& ctx)
{
    const std::vector<QuillexPaper> papers = loadQuillexBank(ctx.contentDir);
    writeRows(papers, ctx.quillexDir);
    writeArchives(papers, ctx.quillexDir);
    // The base step writes a count of 0 to this same file, so running that step again makes it
    // necessary to run this one afterwards.
    const QString count = QDir(ctx.quillexDir).filePath(QStringLiteral("Resour/QyvCountHand.Qyv"));
    if (!platform::writeWholeFile(
            count, simulator::subjectfile::makeSubjectFile(QByteArray::number(qulonglong(papers.size())),
                                                           kCode.toLatin1())))
        throw std::runtime_error("cannot write " + count.toStdString());
}

InstallStep quillexBankStep()
{
    return {"Quillex on-machine papers of subject CC", &installQuillexBank};
}

}  // namespace sample
