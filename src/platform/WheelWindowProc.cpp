/*
 * Turns single wheel notches over a form into Page Up and Page Down keystrokes for the widget that
 * has the focus. install() hooks the native window behind the form, the event filter passes its
 * wheel events through wheelKeyFor, and remove() unhooks it.
 */
#include "platform/WheelWindowProc.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace platform {

WheelKey wheelKeyFor(QPoint angleDelta, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    if (angleDelta.x() != 0 || buttons != Qt::NoButton
        || (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)))
        return WheelKey::None;
    if (angleDelta.y() == 120)
        return WheelKey::PageUp;
    if (angleDelta.y() == -120)
        return WheelKey::PageDown;
    return WheelKey::None;
}

void WheelWindowProc::install(QWidget* form)
{
    // Unhooks an earlier form first, so two windows are never filtered at once.
    remove();
    QWidget* top = form->window();
    // winId() forces the native window into being; until then windowHandle() may be null.
    top->winId();
    m_window = top->windowHandle();
    if (m_window)
        m_window->installEventFilter(this);
}

void WheelWindowProc::remove()
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window.clear();
}

bool WheelWindowProc::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || event->type() != QEvent::Wheel)
        return false;
    const auto* we = static_cast<QWheelEvent*>(event);
    const WheelKey key = wheelKeyFor(we->angleDelta(), we->modifiers(), we->buttons());
    if (key != WheelKey::None) {
        if (QWidget* focus = QApplication::focusWidget()) {
            const int code = key == WheelKey::PageUp ? Qt::Key_PageUp : Qt::Key_PageDown;
            QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
            // sendEvent delivers before it returns, so both events can live on the stack.
            QCoreApplication::sendEvent(focus, &press);
            QCoreApplication::sendEvent(focus, &release);
        }
    }
    return false;
}

}  // namespace platform
