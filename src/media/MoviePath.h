#pragma once

#include <QString>
#include <QStringList>

namespace media {

// "Video\T05_02.swf" for subject T, set 5, part 2: the movie the solution
// window plays, relative to the program folder.
QString solutionMovieName(const QString& subjectCode, qint32 topicId, int part);

// Endings the movie layer can play in place of a Flash movie, in the order tried.
const QStringList& playableMovieEndings();

// The playable file beside a movie path (same folder and name, a playable
// ending), or empty when there is none. moviePath is a real path.
QString playableMovieFor(const QString& moviePath);

}  // namespace media
