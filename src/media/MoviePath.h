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

// The question text beside a solution movie: TM2 for every part of "D", "N"
// and "I", TM1..TM3 by part for the others; empty for a part outside 1 to 3.
QString movieQuestionField(const QString& subjectCode, int part);

}  // namespace media
