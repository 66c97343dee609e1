/*
 * Formats a moment as text, zero-padding only minutes and seconds.
 */
#include "platform/TimeText.h"

namespace platform {

QString studyNoteTimeText(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyy/M/d H:mm:ss"));
}

}  // namespace platform
