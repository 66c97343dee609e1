#include "errorbook/GradedPaperFolder.h"

#include "platform/Paths.h"
#include "platform/ReasonText.h"
#include "written/GradedPaperFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace errorbook {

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
    // A file above the cap is never decoded or laid out: it counts as unreadable.
    const auto contents =
        written::GradedPaperFile::parse(platform::readWholeFile(path, platform::filecap::kGradedPaper));
    if (!contents)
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
