/*
 * Runs three picture buttons that drive one MoviePlayer, with m_tag as the only memory between
 * events. Clicks come through each button's clicked signal and change the player, the pictures
 * and, for buttons 0 and 2, the tag. Mouse moves come through the event filter and change pictures
 * only. The owning window has to call restingPictures() when the mouse is back on its background,
 * since nothing here notices that a button was left.
 */
#include "media/JKWQPic.h"

#include "media/MoviePlayer.h"
#include "platform/HandCursor.h"
#include "platform/PictureButton.h"
#include "platform/Twips.h"

#include <QEvent>

namespace media {

namespace {

QString res(const char* name)
{
    return QStringLiteral("res\\") + QLatin1String(name);
}

}  // namespace

JKWQPic::JKWQPic(QWidget* window, platform::SkinPictures& pictures, MoviePlayer& player,
                 const std::array<QRect, 3>& places)
    : QObject(window), m_player(player)
{
    const char* resting[] = {"play1.bmp", "back1.bmp", "stop1.bmp"};
    for (int i = 0; i < 3; ++i) {
        const QRect& t = places[size_t(i)];
        auto* b = new platform::PictureButton(pictures, window);
        b->setObjectName(QStringLiteral("JKWQPic(%1)").arg(i));
        b->setGeometry(platform::twipsRect(t.x(), t.y(), t.width(), t.height()));
        // The picture size is read from the button, so the geometry must be set first.
        b->setFixedPictureSize(b->size());
        b->setPicture(res(resting[i]));
        b->setCursor(platform::handCursor());
        // Without tracking, moves would arrive only while a mouse button is held and the hover
        // pictures would not show.
        b->setMouseTracking(true);
        b->installEventFilter(this);
        connect(b, &platform::PictureButton::clicked, this, [this, i] { Click(i); });
        m_buttons[size_t(i)] = b;
    }
}

void JKWQPic::show(int index, const QString& picture)
{
    // Moves come many a second; the file is read again only when the picture changes.
    platform::PictureButton* b = m_buttons[size_t(index)];
    if (b->picture() != picture)
        b->setPicture(picture);
}

void JKWQPic::Click(int index)
{
    switch (index) {
    case 0:
        // The tag decides here, not the player's state: one click plays and sets "1", the next
        // pauses and empties it.
        if (m_tag.isEmpty()) {
            m_player.play();
            show(0, res("play2.bmp"));
            m_tag = QStringLiteral("1");
        } else {
            m_player.pause();
            show(0, res("play1.bmp"));
            m_tag.clear();
        }
        break;
    case 1:
        // Only a running movie goes full screen; the picture becomes back2.bmp either way.
        if (m_player.playState() == MoviePlayer::Playing) {
            m_player.setFullScreen(true);
            m_player.play();
        }
        show(1, res("back2.bmp"));
        break;
    case 2:
        m_player.stop();
        show(2, res("stop2.bmp"));
        // Button 0 is reset along with the tag, so its next click plays again.
        show(0, res("play1.bmp"));
        m_tag.clear();
        break;
    default:
        break;
    }
}

void JKWQPic::MouseMove(int index)
{
    switch (index) {
    case 0:
        show(0, m_tag == QLatin1String("1") ? res("play2.bmp") : res("play3.bmp"));
        break;
    case 1:
        show(1, res("back3.bmp"));
        break;
    case 2:
        show(2, res("stop3.bmp"));
        break;
    default:
        break;
    }
}

void JKWQPic::restingPictures()
{
    const bool playing = m_tag == QLatin1String("1");
    show(0, playing ? res("play2.bmp") : res("play1.bmp"));
    show(1, playing ? res("back2.bmp") : res("back1.bmp"));
    show(2, playing ? res("stop2.bmp") : res("stop1.bmp"));
}

bool JKWQPic::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        for (int i = 0; i < 3; ++i) {
            if (watched == m_buttons[size_t(i)]) {
                MouseMove(i);
                // True ends the event here: neither the button nor the window behind it sees the
                // move.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace media
