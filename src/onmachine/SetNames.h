#pragma once

#include <QString>

namespace platform {
class AppPaths;
}

namespace onmachine {

// The on-machine table of a subject ("TWO_C_SJT" for "T"); empty for an unknown code.
QString OperTableName(const QString& subjectCode);

// The set number as archive names write it: at least three digits for the
// codes "D", "T", "N" and "I", at least two for the others.
QString SetDigits(const QString& subjectCode, int topicId);

// "T007Question.KZP", "B07Answer.KZP".
QString QuestionArchiveName(const QString& subjectCode, int topicId);
QString AnswerArchiveName(const QString& subjectCode, int topicId);

// The archives in the program's TOPRAR folder, as real paths.
QString QuestionArchivePath(const platform::AppPaths& paths, const QString& subjectCode, int topicId);
QString AnswerArchivePath(const platform::AppPaths& paths, const QString& subjectCode, int topicId);

// "00000000" in practice; in the mock test (examMode not 0) the first 2 and
// the last 6 characters of the ticket number.
QString CandidateFolderName(int examMode, const QString& ticketNumber);

// The candidate folder under the candidate root, without a trailing "/".
QString CandidateFolderPath(const platform::AppPaths& paths, int examMode, const QString& ticketNumber);

}  // namespace onmachine
