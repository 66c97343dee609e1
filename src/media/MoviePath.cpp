/*
 * Works out what belongs to a solution movie: its Flash file name, a playable file that can stand
 * in for it, and the field holding its question. The functions keep no state between calls. The
 * name from solutionMovieName() is relative and uses backslashes, so it must become a real path
 * before playableMovieFor() searches its folder.
 */
#include "media/MoviePath.h"

#include <QDir>
#include <QFileInfo>

namespace media {

QString solutionMovieName(const QString& subjectCode, qint32 topicId, int part)
{
    QString name = QStringLiteral("Video\\") + subjectCode;
    // Pads to two digits: 5 becomes "05", 12 stays "12".
    if (topicId < 10)
        name += QLatin1Char('0');
    return name + QString::number(topicId) + QStringLiteral("_0") + QString::number(part)
           + QStringLiteral(".swf");
}

const QStringList& playableMovieEndings()
{
    static const QStringList endings{QStringLiteral(".mp4"), QStringLiteral(".webm"),
                                     QStringLiteral(".wmv")};
    return endings;
}

QString playableMovieFor(const QString& moviePath)
{
    const QFileInfo info(moviePath);
    // Cuts only the last ending: "a.b.swf" gives "a.b".
    const QString base = info.completeSuffix().isEmpty()
                             ? info.fileName()
                             : info.fileName().left(info.fileName().size() - info.suffix().size() - 1);
    const QDir dir = info.dir();
    if (!dir.exists())
        return {};
    const QStringList entries = dir.entryList(QDir::Files);
    // Endings form the outer loop, so an .mp4 wins over a .wmv whatever order the folder lists
    // them in.
    for (const QString& ending : playableMovieEndings()) {
        const QString wanted = base + ending;
        for (const QString& entry : entries) {
            // Ignoring case finds "t05_02.MP4" on a case-sensitive file system too; the path
            // returned keeps the entry's own spelling.
            if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
        }
    }
    return {};
}

QString movieQuestionField(const QString& subjectCode, int part)
{
    // Tested before the range of part, so these subjects get TM2 even for part 0.
    if (subjectCode == QLatin1String("D") || subjectCode == QLatin1String("N") || subjectCode == QLatin1String("I"))
        return QStringLiteral("TM2");
    return part >= 1 && part <= 3 ? QStringLiteral("TM") + QString::number(part) : QString();
}

}  // namespace media
