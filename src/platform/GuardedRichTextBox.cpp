/*
 * Lets the base class finish handling each mouse or key release, then drops any selection that is
 * left while the caret keeps its position.
 */
#include "platform/GuardedRichTextBox.h"

#include <QTextCursor>

namespace platform {

void GuardedRichTextBox::mouseReleaseEvent(QMouseEvent* event)
{
    CopyGuardedBox::mouseReleaseEvent(event);
    collapseSelection();
}

void GuardedRichTextBox::keyReleaseEvent(QKeyEvent* event)
{
    CopyGuardedBox::keyReleaseEvent(event);
    collapseSelection();
}

void GuardedRichTextBox::collapseSelection()
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.clearSelection();
    // textCursor() returned a copy, so the cleared cursor must be set back to take effect.
    setTextCursor(cursor);
}

}  // namespace platform
