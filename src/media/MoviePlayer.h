#pragma once

#include <QString>

class QWidget;

namespace media {

// The movie layer the media windows play through: a widget that shows the
// picture and a file to play in it. Tests use a fake that records the file.
class MoviePlayer {
public:
    virtual ~MoviePlayer() = default;
    // The widget the picture appears in; owned by the player's parent.
    virtual QWidget* view() = 0;
    // Plays a file; an empty path or a file that cannot be played leaves the view dark.
    virtual void play(const QString& file) = 0;
    virtual void stop() = 0;
};

// Makes the player of a window, parented to it.
class MoviePlayerFactory {
public:
    virtual ~MoviePlayerFactory() = default;
    virtual MoviePlayer* create(QWidget* parent) = 0;
};

}  // namespace media
