/*
 * Shows a scrolling column of items, each a picture button with a caption label, and turns mouse
 * events on them into signals. addItem creates the widgets from the measures in m_look, where area
 * is in pixels but the first picture and label are in twips; place then sizes the content so that
 * it scrolls when needed. Mouse handling runs through eventFilter, which changes an item's look
 * and emits the moved and clicked signals. The normal and pressed pictures are shared by all
 * items.
 */
#include "media/ItemColumn.h"

#include "media/MediaWindow.h"
#include "platform/PictureButton.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

namespace media {

namespace {

const QString kNormalPicture = QStringLiteral("res\\Video\\Vi1.bmp");
const QString kPressedPicture = QStringLiteral("res\\Video\\Vi3.bmp");

QRect pixels(const QRect& twips)
{
    return platform::twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

}  // namespace

ItemColumn::ItemColumn(platform::SkinPictures& pictures, ItemColumnLook look, QWidget* window)
    : QScrollArea(window), m_pictures(pictures), m_look(std::move(look)),
      m_content(new QWidget), m_normalPicture{kNormalPicture, {}}, m_pressedPicture{kPressedPicture, {}}
{
    setGeometry(m_look.area);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_content->setMouseTracking(true);
    m_content->installEventFilter(this);
    viewport()->setMouseTracking(true);
    setWidget(m_content);
    // The window's background shows between the items (setWidget has the content fill its own).
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
    // The column starts with one item, so place() has a last picture to measure.
    addItem();
    place();
}

// Spacing is added up in twips and converted last, so rounding does not build up down the list.
// With top 300, height 600 and gap 150, index 2 starts at 300 + 2 * 750 = 1800 twips.
QRect ItemColumn::pictureRect(int index) const
{
    QRect t = m_look.firstPicture;
    t.moveTop(t.top() + index * (t.height() + m_look.gap));
    return pixels(t);
}

// The first label has a place of its own; later ones are offset from the top of their picture, not
// its bottom. A picture top of 1800 and an offset of 620 give 2420 twips.
QRect ItemColumn::labelRect(int index) const
{
    if (index == 0)
        return pixels(m_look.firstLabel);
    QRect t = m_look.firstLabel;
    const QRect pictureTwips(m_look.firstPicture.x(),
                             m_look.firstPicture.y() + index * (m_look.firstPicture.height() + m_look.gap),
                             m_look.firstPicture.width(), m_look.firstPicture.height());
    t.moveTop(pictureTwips.y() + m_look.labelBelowPicture);
    return pixels(t);
}

void ItemColumn::addItem()
{
    Item item;
    const int i = count();
    item.picture = new platform::PictureButton(m_pictures, m_content);
    item.picture->setObjectName(QStringLiteral("img1(%1)").arg(i));
    // The rectangles are in the window's coordinates, but the parent is m_content, so the area's
    // corner is taken off.
    item.picture->setGeometry(pictureRect(i).translated(-m_look.area.topLeft()));
    item.picture->setFixedPictureSize(item.picture->size());
    showPicture(item.picture, m_normalPicture);
    item.label = new QLabel(m_content);
    item.label->setObjectName(QStringLiteral("lab(%1)").arg(i));
    item.label->setGeometry(labelRect(i).translated(-m_look.area.topLeft()));
    item.label->setAlignment(Qt::AlignCenter);
    item.label->setFont(mediaFont(QStringLiteral("宋体"), 12));
    setTextColour(item.label, m_look.normalText);
    for (QWidget* w : {static_cast<QWidget*>(item.picture), static_cast<QWidget*>(item.label)}) {
        // Moves without a button held arrive only with tracking on, and a child added to a visible
        // parent stays hidden until show().
        w->setMouseTracking(true);
        w->installEventFilter(this);
        w->show();
    }
    m_items.push_back(item);
}

// Loads a shared picture at first use and keeps it; one that comes back null is asked for again
// next time.
void ItemColumn::showPicture(platform::PictureButton* button, SharedPicture& picture)
{
    if (picture.loaded.isNull())
        picture.loaded = m_pictures.picture(picture.systemPath);
    button->setPicture(picture.systemPath, picture.loaded);
}

// The column only grows: with five items, a total of three adds and removes none.
void ItemColumn::setItemCount(int total)
{
    while (count() < total)
        addItem();
    place();
}

// bottom() is the last pixel inside, hence the + 1. With an area top of 100 and height of 400, a
// last picture whose bottom() is 539 gives 440, so the content is 444 high and scrolls. The bar's
// width is then taken off, or it would cover the content's right edge.
void ItemColumn::place()
{
    const int last = pictureRect(count() - 1).bottom() + 1 - m_look.area.top();
    const int height = qMax(m_look.area.height(), last + 4);
    const bool scrolls = height > m_look.area.height();
    const int bar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    m_content->resize(m_look.area.width() - bar, height);
}

void ItemColumn::setCaption(int index, const QString& text)
{
    label(index)->setText(text);
}

QString ItemColumn::labelTag(int index) const
{
    return m_items[size_t(index)].labelTag ? QStringLiteral("1") : QString();
}

QString ItemColumn::pictureTag(int index) const
{
    return m_items[size_t(index)].pictureTag ? QStringLiteral("1") : QString();
}

void ItemColumn::setTextColour(QLabel* l, const QColor& colour)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
}

// Goes by pictureTag, which highlighting sets and press and release leave alone. An upTo beyond
// the count is cut to it.
void ItemColumn::resetHighlighted(int upTo)
{
    for (int i = 0; i < qMin(upTo, count()); ++i) {
        Item& item = m_items[size_t(i)];
        if (!item.pictureTag)
            continue;
        showPicture(item.picture, m_normalPicture);
        setTextColour(item.label, m_look.normalText);
        item.labelTag = false;
        item.pictureTag = false;
    }
}

void ItemColumn::press(int index)
{
    const Item& item = m_items[size_t(index)];
    setTextColour(item.label, m_look.pressedText);
    showPicture(item.picture, m_pressedPicture);
}

void ItemColumn::release(int index)
{
    const Item& item = m_items[size_t(index)];
    setTextColour(item.label, m_look.releasedText);
    showPicture(item.picture, m_normalPicture);
}

int ItemColumn::indexOf(QObject* control) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (control == m_items[i].picture || control == m_items[i].label)
            return int(i);
    }
    return -1;
}

