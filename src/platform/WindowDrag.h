#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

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

// Moves a borderless window by its background. The window manager moves it
// when it can; without one (a bare X server) the window follows the mouse
// until the button is released.
class WindowDrag final : public QObject {
public:
    WindowDrag(QWidget* form, DragVariant variant);
    bool isMovingByHand() const { return m_manual; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_form;
    DragVariant m_variant;
    bool m_manual = false;
    QPoint m_grabOffset;
};

}  // namespace platform
