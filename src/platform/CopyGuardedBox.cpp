#include "platform/CopyGuardedBox.h"

#include "platform/Clipboard.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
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

CtrlCGuard::CtrlCGuard(QWidget* widget, Keys keys) : QObject(widget), m_keys(keys)
{
    widget->installEventFilter(this);
}

bool CtrlCGuard::eventFilter(QObject* watched, QEvent* event)
{
    const bool down = event->type() == QEvent::KeyPress;
    if (!down && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrlC =
        key->key() == Qt::Key_C && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    const bool typed = down && key->text() == QString(QChar(3));
    if (down ? (m_keys == KeyDownAndUp ? ctrlC : typed) : ctrlC) {
        if (down) {
            // The widget has the key first; what it copied is emptied after.
            watched->removeEventFilter(this);
            QCoreApplication::sendEvent(watched, event);
            watched->installEventFilter(this);
        }
        emptyClipboard(QClipboard::Clipboard);
        emptyClipboard(QClipboard::Selection);
        return down;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
