#include "media/QtMoviePlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMediaPlayer>
#include <QScreen>
#include <QUrl>
#include <QVideoWidget>

namespace media {

QtMoviePlayer::QtMoviePlayer(QWidget* parent)
    : QObject(parent), m_view(new QVideoWidget(parent)), m_player(new QMediaPlayer(this)),
      m_audio(new QAudioOutput(this))
{
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(m_view);
    m_view->installEventFilter(this);
    if (parent)
        parent->window()->installEventFilter(this);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &QtMoviePlayer::startWhenLoaded);
}

QWidget* QtMoviePlayer::view()
{
    return m_view;
}

void QtMoviePlayer::setFile(const QString& file)
{
    m_playWhenLoaded = false;
    m_player->stop();
    // A folder (an empty value after the program folder) or a missing file plays nothing, silently.
    m_hasFile = !file.isEmpty() && QFileInfo(file).isFile();
    m_player->setSource(m_hasFile ? QUrl::fromLocalFile(file) : QUrl());
}

void QtMoviePlayer::play(const QString& file)
{
    setFile(file);
    play();
}

void QtMoviePlayer::load(const QString& file)
{
    setFile(file);
}

void QtMoviePlayer::play()
{
    if (!m_hasFile)
        return;
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::InvalidMedia:
        return;
    case QMediaPlayer::NoMedia:
    case QMediaPlayer::LoadingMedia:
        // A play() while the file still loads can leave the GStreamer pipeline
        // stuck loading, the view dark, when the first frame arrives as the GUI
        // thread sets up OpenGL for a large view's first paint. Playing starts
        // once loaded.
        m_playWhenLoaded = true;
        return;
    default:
        if (!m_view->window()->isVisible()) {
            m_playWhenLoaded = true;
            return;
        }
        m_player->play();
    }
}

void QtMoviePlayer::pause()
{
    if (m_playWhenLoaded) {
        m_playWhenLoaded = false;
        m_player->pause();
        return;
    }
    if (m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->pause();
}

void QtMoviePlayer::stop()
{
    m_playWhenLoaded = false;
    m_player->stop();
}

int QtMoviePlayer::playState() const
{
    if (m_playWhenLoaded)
        return Playing;
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState:
        return Playing;
    case QMediaPlayer::PausedState:
        return Paused;
    case QMediaPlayer::StoppedState:
        break;
    }
    return Stopped;
}

void QtMoviePlayer::setLoop(bool on)
{
    m_player->setLoops(on ? QMediaPlayer::Infinite : 1);
}

void QtMoviePlayer::setVolume(int volume)
{
    m_audio->setVolume(float(qBound(0, volume, 100)) / 100.0f);
}

void QtMoviePlayer::setFullScreen(bool on)
{
    if (on == m_fullScreen)
        return;
    m_fullScreen = on;
    if (on) {
        m_normalGeometry = m_view->geometry();
        m_view->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        m_view->showFullScreen();
        // Without a window manager to honour the state, the window is sized by hand.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            m_view->setGeometry(screen->geometry());
        m_view->raise();
        m_view->activateWindow();
        m_view->setFocus();
        return;
    }
    m_view->setWindowFlags(Qt::Widget);
    m_view->setGeometry(m_normalGeometry);
    m_view->show();
}

bool QtMoviePlayer::canPlay() const
{
    return m_player->isAvailable();
}

bool QtMoviePlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && m_fullScreen) {
        setFullScreen(false);
        return true;
    }
    if (watched != m_view && event->type() == QEvent::Show && m_playWhenLoaded)
        QMetaObject::invokeMethod(this, &QtMoviePlayer::startWhenLoaded, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void QtMoviePlayer::startWhenLoaded()
{
    const auto status = m_player->mediaStatus();
    if (!m_playWhenLoaded || status == QMediaPlayer::NoMedia || status == QMediaPlayer::LoadingMedia)
        return;
    // Started before its window shows, the pipeline stalls at its first frame
    // as the window sets up its first paint; the window's show starts it.
    if (!m_view->window()->isVisible())
        return;
    if (status == QMediaPlayer::InvalidMedia) {
        m_playWhenLoaded = false;
        return;
    }
    m_playWhenLoaded = false;
    m_player->play();
}

}  // namespace media
