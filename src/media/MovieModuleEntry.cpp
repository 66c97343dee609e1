// The entry of the movie module (MoviePlayer.so in the program folder): the
// Qt Multimedia player, loaded by ModuleMoviePlayerFactory at the first movie.
#include "media/MovieModule.h"
#include "media/QtMoviePlayer.h"

extern "C" Q_DECL_EXPORT media::MoviePlayer* kavrinCreateMoviePlayer(QWidget* parent)
{
    return new media::QtMoviePlayer(parent);
}
