/*
 * Formats seconds as minutes and seconds without folding minutes into hours, so 3725 gives 62:05;
 * negative input counts as zero.
 */
#include "platform/Countdown.h"

namespace platform {

namespace {

QString twoDigits(qint32 n)
{
    QString s = QString::number(n);
    if (s.size() == 1)
        s.prepend(QLatin1Char('0'));
    return s;
}

}  // namespace

QString countdownText(qint32 seconds)
{
    const qint32 s = seconds < 0 ? 0 : seconds;
    return twoDigits(s / 60) + QLatin1Char(':') + twoDigits(s % 60);
}

}  // namespace platform
