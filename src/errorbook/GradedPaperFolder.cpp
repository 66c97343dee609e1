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

// The most characters of the text that the line layout finds no place to
// break between, trailing spaces and line ends left out. The places are those
// of the Unicode line-breaking rules, except that text layout breaks Korean at
// spaces only, as it does Latin letters: a place next to a Hangul character
// counts only after a space.
qsizetype longestRunWithoutBreak(const QString& text)
{
    const auto hangul = [&](qsizetype i) { return text.at(i).script() == QChar::Script_Hangul; };
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype longest = 0;
    qsizetype start = 0;
    for (qsizetype at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary()) {
        if (at < text.size() && !text.at(at - 1).isSpace() && (hangul(at - 1) || hangul(at)))
            continue;
        qsizetype end = at;
        while (end > start && text.at(end - 1).isSpace())
            --end;
        longest = std::max(longest, end - start);
        start = at;
    }
    return longest;
}

// Whether the paper has more than kMostPaperChars characters of text. RTF
// never shows more characters than it is long, so the body is read through
// only when it is longer.
bool tooMuchText(const written::GradedPaperFile::Contents& contents)
{
    const qsizetype room = kMostPaperChars - contents.header.size();
    return room < 0 || (contents.body.size() > room && platform::rtfToPlainText(contents.body).size() > room);
}

}  // namespace

QTextOption::WrapMode bodyWrapMode(const QString& body)
{
    return longestRunWithoutBreak(platform::rtfToPlainText(body)) > kAnswerBoxChars
               ? QTextOption::WrapAnywhere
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
    // A file above the cap is never decoded, and one with more text than a
    // paper can have is never laid out: both count as unreadable.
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
