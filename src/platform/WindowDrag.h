#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QMouseEvent;
class QWidget;

namespace platform {

// Where a press starts moving a borderless window.
enum class DragVariant {
    Background,  // left button anywhere on the background
    TopTenth,    // any button within the top tenth of the inner height
    Both,
};

// Whether a press on the window's background at `pos` starts a drag.
bool dragStarts(DragVariant variant, Qt::MouseButton button, QPoint pos, int innerHeight);

// Moves a borderless window by its background, and by any button anywhere on
// the children made handles (a caption label). The window manager moves it
// when it can; without one (a bare X server) the window follows the mouse
// until the button is released.
class WindowDrag final : public QObject {
public:
    WindowDrag(QWidget* form, DragVariant variant);
    void addHandle(QWidget* child);
    bool isMovingByHand() const { return m_manual; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool startMove(QMouseEvent* event);

    QPointer<QWidget> m_form;
    QList<QObject*> m_handles;
    DragVariant m_variant;
    bool m_manual = false;
    QPoint m_grabOffset;
};

}  // namespace platform
