/*
 * Shows a frameless window of fixed size with one picture stretched over it, and creates the
 * picture buttons on it. Window and buttons hold the same SkinPictures by reference, so it must
 * outlive them.
 */
#include "platform/PictureWindow.h"

#include "platform/HandCursor.h"
#include "platform/PictureButton.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace platform {

PictureWindow::PictureWindow(SkinPictures& pictures, const QString& name, const QString& caption, QSize size,
                             const QString& background, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_pictures(pictures),
      m_background(pictures.picture(background))
{
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(size);
    // Lets moves over the background arrive while no mouse button is held.
    setMouseTracking(true);
}

PictureButton* PictureWindow::addPictureButton(const QString& name, QRect rect)
{
    auto* button = new PictureButton(m_pictures, this);
    button->setObjectName(name);
    button->setGeometry(rect);
    // Must come before pictures are set: from then on they no longer resize the button to their
    // own size.
    button->setFixedPictureSize(rect.size());
    button->setCursor(handCursor());
    return button;
}

PictureButton* PictureWindow::addPictureButtonInTwips(const QString& name, QRect twips)
{
    return addPictureButton(name, twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
}

void PictureWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_background);
}

void PictureWindow::showEvent(QShowEvent* event)
{
    if (!m_centred) {
        // Set on the first show, so a window hidden and shown again is not moved back to the
        // centre.
        m_centred = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->geometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

}  // namespace platform
