#include "errorbook/GradedPaperFolder.h"

#include "platform/Paths.h"
#include "platform/ReasonText.h"
#include "platform/RichText.h"
#include "written/GradedPaperFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace errorbook {

namespace {

// A run this long takes lines of its own, where Qt looks for its end anew.
constexpr qsizetype kLongRun = 1000;

// Whether the text holds runs the line layout finds no place to break in,
// trailing spaces and line ends left out, that no written paper holds (see
// bodyWrapMode()). The places are those of the Unicode line-breaking rules,
// except that text layout breaks Korean at spaces only, as it does Latin
// letters: a place next to a Hangul character counts only after a space.
bool runsNoPaperHolds(const QString& text)
{
    const auto hangul = [&](qsizetype i) { return text.at(i).script() == QChar::Script_Hangul; };
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype inParagraph = 0;
    qsizetype inBody = 0;
    qsizetype start = 0;
    for (qsizetype at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary()) {
        if (at < text.size() && !text.at(at - 1).isSpace() && (hangul(at - 1) || hangul(at)))
            continue;
        qsizetype end = at;
        while (end > start && text.at(end - 1).isSpace())
            --end;
        const qsizetype run = end - start;
        if (run > kAnswerBoxChars)
            return true;
        if (run > kLongRun) {
            inParagraph += run;
            inBody += run;
        }
        if (inParagraph > kAnswerBoxChars || inBody > kMostAnswerBoxes * kAnswerBoxChars)
            return true;
        if (platform::isLineEnd(text.at(at - 1)))
            inParagraph = 0;
        start = at;
    }
    return false;
}

// Whether the paper has more text than a written paper can have: more than
// kMostPaperChars characters or a body of more than kMostPaperLines line
// ends. RTF never shows more characters or line ends than it is long, so the
// body is read only when it is longer than either bound, and only up to the
// first character or line end past them.
bool tooMuchText(const written::GradedPaperFile::Contents& contents)
{
    const qsizetype room = kMostPaperChars - contents.header.size();
    if (room < 0)
        return true;
    if (contents.body.size() <= std::min(room, kMostPaperLines))
        return false;
    return !platform::plainTextWithin(contents.body, room, kMostPaperLines);
}

}  // namespace

QTextOption::WrapMode bodyWrapMode(const QString& body)
{
    return runsNoPaperHolds(platform::rtfToPlainText(body)) ? QTextOption::WrapAnywhere
                                                            : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

GradedPaperFolder::GradedPaperFolder(const platform::AppPaths& paths) : m_paths(paths) {}

QString GradedPaperFolder::folder() const
{
    // The writer names it "save\", the replay "Save\": one folder either way.
    return m_paths.path(QStringLiteral("Save\\"));
}

std::vector<SavedPaper> GradedPaperFolder::list() const
{
    // Files only: no folders, and no FIFOs or devices that would block a read.
    QFileInfoList files = QDir(folder()).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const int c = a.fileName().compare(b.fileName(), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.fileName() < b.fileName();
    });
    std::vector<SavedPaper> papers;
    for (const QFileInfo& file : files) {
        if (!written::GradedPaperFile::isPaperFileName(file.fileName()))
            continue;
        if (auto paper = read(file.absoluteFilePath()))
            papers.push_back(std::move(*paper));
    }
    return papers;
}

std::optional<SavedPaper> GradedPaperFolder::read(const QString& path) const
{
    // A file above the cap is never decoded, and one with more text or line
    // ends than a paper can have is never laid out: both count as unreadable.
    const auto contents =
        written::GradedPaperFile::parse(platform::readWholeFile(path, platform::filecap::kGradedPaper));
    if (!contents || tooMuchText(*contents))
        return std::nullopt;
    return SavedPaper{path, contents->title, contents->header, contents->body};
}

platform::Status GradedPaperFolder::remove(const QString& path) const
{
    if (::unlink(QFile::encodeName(path).constData()) != 0)
        return platform::Error{1, platform::errnoText(errno, platform::Access::Write)};
    return {};
}

}  // namespace errorbook
