#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;
class QWindow;

namespace platform {

enum class WheelKey { None, PageUp, PageDown };

// One notch away from the user with nothing held is Page Up, one notch
// towards the user Page Down; several notches, a held Shift or Ctrl or a held
// mouse button give nothing.
WheelKey wheelKeyFor(QPoint angleDelta, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

// The wheel hook of a form: while installed, every wheel event of the form's
// window is looked at, the key above goes to the focused control, and the event
// then passes on unchanged. One hook serves one form at a time.
class WheelWindowProc final : public QObject {
public:
    using QObject::QObject;
    void install(QWidget* form);
    void remove();
    bool isInstalled() const { return !m_window.isNull(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> m_window;
};

}  // namespace platform
