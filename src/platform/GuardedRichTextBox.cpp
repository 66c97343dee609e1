#include "platform/GuardedRichTextBox.h"

#include "platform/Clipboard.h"

#include <QGuiApplication>
#include <QTextCursor>

namespace platform {

void GuardedRichTextBox::mouseReleaseEvent(QMouseEvent* event)
{
    QTextEdit::mouseReleaseEvent(event);
    collapseSelection();
}

void GuardedRichTextBox::keyReleaseEvent(QKeyEvent* event)
{
    QTextEdit::keyReleaseEvent(event);
    collapseSelection();
}

void GuardedRichTextBox::collapseSelection()
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.clearSelection();
    setTextCursor(cursor);
    // X11 hands a selection to other programs as it is made (middle-click
    // paste); take it back so that the guard holds there too.
    if (QGuiApplication::clipboard()->ownsSelection())
        emptyClipboard(QClipboard::Selection);
}

}  // namespace platform
