// Two saved graded papers from content/replay/, written in the graded-paper
// format into the program folder's save\ when it holds no paper yet.
#include "SampleInstall.h"

#include "platform/Paths.h"
#include "platform/RichText.h"
#include "written/GradedPaperFile.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <stdexcept>

namespace sample {

namespace {

// One source file after reading. The score stays text, as it goes into the paper as written; only
// its form is checked.
struct SamplePaper {
    QString score;
    QString timeText;
    float seconds = 0;
    QString body;
};

[[noreturn]] void fail(const QString& path, const char* what)
{
    throw std::runtime_error(path.toStdString() + ": " + what);
}

// Splits a source into key=value lines, a line --- and the body. Unknown keys are ignored, and of
// a repeated key the last value counts.
SamplePaper readSamplePaper(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, "cannot be read");
    const QString text = QString::fromUtf8(file.readAll());
    // The first such line ends the header; later ones belong to the body. The file is read without
    // newline translation, so the source needs plain line feeds.
    const qsizetype rule = text.indexOf(QStringLiteral("\n---\n"));
    if (rule < 0)
        fail(path, "has no line --- after its header");
    SamplePaper paper;
    // Skips the five characters of the separator, both line feeds included.
    paper.body = text.mid(rule + 5);
    bool secondsRead = false;
    for (const QString& line : text.left(rule).split(u'\n')) {
        // Only the first = divides the line, so a value may contain more of them.
        const qsizetype eq = line.indexOf(u'=');
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("score"))
            paper.score = value;
        else if (key == QLatin1String("time"))
            paper.timeText = value;
        else if (key == QLatin1String("seconds"))
            paper.seconds = value.toFloat(&secondsRead);
    }
    bool scoreIsNumber = false;
    paper.score.toInt(&scoreIsNumber);
    if (!scoreIsNumber)
        fail(path, "needs score= with a whole number");
    // The markers would cut the header in the wrong place.
    if (paper.timeText.isEmpty() || paper.timeText.contains(written::GradedPaperFile::marker())
        || paper.timeText.contains(written::GradedPaperFile::separator()))
        fail(path, "needs time= with the date and time of saving");
    // secondsRead is also false when the line is missing. The range is one day, 24 * 3600 seconds:
    // 0 is accepted, 86400 is not.
    if (!secondsRead || paper.seconds < 0 || paper.seconds >= 86400)
        fail(path, "needs seconds= between 0 and 86400");
    return paper;
}

// Missing sources are an error even when the folder already holds papers, since that check comes
// first.
void installSamplePapers(const InstallContext& ctx)
{
    const QDir sources(QDir(ctx.contentDir).filePath(QStringLiteral("replay")));
    const QStringList files = sources.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw std::runtime_error("no sample graded papers in " + sources.path().toStdString());

    const platform::AppPaths paths(ctx.tarvoDir);
    const QString folder = paths.path(written::GradedPaperFile::folder());
    QDir().mkpath(folder);
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        // A single paper in the folder ends the step before anything is written, so saved results
        // are neither mixed with samples nor overwritten.
        if (written::GradedPaperFile::isPaperFileName(name))
            return;
    }
    for (const QString& file : files) {
        const SamplePaper paper = readSamplePaper(sources.filePath(file));
        const QByteArray bytes = written::GradedPaperFile::compose({paper.score, paper.timeText},
                                                                   platform::plainTextToRtf(paper.body));
        // The name is made from seconds=, not from the source's file name, so the samples should
        // differ in that value.
        const QString target = QDir(folder).filePath(written::GradedPaperFile::fileName(paper.seconds));
        if (!platform::writeWholeFile(target, bytes))
            throw std::runtime_error("cannot write " + target.toStdString());
    }
}

}  // namespace

InstallStep samplePapersStep()
{
    return {"sample graded papers", &installSamplePapers};
}

}  // namespace sample
