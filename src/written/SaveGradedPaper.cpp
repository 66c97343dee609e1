#include "written/SaveGradedPaper.h"

#include "platform/Paths.h"
#include "platform/RichText.h"
#include "platform/TimeText.h"
#include "written/GradedPaperFile.h"

#include <QDir>
#include <QFileInfo>

namespace written {

namespace {

// Every second of a day and then some: beyond that the folder is not one a
// paper can be saved in.
constexpr int kMaxAttempts = 100000;

}  // namespace

platform::Result<QString> SaveGradedPaper(const platform::AppPaths& paths, const QDateTime& now,
                                          const QString& score, const QString& bodyPlainText)
{
    QString folder = paths.path(GradedPaperFile::folder());
    if (!folder.endsWith(u'/'))
        folder += u'/';
    float seconds = float(now.time().msecsSinceStartOfDay()) / 1000.0f;
    QString path = folder + GradedPaperFile::fileName(seconds);
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return platform::Error{1, path};
    const QByteArray bytes = GradedPaperFile::compose({score, platform::studyNoteTimeText(now)},
                                                      platform::plainTextToRtf(bodyPlainText));
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        path = folder + GradedPaperFile::fileName(seconds);
        switch (platform::writeNewFile(path, bytes)) {
        case platform::NewFileResult::Written:
            return path;
        case platform::NewFileResult::Exists:
            seconds += 1.0f;
            continue;
        case platform::NewFileResult::Failed:
            return platform::Error{1, path};
        }
    }
    return platform::Error{1, path};
}

}  // namespace written
