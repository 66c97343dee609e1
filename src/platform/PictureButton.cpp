#include "platform/PictureButton.h"

#include "platform/SkinPictures.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

PictureButton::PictureButton(SkinPictures& pictures, QWidget* parent) : QWidget(parent), m_pictures(pictures)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void PictureButton::setPictures(const QString& normal, const QString& pressed)
{
    m_normal = normal;
    m_pressed = pressed;
}

void PictureButton::setHoverPicture(const QString& hover)
{
    m_hover = hover;
    // Moves without a mouse button reach only a tracking widget.
    setMouseTracking(!hover.isEmpty());
}

void PictureButton::restoreNormalPicture()
{
    if (!m_normal.isEmpty() && m_current != m_normal)
        setPicture(m_normal);
}

void PictureButton::setPicture(const QString& systemPath)
{
    setPicture(systemPath, m_pictures.picture(systemPath));
}

void PictureButton::setPicture(const QString& systemPath, const QPixmap& loaded)
{
    m_pixmap = loaded;
    m_current = systemPath;
    if (!m_fixedSize)
        resize(m_pixmap.size());
    update();
}

void PictureButton::clearPicture()
{
    m_pixmap = {};
    m_current.clear();
    update();
}

void PictureButton::setFixedPictureSize(QSize size)
{
    m_fixedSize = true;
    resize(size);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pixmap);
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (!m_pressed.isEmpty())
        setPicture(m_pressed);
    Q_EMIT mousePressed(event->button());
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!m_normal.isEmpty() && !m_pressed.isEmpty())
        setPicture(m_normal);
    // The release handler may hide or disable the button; the click still follows.
    const bool inside = rect().contains(event->position().toPoint());
    Q_EMIT mouseReleased(event->button());
    if (event->button() == Qt::LeftButton && inside)
        Q_EMIT clicked();
}

void PictureButton::mouseMoveEvent(QMouseEvent* event)
{
    // Without a hover picture the move goes on to the form, as it always did.
    if (m_hover.isEmpty()) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
    // While a mouse button is held the pressed picture stays.
    if (event->buttons() == Qt::NoButton && m_current != m_hover)
        setPicture(m_hover);
    Q_EMIT mouseMoved();
}

}  // namespace platform
