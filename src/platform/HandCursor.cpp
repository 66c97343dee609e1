/*
 * Paints the hand as one closed outline on a transparent pixmap, adds the knuckle lines over the
 * fill, and wraps the result in a cursor whose hot spot matches the drawn fingertip. The picture
 * is painted anew on each call.
 */
#include "platform/HandCursor.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

QPixmap handCursorPixmap()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);

    // Index finger pointing up from (6, 0), three folded fingers, thumb on the left.
    QPainterPath hand;
    // Runs clockwise from the left of the fingertip; the knuckles step down at y 9, 10 and 11, and
    // the drawing stays within the upper left 19 x 26 pixels or so.
    hand.moveTo(4.5, 2);
    hand.quadTo(4.5, 0.5, 6, 0.5);
    hand.quadTo(7.5, 0.5, 7.5, 2);
    hand.lineTo(7.5, 9);
    hand.lineTo(10.5, 9);
    hand.lineTo(10.5, 10);
    hand.lineTo(13.5, 10);
    hand.lineTo(13.5, 11);
    hand.lineTo(16.5, 11);
    hand.quadTo(18.5, 11.5, 18.5, 14);
    hand.lineTo(18.5, 19);
    hand.quadTo(18.5, 21, 17, 23);
    hand.lineTo(16.5, 25.5);
    hand.lineTo(6.5, 25.5);
    hand.lineTo(6, 23);
    hand.lineTo(1.5, 16);
    hand.quadTo(0.5, 14.5, 1.5, 13.5);
    hand.quadTo(2.5, 12.5, 4.5, 14);
    hand.closeSubpath();

    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    // The knuckle lines between the folded fingers.
    p.drawLine(QPointF(10.5, 10), QPointF(10.5, 15));
    p.drawLine(QPointF(13.5, 11), QPointF(13.5, 15));
    p.drawLine(QPointF(16.5, 11), QPointF(16.5, 15));
    p.end();
    return pixmap;
}

QCursor handCursor()
{
    // The hot spot is in pixmap coordinates, so moving the outline means changing it too.
    return QCursor(handCursorPixmap(), 6, 0);
}

}  // namespace platform
