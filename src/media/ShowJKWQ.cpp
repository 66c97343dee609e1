/*
 * Builds the guide window: background, picture strip, player, its three buttons and the window
 * buttons, then starts the video that GuideVideoKind selects. The player is created before
 * JKWQPic, which takes a reference to it.
 */
#include "media/ShowJKWQ.h"

#include "media/JKWQPic.h"
#include "media/MoviePlayer.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "state/GerneralModule.h"

#include <QLabel>

namespace media {

QString ShowJKWQ::guideVideo(qint16 kind)
{
    // A kind other than 1 or 2 gives an empty string, on which the constructor starts no video.
    switch (kind) {
    case 1:
        return QStringLiteral("video\\main.wmv");
    case 2:
        return QStringLiteral("video\\shuoming.wmv");
    default:
        return {};
    }
}

ShowJKWQ::ShowJKWQ(MediaWindowDeps deps, QWidget* parent)
    : MediaWindow(deps, QStringLiteral("ShowJKWQ"), QStringLiteral("Kavrin"), {12015, 9015},
                  platform::DragVariant::Background, parent)
{
    // Closing the window deletes it, so a pointer kept elsewhere must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    shapeAndSetBackground(QStringLiteral("res\\img\\c机考误区.bmp"));

    auto* strip = new QLabel(this);
    strip->setObjectName(QStringLiteral("PB_Pic"));
    strip->setGeometry(platform::twipsRect(4540, 7610, 6900, 740));
    strip->setPixmap(m_deps.pictures.picture(QStringLiteral("res\\img\\PB_Pic.bmp")));
    // Mouse events pass through the strip to the window beneath, as if the picture were part of
    // the background.
    strip->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_player = m_deps.players.create(this);
    m_player->view()->setObjectName(QStringLiteral("WindowsMediaPlayer9"));
    m_player->view()->setGeometry(platform::twipsRect(4560, 1770, 6855, 6315));
    m_buttons =
        new JKWQPic(this, m_deps.pictures, *m_player,
                    {QRect(4560, 1280, 540, 540), QRect(5280, 1280, 525, 540), QRect(6000, 1280, 510, 540)});
    addWindowButtons(QStringLiteral("zuixiaohua"), {10600, 180, 555, 345}, QStringLiteral("guanbi"),
                     {11180, 180, 540, 345}, QStringLiteral("res\\img\\PP1.bmp"),
                     QStringLiteral("res\\img\\PP2.bmp"));

    // The player starts the video by itself; the play button keeps its empty Tag.
    const QString video = guideVideo(m_deps.gm.GuideVideoKind);
    // The window is not shown yet at this point; QtMoviePlayer keeps such a request and starts
    // once the window is visible.
    if (!video.isEmpty())
        m_player->play(m_deps.gm.paths().path(video));
}

void ShowJKWQ::setPicture(const QString& picture)
{
    setBackground(picture);
}

void ShowJKWQ::backgroundMoved()
{
    m_buttons->restingPictures();
}

}  // namespace media
