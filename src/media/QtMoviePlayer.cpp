#include "media/QtMoviePlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

namespace media {

QtMoviePlayer::QtMoviePlayer(QWidget* parent)
    : QObject(parent),
      m_view(new QVideoWidget(parent)),
      m_player(new QMediaPlayer(this)),
      m_audio(new QAudioOutput(this))
{
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(m_view);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &QtMoviePlayer::startWhenLoaded);
}

QWidget* QtMoviePlayer::view()
{
    return m_view;
}

void QtMoviePlayer::play(const QString& file)
{
    m_playWhenLoaded = false;
    if (file.isEmpty()) {
        m_player->stop();
        m_player->setSource(QUrl());
        return;
    }
    // A play() while the file still loads can leave the GStreamer pipeline stuck
    // loading, the view dark, when the first frame arrives as the GUI thread sets
    // up OpenGL for a large view's first paint. Playing starts once loaded.
    m_playWhenLoaded = true;
    m_player->setSource(QUrl::fromLocalFile(file));
    startWhenLoaded();
}

void QtMoviePlayer::stop()
{
    m_playWhenLoaded = false;
    m_player->stop();
}

void QtMoviePlayer::startWhenLoaded()
{
    if (!m_playWhenLoaded || m_player->mediaStatus() != QMediaPlayer::LoadedMedia)
        return;
    m_playWhenLoaded = false;
    m_player->play();
}

}  // namespace media
