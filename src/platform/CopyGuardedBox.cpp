#include "platform/CopyGuardedBox.h"

#include <QContextMenuEvent>
#include <QMimeData>

namespace platform {

QMimeData* CopyGuardedBox::createMimeDataFromSelection() const
{
    // Empty, not null: the clipboard and the selection are taken with no
    // content; a null one would leave them without owner, and a clipboard
    // manager would put back the text it kept (see emptyClipboard).
    return new QMimeData;
}

void CopyGuardedBox::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

}  // namespace platform
