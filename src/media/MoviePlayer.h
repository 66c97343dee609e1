#pragma once

#include <QString>

class QWidget;

namespace media {

// The movie layer the media windows play through: a widget that shows the
// picture and the file loaded into it, driven like the media-player control
// of the original windows. Tests use a fake that records every call.
class MoviePlayer {
public:
    // playState as the windows read it.
    enum State : int { Stopped = 1, Paused = 2, Playing = 3 };

    virtual ~MoviePlayer() = default;
    // The widget the picture appears in; owned by the player's parent.
    virtual QWidget* view() = 0;
    // Loads a file and starts it, as a player that starts on its own when
    // given a file. An empty path or a file that cannot be played leaves the
    // view dark and the player silent and stopped.
    virtual void play(const QString& file) = 0;
    // Loads a file and leaves it stopped.
    virtual void load(const QString& file) = 0;
    // Play, pause and stop of the loaded file; pause acts only while playing.
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual int playState() const = 0;
    // Starts the file again when it ends.
    virtual void setLoop(bool on) = 0;
    // 0 to 100.
    virtual void setVolume(int volume) = 0;
    // The picture fills the screen; Esc leaves it.
    virtual void setFullScreen(bool on) = 0;
    // Whether movies can be played on this machine at all.
    virtual bool canPlay() const = 0;
};

// Makes the player of a window, parented to it.
class MoviePlayerFactory {
public:
    virtual ~MoviePlayerFactory() = default;
    virtual MoviePlayer* create(QWidget* parent) = 0;
};

}  // namespace media
