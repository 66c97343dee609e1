/*
 * Turns the content's grading side into rows and archives of the Quillex folder. Loading walks the
 * paper folders through forEachQuillexPaperFolder and joins a folder's marks and scripts with the
 * answers and outputs of the on-machine set of the same number. Installing then splits the papers
 * in two: scripts and marks go to CC_Handle rows, answers to one archive per paper. The arrays of
 * three run in question order throughout, and both the row fields and the archived file names
 * depend on it.
 */
#include "QuillexGrading.h"

#include "QuillexBank.h"
#include "QuillexHandle.h"
#include "platform/RichText.h"
#include "simulator/PaperNames.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace sample {

namespace {

const QString kCode = QStringLiteral("CC");

[[noreturn]] void fail(const QString& path, const QString& what)
{
    throw std::runtime_error((path + QStringLiteral(": ") + what).toStdString());
}

std::array<int, 3> readMarks(const QString& path)
{
    // The position of a key here is the index of its mark in fullMarks, so the order must stay
    // One, Two, Three.
    static const std::array<QString, 3> keys{QStringLiteral("One_Value"), QStringLiteral("Two_Value"),
                                             QStringLiteral("Three_Value")};
    std::array<int, 3> marks{};
    static const QRegularExpression line(QStringLiteral("^(\\w+)=(\\d+)$"));
    for (const QString& l : readContentText(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const auto m = line.match(l.trimmed());
        const auto key = m.hasMatch() ? std::find(keys.begin(), keys.end(), m.captured(1)) : keys.end();
        if (key == keys.end())
            fail(path,
                 QStringLiteral("line \"%1\" is not One_Value=<whole number> (or Two_, Three_)").arg(l));
        // A repeated key overwrites the earlier mark, so the last line for it counts.
        marks[size_t(key - keys.begin())] = m.captured(2).toInt();
    }
    // A key that was not seen leaves its initial 0. A written 0, or digits beyond the range of
    // int, for which toInt returns 0, ends here as well.
    if (std::find(marks.begin(), marks.end(), 0) != marks.end())
        fail(path, QStringLiteral("needs One_Value, Two_Value and Three_Value"));
    return marks;
}

// The reference answers and their outputs come from the on-machine set of
// the same number.
QuillexGradingPaper readPaper(const QDir& dir, int number, const BankSet& set)
{
    QuillexGradingPaper paper;
    paper.number = number;
    paper.folder = dir.absolutePath();
    paper.fullMarks = readMarks(dir.filePath(QStringLiteral("marks.txt")));
    for (size_t q = 0; q < 3; ++q) {
        QString script = readContentText(dir.filePath(QStringLiteral("%1-script.txt").arg(q + 1)));
        // Drops every final line end, so two at the end both go; those inside the script stay.
        while (script.endsWith(u'\n'))
            script.chop(1);
        paper.scripts[q] = script;
        paper.answers[q] = set.questions[q].answerFile;
        paper.expectedOutputs[q] = set.questions[q].expectedOutput;
    }
    return paper;
}

void writeRows(const std::vector<QuillexGradingPaper>& papers, const QString& quillexDir)
{
    std::vector<HandleRow> rows;
    for (const QuillexGradingPaper& paper : papers) {
        // Three scripts first, then three marks: writeHandleRows binds the values by position to
        // the field names listed below.
        HandleRow row{paper.number, {}};
        for (const QString& script : paper.scripts)
            row.values << QString::fromLatin1(platform::plainTextToRtf(script));
        for (int marks : paper.fullMarks)
            row.values << marks;
        rows.push_back(std::move(row));
    }
    writeHandleRows(quillexDir,
                    {QStringLiteral("One_Answer"), QStringLiteral("Two_Answer"),
                     QStringLiteral("Three_Answer"), QStringLiteral("One_Value"), QStringLiteral("Two_Value"),
                     QStringLiteral("Three_Value")},
                    rows, OtherRows::Keep);
}

void writeArchives(const std::vector<QuillexGradingPaper>& papers, const QString& quillexDir)
{
    for (const QuillexGradingPaper& paper : papers) {
        std::vector<std::pair<QString, QString>> files;
        for (size_t q = 0; q < 3; ++q)
            files.emplace_back(quillexAnswerFiles()[q], paper.answers[q]);
        writeQuillexArchive(quillexDir, simulator::answerArchiveName(kCode, paper.number),
                            simulator::answerFolderName(kCode, paper.number), files);
    }
}

}  // namespace

// The reference answers are the question files answered.
const std::array<QString, 3>& quillexAnswerFiles()
{
    return quillexQuestionFiles();
}

std::vector<QuillexGradingPaper> loadQuillexGrading(const QString& contentDir)
{
    std::vector<QuillexGradingPaper> papers;
    // Papers arrive in number order from 1, so papers[i].number is i + 1.
    forEachQuillexPaperFolder(contentDir, [&papers](const QDir& folder, int number, const BankSet& set) {
        papers.push_back(readPaper(folder, number, set));
    });
    return papers;
}

void installQuillexGrading(const InstallContext& ctx)
{
    // Reads all papers before the first write, so a faulty folder or file throws while the
    // database and archives are still untouched.
    const std::vector<QuillexGradingPaper> papers = loadQuillexGrading(ctx.contentDir);
    writeRows(papers, ctx.quillexDir);
    writeArchives(papers, ctx.quillexDir);
}

InstallStep quillexGradingStep()
{
    return {"Quillex grading scripts, full marks and answer archives of subject CC", &installQuillexGrading};
}

}  // namespace sample
