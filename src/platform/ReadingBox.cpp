/*
 * Resets a text box's cursor and scroll bars, also after filling its document from rich text.
 */
#include "platform/ReadingBox.h"

#include "platform/RichText.h"

#include <QScrollBar>
#include <QTextEdit>

namespace platform {

void showFromStart(QTextEdit* box)
{
    // The cursor goes first, because moving it can scroll the box.
    box->moveCursor(QTextCursor::Start);
    box->verticalScrollBar()->setValue(0);
    box->horizontalScrollBar()->setValue(0);
}

void showRichText(QTextEdit* box, const QString& rtf)
{
    readRtf(rtf, *box->document());
    showFromStart(box);
}

}  // namespace platform
