/*
 * Positions widgets on the primary screen, either centring a window or stretching a cover over the
 * screen with a message label in its middle.
 */
#include "platform/ScreenPlacement.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace platform {

void centreOnScreen(QWidget& window, ScreenArea area)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame includes the title bar, and move() also places the frame, so the window is centred
    // with its decoration.
    QRect frame = window.frameGeometry();
    frame.moveCenter(area == ScreenArea::Whole ? screen->geometry().center()
                                               : screen->availableGeometry().center());
    window.move(frame.topLeft());
}

QColor coverWholeScreen(QWidget& cover, QLabel& message)
{
    QPalette pal = cover.palette();
    // The text colour becomes the background, and the caller gets it back.
    const QColor ground = pal.color(QPalette::WindowText);
    pal.setColor(QPalette::Window, ground);
    cover.setPalette(pal);
    cover.setAutoFillBackground(true);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    cover.setGeometry(area);
    cover.setWindowState(Qt::WindowMaximized);

    QPalette labelPal = message.palette();
    labelPal.setColor(QPalette::Window, ground);
    message.setPalette(labelPal);
    message.setAutoFillBackground(true);
    message.setAlignment(Qt::AlignCenter);
    const QSize size(737, 49);
    // Offsets count from the cover's corner, which suits a label that is its child: 1024 by 768
    // gives 143, 359.
    message.setGeometry((area.width() - size.width()) / 2, (area.height() - size.height()) / 2, size.width(),
                        size.height());
    return ground;
}

}  // namespace platform
