#include "written/SaveGradedPaper.h"

#include "platform/Paths.h"
#include "platform/ReasonText.h"
#include "platform/RichText.h"
#include "platform/TimeText.h"
#include "written/GradedPaperFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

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
    // The folder's parent is the program folder; a file in the folder's place
    // fails the write below with its reason.
    if (!QFileInfo(folder).isDir() && ::mkdir(QFile::encodeName(folder).constData(), 0777) != 0
        && errno != EEXIST)
        return platform::Error{
            1, platform::withReason(path, platform::reasonOfErrno(errno, platform::Access::Write))};
    const QByteArray bytes = GradedPaperFile::compose({score, platform::studyNoteTimeText(now)},
                                                      platform::plainTextToRtf(bodyPlainText));
    platform::Reason reason = platform::Reason::Unknown;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        path = folder + GradedPaperFile::fileName(seconds);
        switch (platform::writeNewFile(path, bytes, &reason)) {
        case platform::NewFileResult::Written:
            return path;
        case platform::NewFileResult::Exists:
            seconds += 1.0f;
            continue;
        case platform::NewFileResult::Failed:
            return platform::Error{1, platform::withReason(path, reason)};
        }
    }
    return platform::Error{1, platform::withReason(path, platform::Reason::AlreadyExists)};
}

}  // namespace written
