#include "platform/AfterFirstPaint.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Counts its paints, so that a test sees what the action found.
class PaintedWindow : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

}  // namespace

TEST(AfterFirstPaintTest, RunsOnceAfterTheFirstPaintAndNeverBefore)
{
    PaintedWindow window;
    window.resize(200, 100);
    int runs = 0;
    int paintsWhenRun = -1;
    platform::runAfterFirstPaint(window, [&] {
        ++runs;
        paintsWhenRun = window.paints;
    });
    // Not shown, not painted: nothing runs.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 5000));
    EXPECT_EQ(runs, 1);
    EXPECT_GE(paintsWhenRun, 1);
    // Later paints do not run it again.
    window.repaint();
    window.update();
    QTest::qWait(20);
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstPaintTest, QueuedBehindThePaintAndDroppedWhenTheWidgetGoesFirst)
{
    int runs = 0;
    {
        PaintedWindow window;
        window.resize(200, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        platform::runAfterFirstPaint(window, [&] { ++runs; });
        const int before = window.paints;
        window.repaint();
        ASSERT_GT(window.paints, before);
        // The paint has returned; the action waits for the event loop.
        EXPECT_EQ(runs, 0);
    }
    QTest::qWait(20);
    EXPECT_EQ(runs, 0);
}
