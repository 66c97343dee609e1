/*
 * Checks that a single plain wheel notch turns into a page key and that the other listed inputs
 * give none. The first test feeds wheelKeyFor() a table of deltas, modifiers and buttons. The
 * second installs the hook on a shown form, sends wheel events to its native window and watches a
 * focused scroll bar, while an event filter counts what still reaches the form.
 */
#include "platform/WheelWindowProc.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using platform::WheelKey;

TEST(WheelWindowProcTest, NotchTable)
{
    struct Case {
        const char* name;
        QPoint delta;
        Qt::KeyboardModifiers modifiers;
        Qt::MouseButtons buttons;
        WheelKey key;
    };
    const Case cases[] = {
        {"one notch up", {0, 120}, Qt::NoModifier, Qt::NoButton, WheelKey::PageUp},
        {"one notch down", {0, -120}, Qt::NoModifier, Qt::NoButton, WheelKey::PageDown},
        {"two notches at once", {0, 240}, Qt::NoModifier, Qt::NoButton, WheelKey::None},
        {"two notches down", {0, -240}, Qt::NoModifier, Qt::NoButton, WheelKey::None},
        {"part of a notch", {0, 60}, Qt::NoModifier, Qt::NoButton, WheelKey::None},
        {"Ctrl held", {0, 120}, Qt::ControlModifier, Qt::NoButton, WheelKey::None},
        {"Shift held", {0, -120}, Qt::ShiftModifier, Qt::NoButton, WheelKey::None},
        {"left button held", {0, 120}, Qt::NoModifier, Qt::LeftButton, WheelKey::None},
        {"middle button held", {0, -120}, Qt::NoModifier, Qt::MiddleButton, WheelKey::None},
        {"sideways wheel", {120, 0}, Qt::NoModifier, Qt::NoButton, WheelKey::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::wheelKeyFor(c.delta, c.modifiers, c.buttons), c.key);
    }
}

// Counts the wheel events that reach the form after the hook.
class WheelCounter : public QObject {
public:
    int wheels = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Wheel)
            ++wheels;
        return false;
    }
};

void sendWheel(QWidget& form, int dy, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The point lies off the bar, which starts at x 180, so the wheel event alone cannot scroll
    // it.
    const QPointF pos(5, 5);
    QWheelEvent wheel(pos, form.mapToGlobal(pos), QPoint(), QPoint(0, dy), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
    // Sent to the QWindow, not to the widget. The form must have been shown, as windowHandle() is
    // null before that.
    QCoreApplication::sendEvent(form.windowHandle(), &wheel);
}

TEST(WheelWindowProcTest, OneNotchPagesTheFocusedScrollBarAndEventPassesOn)
{
    QWidget form;
    form.resize(200, 200);
    auto* bar = new QScrollBar(Qt::Vertical, &form);
    bar->setGeometry(180, 0, 20, 200);
    bar->setRange(0, 100);
    bar->setPageStep(10);
    bar->setValue(50);
    form.show();
    // focusWidget() follows setFocus() only in the active window.
    QApplication::setActiveWindow(&form);
    bar->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), bar);

    WheelCounter counter;
    form.installEventFilter(&counter);
    platform::WheelWindowProc hook;
    hook.install(&form);

    sendWheel(form, -120);
    // One page step of 10 from 50 gives 60. The Ctrl notch further down moves nothing but is still
    // counted.
    EXPECT_EQ(bar->value(), 60);
    sendWheel(form, 120);
    EXPECT_EQ(bar->value(), 50);
    sendWheel(form, 120, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 50);
    EXPECT_EQ(counter.wheels, 3);

    hook.remove();
    EXPECT_FALSE(hook.isInstalled());
    sendWheel(form, -120);
    EXPECT_EQ(bar->value(), 50);
    EXPECT_EQ(counter.wheels, 4);
}

}  // namespace
