/*
 * Gives the entry windows one Enter action that works wherever the focus is. Keys that reach the
 * window itself come through keyPressEvent, and keys headed for a control come through eventFilter
 * once a subclass has handed that control to previewKeysOf. Both routes end in the subclass's
 * enterPressed, while other keys take their normal path.
 */
#include "onmachine/MockEntryWindow.h"

#include "platform/SkinPictures.h"
#include "platform/Twips.h"
#include "platform/WindowNavigator.h"

#include <QKeyEvent>

namespace onmachine {

QFont songTi(double points, bool bold)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

MockEntryWindow::MockEntryWindow(MockTestDeps deps, const QString& name, QSize twipsSize, const QString& background,
                                 QWidget* parent)
    : platform::PictureWindow(deps.pictures, name, QStringLiteral("Kavrin模拟软件"),
                              {platform::twipsToPixels(twipsSize.width()), platform::twipsToPixels(twipsSize.height())},
                              background, parent),
      m_deps(deps)
{
    setFont(songTi(9, false));
}

platform::PictureButton* MockEntryWindow::addButton(const char* name, QRect twips)
{
    return addPictureButtonInTwips(QString::fromLatin1(name), twips);
}

void MockEntryWindow::unloadSelf()
{
    m_deps.windows.unload(objectName());
}

void MockEntryWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        enterPressed();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MockEntryWindow::previewKeysOf(QWidget* control)
{
    control->installEventFilter(this);
}

bool MockEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enterPressed();
            // Returning true consumes the key. Otherwise the control would handle Enter too, and
            // one that ignores it would pass it up to keyPressEvent, running enterPressed a second
            // time.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace onmachine
