/*
 * Builds the names and paths of question archives and candidate folders by joining strings. The
 * padded digits feed the folder name, which feeds the archive name and then its path, so a change
 * to the digits reaches all of them.
 */
#include "simulator/PaperNames.h"

#include "platform/Paths.h"

namespace simulator {

QString paperDigits(qint32 paper)
{
    return QStringLiteral("%1").arg(paper, 3, 10, QLatin1Char('0'));
}

QString questionFolderName(const QString& subjectCode, qint32 paper)
{
    return subjectCode + paperDigits(paper) + QStringLiteral("Que");
}

QString questionArchiveName(const QString& subjectCode, qint32 paper)
{
    return questionFolderName(subjectCode, paper) + QStringLiteral(".QYV");
}

QString questionArchivePath(const platform::AppPaths& paths, const QString& subjectCode, qint32 paper)
{
    return paths.path(QStringLiteral("Resour\\") + questionArchiveName(subjectCode, paper));
}

QString candidateFolderName(const QString& ticketNumber)
{
    // Below eight characters the two halves overlap: "12345" gives "12342345".
    return ticketNumber.left(4) + ticketNumber.right(4);
}

QString candidateFolderPath(const platform::AppPaths& paths, const QString& ticketNumber)
{
    return paths.holvaDir() + candidateFolderName(ticketNumber);
}

}  // namespace simulator
