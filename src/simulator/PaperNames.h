#pragma once

#include <QString>

namespace platform {
class AppPaths;
}

namespace simulator {

// The paper number as the archive names write it: at least three digits
// ("007", "045", "123", "1000").
QString paperDigits(qint32 paper);

// The top folder of a paper's question archive, and the archive's name:
// "CC007Que", "CC007Que.QYV".
QString questionFolderName(const QString& subjectCode, qint32 paper);
QString questionArchiveName(const QString& subjectCode, qint32 paper);
// The archive in the program's Resour folder, as a real path.
QString questionArchivePath(const platform::AppPaths& paths, const QString& subjectCode, qint32 paper);

// The candidate folder's name: the first four and the last four characters
// of the ticket number.
QString candidateFolderName(const QString& ticketNumber);
// The candidate folder under HOLVA, without a trailing "/".
QString candidateFolderPath(const platform::AppPaths& paths, const QString& ticketNumber);

}  // namespace simulator
