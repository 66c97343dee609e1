/*
 * Lets the user drag a window by its background or by chosen child widgets. The event filter sits
 * on the form and the handles; a fitting press goes to startMove, which asks the window system to
 * do the move and otherwise switches to manual mode. Only in that mode do later mouse moves and
 * the release matter here.
 */
#include "platform/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace platform {

bool dragStarts(DragVariant variant, Qt::MouseButton button, QPoint pos, int innerHeight)
{
    const bool background = button == Qt::LeftButton;
    // Multiplying avoids the rounding of a division: at height 95, y 9 counts (90 < 95) and y 10
    // does not.
    const bool topTenth = button != Qt::NoButton && pos.y() >= 0 && pos.y() * 10 < innerHeight;
    switch (variant) {
    case DragVariant::Background: return background;
    case DragVariant::TopTenth: return topTenth;
    case DragVariant::Both: return background || topTenth;
    }
    return false;
}

WindowDrag::WindowDrag(QWidget* form, DragVariant variant) : QObject(form), m_form(form), m_variant(variant)
{
    form->installEventFilter(this);
}

void WindowDrag::addHandle(QWidget* child)
{
    m_handles.push_back(child);
    child->installEventFilter(this);
    // The list holds plain pointers, so a destroyed handle must leave it.
    connect(child, &QObject::destroyed, this, [this](QObject* gone) { m_handles.removeAll(gone); });
}

bool WindowDrag::startMove(QMouseEvent* event)
{
    QWindow* window = m_form->window()->windowHandle();
    if (window && window->startSystemMove())
        return true;
    m_manual = true;
    // The offset from the window's corner stays fixed while dragging: grabbed at 130 with the
    // window at 100, a mouse at 150 puts it at 120.
    m_grabOffset = event->globalPosition().toPoint() - m_form->window()->pos();
    return true;
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event)
{
    const bool handle = m_handles.contains(watched);
    if (!m_form || (watched != m_form && !handle))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        // A handle skips the variant and height tests.
        if (handle)
            return me->button() != Qt::NoButton && startMove(me);
        const QPoint pos = me->position().toPoint();
        // Presses that a control ignored reach the form too; only the bare
        // background moves the window.
        if (m_form->childAt(pos) || !dragStarts(m_variant, me->button(), pos, m_form->height()))
            return false;
        return startMove(me);
    }
    case QEvent::MouseMove:
        if (m_manual) {
            auto* me = static_cast<QMouseEvent*>(event);
            m_form->window()->move(me->globalPosition().toPoint() - m_grabOffset);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (m_manual) {
            m_manual = false;
            return true;
        }
        return false;
    default: return false;
    }
}

}  // namespace platform
