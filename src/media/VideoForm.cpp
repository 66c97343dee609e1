/*
 * Shows a list of demo videos beside a player, with captions, tooltips and file names taken from
 * ini files. The constructor fills the item column and loads the first video without playing it; a
 * click on an item then looks up its file and plays it. Items count from 0 while the ini keys
 * count from 1, so each lookup adds one to the index. m_count, read once at the start, is used
 * again when the pointer returns to the background.
 */
#include "media/VideoForm.h"

#include "media/ItemColumn.h"
#include "media/JKWQPic.h"
#include "media/MoviePlayer.h"
#include "media/ReadINI.h"
#include "platform/PictureButton.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "state/GerneralModule.h"

#include <QLabel>

namespace media {

namespace {

const QString kSection = QStringLiteral("avi3");

}  // namespace

ItemColumnLook VideoForm::demoLook()
{
    ItemColumnLook look;
    look.firstPicture = {720, 2130, 2535, 495};
    look.firstLabel = {960, 2250, 2055, 300};
    look.labelBelowPicture = 105;
    look.gap = 100;
    look.normalText = Qt::black;
    look.pressedText = Qt::black;
    look.releasedText = QColor(255, 255, 0);
    look.highlightText = QColor(255, 255, 0);
    // From just above the first item to the lower edge of the window's panel.
    look.area = QRect(40, 136, 200, 444);
    return look;
}

VideoForm::VideoForm(MediaWindowDeps deps, QWidget* parent)
    : MediaWindow(deps, QStringLiteral("VideoForm"), QStringLiteral("Kavrin模拟软件"), {12030, 9000},
                  platform::DragVariant::Background, parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    shapeAndSetBackground(QStringLiteral("res\\img\\视频解析.gif"));

    auto* heading = new QLabel(QStringLiteral("演 示 列 表"), this);
    heading->setObjectName(QStringLiteral("Label2"));
    heading->setGeometry(platform::twipsRect(1320, 1650, 1320, 240));
    heading->setFont(mediaFont(QStringLiteral("黑体"), 12));

    auto* strip = new QLabel(this);
    strip->setObjectName(QStringLiteral("PB_Pic"));
    strip->setGeometry(platform::twipsRect(4470, 7590, 6900, 740));
    strip->setPixmap(m_deps.pictures.picture(QStringLiteral("res\\img\\PB_Pic.bmp")));
    // Mouse events pass through the strip to the window behind it, so the picture does not get in
    // the way of the window's own mouse handling.
    strip->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_player = m_deps.players.create(this);
    m_player->view()->setObjectName(QStringLiteral("WMPr"));
    m_player->view()->setGeometry(platform::twipsRect(4560, 1800, 6735, 6285));
    // The buttons hold a reference to the player, so it has to be made first.
    m_buttons =
        new JKWQPic(this, m_deps.pictures, *m_player,
                    {QRect(4455, 1280, 540, 540), QRect(5175, 1280, 525, 540), QRect(5895, 1280, 510, 540)});
    addWindowButtons(QStringLiteral("Image1"), {10650, 210, 555, 345}, QStringLiteral("Image2"),
                     {11220, 210, 540, 345}, QStringLiteral("res\\img\\pp1.bmp"),
                     QStringLiteral("res\\img\\pp2.bmp"));

    m_items = new ItemColumn(m_deps.pictures, demoLook(), this);
    const QString sys = sysIni();
    const QString countValue = m_ini.ReadINI(kSection, QStringLiteral("count"), sys);
    // The same ini text gives two numbers: demoCount for resetting highlights and demoItemCount
    // for the items the column holds.
    m_count = demoCount(countValue);
    m_items->setCaption(0, m_ini.ReadINI(kSection, QStringLiteral("caption1"), sys));
    m_items->setItemCount(demoItemCount(countValue));
    // Item 0 got caption1 above, so the loop starts at 1 with caption2. The item count must be set
    // first because it bounds the loop.
    for (int i = 1; i < m_items->count(); ++i)
        m_items->setCaption(i, m_ini.ReadINI(kSection, QStringLiteral("caption%1").arg(i + 1), sys));
    connect(m_items, &ItemColumn::itemClicked, this, &VideoForm::itemClick);
    // The tooltip is set when the pointer moves over a label or picture, not in advance for the
    // whole list.
    connect(m_items, &ItemColumn::labelMoved, this, [this](int i) { showToolTip(m_items->label(i), i); });
    connect(m_items, &ItemColumn::pictureMoved, this, [this](int i) { showToolTip(m_items->picture(i), i); });
    connect(m_items, &ItemColumn::backgroundMoved, this, &VideoForm::backgroundMoved);

    // The first video waits, stopped.
    m_player->load(m_deps.gm.paths().path(m_ini.ReadINI(kSection, QStringLiteral("filename1"), sys)));
}

QString VideoForm::sysIni() const
{
    return m_deps.gm.paths().path(QStringLiteral("sys.ini"));
}

QString VideoForm::sys1Ini() const
{
    return m_deps.gm.paths().path(QStringLiteral("sys1.ini"));
}

void VideoForm::showToolTip(QWidget* control, int index)
{
    control->setToolTip(m_ini.ReadINI(kSection, QStringLiteral("ToolTipText%1").arg(index + 1), sysIni()));
}

void VideoForm::itemClick(int index)
{
    // Stands in for the check that the system's player libraries are there.
    if (!m_player->canPlay())
        return;
    // Clicks read the file name from sys1.ini, whereas the video loaded at the start comes from
    // sys.ini. Index 0 reads filename1 in sys1.ini, so the two files can name different videos for
    // the first item.
    m_player->play(m_deps.gm.paths().path(
        m_ini.ReadINI(kSection, QStringLiteral("filename%1").arg(index + 1), sys1Ini())));
}

// Reached both from the window's own background and from the item column's signal, so leaving an
// item for the gap between items also clears the highlight and rests the player buttons.
void VideoForm::backgroundMoved()
{
    m_items->resetHighlighted(m_count);
    m_buttons->restingPictures();
}

}  // namespace media
