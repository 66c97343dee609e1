#include "onmachine/MockEntryWindow.h"

#include "platform/WindowNavigator.h"
#include "platform/HandCursor.h"
#include "platform/PictureButton.h"
#include "platform/SkinPictures.h"
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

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
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_deps(deps), m_background(deps.pictures.picture(background))
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Kavrin模拟软件"));
    setFixedSize(platform::twipsToPixels(twipsSize.width()), platform::twipsToPixels(twipsSize.height()));
    setFont(songTi(9, false));
    setMouseTracking(true);
}

platform::PictureButton* MockEntryWindow::addButton(const char* name, QRect twips)
{
    auto* button = new platform::PictureButton(m_deps.pictures, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(platform::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    button->setFixedPictureSize(button->size());
    button->setCursor(platform::handCursor());
    return button;
}

void MockEntryWindow::unloadSelf()
{
    m_deps.windows.unload(objectName());
}

void MockEntryWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_background);
}

void MockEntryWindow::showEvent(QShowEvent* event)
{
    if (!m_centred) {
        m_centred = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->geometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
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
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace onmachine
