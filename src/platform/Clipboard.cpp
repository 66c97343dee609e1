/*
 * Empties one clipboard mode by giving it a QMimeData without content, provided the platform
 * supports that mode.
 */
#include "platform/Clipboard.h"

#include <QGuiApplication>
#include <QMimeData>

namespace platform {

void emptyClipboard(QClipboard::Mode mode)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const bool supported = mode == QClipboard::Clipboard
                           || (mode == QClipboard::Selection && clipboard->supportsSelection())
                           || (mode == QClipboard::FindBuffer && clipboard->supportsFindBuffer());
    // The clipboard takes ownership of the new object, so it is created only when it will be
    // handed over.
    if (supported)
        clipboard->setMimeData(new QMimeData, mode);
}

}  // namespace platform