bool ItemColumn::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (watched == m_content) {
        if (type == QEvent::MouseMove)
            Q_EMIT backgroundMoved();
        // The base class must see these events too: it updates the scroll bars when the content is
        // resized.
        return QScrollArea::eventFilter(watched, event);
    }
    // Items are looked up for the mouse only: a long list gets many other
    // events while it is laid out and shown.
    const bool mouse = type == QEvent::MouseMove || type == QEvent::MouseButtonPress
                       || type == QEvent::MouseButtonRelease;
    const int i = mouse ? indexOf(watched) : -1;
    if (i < 0)
        return QScrollArea::eventFilter(watched, event);
    Item& item = m_items[size_t(i)];
    const bool onLabel = watched == item.label;
    switch (type) {
    case QEvent::MouseMove:
        if (onLabel) {
            // The tag limits recolouring to the first move, while labelMoved goes out at every
            // one. Without a highlightText neither tag is set.
            if (m_look.highlightText && !item.labelTag) {
                setTextColour(item.label, *m_look.highlightText);
                item.labelTag = true;
                item.pictureTag = true;
            }
            Q_EMIT labelMoved(i);
        } else {
            Q_EMIT pictureMoved(i);
        }
        // Seen here; the window's background never hears of it.
        return true;
    case QEvent::MouseButtonPress:
        press(i);
        return true;
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        // The normal picture returns wherever the button is let go; a click also needs the left
        // button and a release inside the control. The signal comes last, so item is not used
        // after a slot may have made m_items grow.
        release(i);
        if (me->button() == Qt::LeftButton
            && static_cast<QWidget*>(watched)->rect().contains(me->position().toPoint()))
            Q_EMIT itemClicked(i);
        return true;
    }
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace media
