#include "platform/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

void centreOnScreen(QWidget& window, ScreenArea area)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(area == ScreenArea::Whole ? screen->geometry().center()
                                               : screen->availableGeometry().center());
    window.move(frame.topLeft());
}

}  // namespace platform
