/*
 * Drives a QMediaPlayer that draws into its own QVideoWidget and holds a play request back until
 * the file has loaded and the view's window is visible.
 */
#pragma once

#include "media/MoviePlayer.h"

#include <QObject>
#include <QRect>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

namespace media {

// Plays through Qt Multimedia (GStreamer underneath).
class QtMoviePlayer final : public QObject, public MoviePlayer {
public:
    explicit QtMoviePlayer(QWidget* parent);
    QWidget* view() override;
    void play(const QString& file) override;
    void load(const QString& file) override;
    void play() override;
    void pause() override;
    void stop() override;
    int playState() const override;
    void setLoop(bool on) override;
    void setVolume(int volume) override;
    void setFullScreen(bool on) override;
    bool canPlay() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setFile(const QString& file);
    void startWhenLoaded();

    QVideoWidget* m_view = nullptr;
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    bool m_hasFile = false;
    // A play request still waiting. playState() already answers Playing while it is set; pause(),
    // stop() or a new file withdraws it.
    bool m_playWhenLoaded = false;
    bool m_fullScreen = false;
    // The view's geometry, saved on entering full screen and put back on leaving.
    QRect m_normalGeometry;
};

class QtMoviePlayerFactory final : public MoviePlayerFactory {
public:
    MoviePlayer* create(QWidget* parent) override { return new QtMoviePlayer(parent); }
};

}  // namespace media
