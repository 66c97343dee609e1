#pragma once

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

}  // namespace platform
