/*
 * Turns a decoded grading log into points and messages in one backward pass over its CR LF
 * separated pieces. Each piece goes through readNumber, which takes a leading number and ignores
 * what follows, so value and length together decide whether it scores or is kept as text.
 */
#include "platform/GradingLog.h"

#include "platform/Cp936.h"
#include "platform/NumberText.h"

#include <QStringList>
#include <cmath>

namespace platform {

namespace {

const QString crlf = QStringLiteral("\r\n");

}  // namespace

QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

LogReading ReadGradingLog(const QByteArray& logBytes)
{
    LogReading reading;
    // Splitting yields at least one piece even for an empty log, so there is always a last one to
    // remove.
    QStringList pieces = platform::cp936::decode(logBytes).split(crlf);
    // The piece after the last CR LF is never looked at.
    pieces.removeLast();
    double total = 0;
    for (auto it = pieces.crbegin(); it != pieces.crend(); ++it) {
        const double value = platform::readNumber(QStringView(*it));
        // The length counts blanks too. "3abc" scores 3, while "0" and "12345" become messages.
        if (value != 0 && it->size() < 5) {
            // Rounding at each step matters: two pieces "0.5" leave the total at 0, as each 0.5
            // rounds to the even 0.
            total = platform::roundHalfEven(total + value);
        } else {
            reading.messages += crlf;
            reading.messages += trimBlanks(*it);
        }
    }
    reading.points = qint64(total);
    return reading;
}

}  // namespace platform
