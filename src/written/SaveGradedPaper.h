#pragma once

#include "platform/Result.h"

#include <QDateTime>
#include <QString>

namespace platform {
class AppPaths;
}

namespace written {

// Writes the graded paper to a new file in the folder save of the program
// folder (made when missing), named by the seconds since midnight of `now`;
// a name that is taken moves on to the next second, so no file is ever
// replaced. The body is the plain text of the graded paper. Gives the path
// written, or an error whose message is the path that could not be written
// with the reason: "path（磁盘空间不足）".
platform::Result<QString> SaveGradedPaper(const platform::AppPaths& paths, const QDateTime& now,
                                          const QString& score, const QString& bodyPlainText);

}  // namespace written
