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
}

QWidget* QtMoviePlayer::view()
{
    return m_view;
}

void QtMoviePlayer::play(const QString& file)
{
    if (file.isEmpty()) {
        m_player->stop();
        m_player->setSource(QUrl());
        return;
    }
    m_player->setSource(QUrl::fromLocalFile(file));
    m_player->play();
}

void QtMoviePlayer::stop()
{
    m_player->stop();
}

}  // namespace media
