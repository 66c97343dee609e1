#pragma once

#include <QObject>
#include <QTextEdit>

namespace platform {

// A rich-text box whose text does not leave the program. Every way out takes
// the text from one place, createMimeDataFromSelection: Ctrl+C and
// Ctrl+Insert, a drag, and the X11 selection a mouse or keyboard selection
// is offered on. Here it hands out nothing, so a copy or a selection leaves
// the clipboard or the selection empty for every program, and a drag
// carries nothing. The box shows no context menu.
class CopyGuardedBox : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// Empties the clipboard and the X11 selection on Ctrl+C (Ctrl alone) in the
// widget it watches, after the widget has had the key: on the key going down
// and coming up (KeyDownAndUp), or on the typed Ctrl+C character and the key
// coming up (TypedAndKeyUp). So the clipboard ends empty whichever key the
// candidate lets go of first. Owned by the widget.
class CtrlCGuard final : public QObject {
public:
    enum Keys { KeyDownAndUp, TypedAndKeyUp };

    CtrlCGuard(QWidget* widget, Keys keys);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Keys m_keys;
};

}  // namespace platform
