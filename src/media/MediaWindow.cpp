/*
 * Gives the media windows their common frame: a fixed size, a shaped outline, a painted
 * background, skin buttons and the way back to the menu. A derived window passes its size in twips
 * and then calls shapeAndSetBackground() and addWindowButtons(). From there the events do the
 * work: painting draws the stored pixmap, the first show centres the window, and moves over bare
 * background reach the backgroundMoved() hook.
 */
#include "media/MediaWindow.h"

#include "platform/HandCursor.h"
#include "platform/PictureButton.h"
#include "platform/ScreenPlacement.h"
#include "platform/ShapeForm.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "platform/WindowNavigator.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace media {

QFont mediaFont(const QString& family, double points)
{
    QFont f(family);
    f.setPointSizeF(points);
    return f;
}

MediaWindow::MediaWindow(MediaWindowDeps deps, const QString& name, const QString& caption, QSize twipsSize,
                         platform::DragVariant drag, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_deps(deps)
{
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(platform::twipsToPixels(twipsSize.width()), platform::twipsToPixels(twipsSize.height()));
    setFont(mediaFont(QStringLiteral("宋体"), 9));
    // Lets mouseMoveEvent() run with no mouse button held, which backgroundMoved() depends on.
    setMouseTracking(true);
    new platform::WindowDrag(this, drag);
}

void MediaWindow::shapeAndSetBackground(const QString& picture)
{
    quint8 key = 1;
    // The outline comes from this one picture, whichever background the caller names.
    platform::ShapeFormFromPicture(*this, m_deps.pictures.image(QStringLiteral("res\\img\\背景.bmp")), key);
    setBackground(picture);
}

void MediaWindow::setBackground(const QString& picture)
{
    m_background = m_deps.pictures.picture(picture);
    m_backgroundName = picture;
    update();
}

platform::PictureButton* MediaWindow::addButton(const QString& name, QRect twips, const QString& normal,
                                                const QString& pressed)
{
    auto* button = new platform::PictureButton(m_deps.pictures, this);
    button->setObjectName(name);
    button->setGeometry(platform::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    // Reads the size that setGeometry() has just set, so the two calls must keep this order.
    button->setFixedPictureSize(button->size());
    button->setPictures(normal, pressed);
    button->setPicture(normal);
    button->setCursor(platform::handCursor());
    return button;
}

void MediaWindow::addWindowButtons(const QString& minimiseName, QRect minimiseTwips, const QString& closeName,
                                   QRect closeTwips, const QString& closePressed, const QString& closeNormal)
{
    auto* minimise = addButton(minimiseName, minimiseTwips, QStringLiteral("res\\img\\OO2.bmp"),
                               QStringLiteral("res\\img\\OO1.bmp"));
    // The close pictures arrive pressed first, but addButton() takes the normal one first, hence
    // the swap.
    auto* close = addButton(closeName, closeTwips, closeNormal, closePressed);
    connect(minimise, &platform::PictureButton::clicked, this, &QWidget::showMinimized);
    connect(close, &platform::PictureButton::clicked, this, &MediaWindow::closeToMenu);
}

void MediaWindow::closeToMenu()
{
    // Taken before unload() so that the later show() does not read a member of a window that may
    // be gone by then.
    platform::WindowNavigator& windows = m_deps.windows;
    windows.unload(objectName());
    windows.show(QStringLiteral("FunctionForm"));
}

void MediaWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

void MediaWindow::showEvent(QShowEvent* event)
{
    // Only the first show centres, so a window that was dragged, minimised and restored keeps its
    // place.
    if (!m_centred) {
        m_centred = true;
        platform::centreOnScreen(*this, platform::ScreenArea::Whole);
    }
    QWidget::showEvent(event);
}

void MediaWindow::mouseMoveEvent(QMouseEvent* event)
{
    // A child that ignores a move passes it up to this window, so the point itself is checked for
    // a child.
    if (!childAt(event->position().toPoint()))
        backgroundMoved();
    QWidget::mouseMoveEvent(event);
}

}  // namespace media
