#include "platform/AfterFirstPaint.h"

#include <QEvent>
#include <QWidget>

namespace platform {

namespace {

// Watches the widget's paint events; a child of the widget, so that it and
// its queued call go with it.
class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(QWidget& widget, std::function<void()> action)
        : QObject(&widget), m_widget(widget), m_action(std::move(action))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_widget && event->type() == QEvent::Paint) {
            m_widget.removeEventFilter(this);
            // Queued: the paint, and the flush of its picture, finish first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const std::function<void()> action = std::move(m_action);
                    deleteLater();
                    action();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& m_widget;
    std::function<void()> m_action;
};

}  // namespace

void runAfterFirstPaint(QWidget& widget, std::function<void()> action)
{
    new FirstPaintWatch(widget, std::move(action));
}

}  // namespace platform
