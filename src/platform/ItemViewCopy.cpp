#include "platform/ItemViewCopy.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QKeySequence>

namespace platform {

namespace {

// Owned by the view it watches.
class CopyKeysFilter final : public QObject {
public:
    explicit CopyKeysFilter(QAbstractItemView& view) : QObject(&view) { view.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            // Ignored, as the view leaves the copy keys once it has copied:
            // the window has them next, as it had before.
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void copyNothing(QAbstractItemView& view)
{
    new CopyKeysFilter(view);
}

}  // namespace platform
