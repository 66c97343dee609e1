#pragma once

#include "media/MoviePlayer.h"

#include <QObject>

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
    void stop() override;

private:
    void startWhenLoaded();

    QVideoWidget* m_view;
    QMediaPlayer* m_player;
    QAudioOutput* m_audio;
    bool m_playWhenLoaded = false;
};

class QtMoviePlayerFactory final : public MoviePlayerFactory {
public:
    MoviePlayer* create(QWidget* parent) override { return new QtMoviePlayer(parent); }
};

}  // namespace media
