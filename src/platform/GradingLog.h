#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// What one grading log gives its question.
struct LogReading {
    qint64 points = 0;
    // Each message preceded by CR LF, in the reverse order of the log.
    QString messages;
};

// Reads "Gradix.Log" (code page 936): the pieces before the last CR LF, last
// to first; a piece of fewer than 5 characters whose numeric value is not 0
// adds that value to the points (rounded to whole, halves to even, after each
// addition), every other piece is a message with its outer blanks removed.
LogReading ReadGradingLog(const QByteArray& logBytes);

// Removes leading and trailing blanks (spaces only, not other white space).
QString trimBlanks(const QString& text);

}  // namespace platform
