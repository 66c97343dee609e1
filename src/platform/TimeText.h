#pragma once

#include <QDateTime>
#include <QString>

namespace platform {

// The date and time as the programs write them into notes and graded papers:
// short date and long time of the Chinese regional settings, "2026/3/7 9:05:02".
QString studyNoteTimeText(const QDateTime& when);

}  // namespace platform
