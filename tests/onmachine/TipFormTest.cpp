/*
 * Drives the countdown bar through practice and mock tests with a fake clock, scripted dialog
 * answers and a log of the windows shown, hidden and unloaded. Most tests advance the clock and
 * call tick() themselves instead of waiting for the timer. What follows a time-out or a hand-in is
 * put off until control is back in the event loop, so fx.flush() comes before the checks on it.
 * The windows are held in QPointers, which turn null once they are deleted.
 */
#include "PracticeWindowFixture.h"

#include <QTimer>
#include <gtest/gtest.h>

using platform::MsgAnswer;

TEST(TipForm, CountdownTextsAndCandidateLine)
{
    PracticeFixture fx;
    // A value left from earlier must not survive: starting the practice sets the full 5400
    // seconds, which is 90 minutes.
    fx.module->RemainSeconds = 12;
    fx.practice();
    auto* bar = fx.bar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(fx.module->RemainSeconds, 5400);
    // Practice shows twelve zeros in place of the ticket number that a mock test shows.
    EXPECT_EQ(fx.label(bar, "TestID")->text(), QStringLiteral("000000000000 姓名：Lintra"));
    EXPECT_EQ(bar->timer()->interval(), 1000);
    EXPECT_TRUE(bar->timer()->isActive());
    fx.clock.advanceSeconds(1);
    bar->tick();
    EXPECT_EQ(fx.label(bar, "Time")->text(), QStringLiteral("89:59"));
    // Together with the second above, 4855 seconds have passed and 545 are left, which is 9
    // minutes and 5 seconds. One tick is enough, as the time comes from the clock and not from the
    // number of ticks.
    fx.clock.advanceSeconds(5400 - 1 - 545);
    bar->tick();
    EXPECT_EQ(fx.label(bar, "Time")->text(), QStringLiteral("09:05"));
    EXPECT_EQ(fx.module->RemainSeconds, 545);
}

TEST(TipForm, NoAfterAMockTestReturnsInThePracticeState)
{
    PracticeFixture fx;
    fx.module->ExamMode = 1;
    QPointer<QWidget> bar = fx.windows.load(QStringLiteral("TipForm"));
    fx.clock.advanceSeconds(5400);
    // Answers the question whether the score is wanted.
    fx.dialogs.answers = {MsgAnswer::No};
    static_cast<onmachine::TipForm*>(bar.data())->tick();
    fx.flush();
    EXPECT_TRUE(bar.isNull());
    EXPECT_TRUE(fx.windows.log.contains(QStringLiteral("unload TestOperSubjectForm")));
    EXPECT_TRUE(fx.windows.log.contains(QStringLiteral("show FunctionForm")));
    // The mock test's mode 1 must not outlast it, or the next start from the menu would still
    // count as a mock test.
    EXPECT_EQ(fx.module->ExamMode, 0);
}

TEST(TipForm, HiddenStatePicturesAndAHeldButton)
{
    PracticeFixture fx;
    fx.writePictures({QStringLiteral("res\\TipA2.bmp"), QStringLiteral("res\\TipA3.bmp"),
                      QStringLiteral("res\\TipB2.bmp"), QStringLiteral("res\\TipB3.bmp")});
    auto* w = fx.practice();
    w->show();
    auto* bar = fx.bar();
    QLabel* show = fx.label(bar, "ShowPicture");
    // The close is refused, and the button changes to the picture for a hidden window.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(fx.pictureOf(show), QStringLiteral("res\\TipB2.bmp"));
    QTest::mousePress(show, Qt::LeftButton);
    EXPECT_EQ(fx.pictureOf(show), QStringLiteral("res\\TipB3.bmp"));
    // Moving the mouse with the button held must not bring back the unpressed picture.
    QTest::mouseMove(show, QPoint(4, 4));
    EXPECT_EQ(fx.pictureOf(show), QStringLiteral("res\\TipB3.bmp"));
    QTest::mouseRelease(show, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(fx.pictureOf(show), QStringLiteral("res\\TipA2.bmp"));
}

TEST(TipForm, TimeOutWithoutGradingReturnsToTheMainMenu)
{
    PracticeFixture fx;
    fx.module->ExamMode = 0;
    QPointer<QWidget> w = fx.practice();
    QPointer<onmachine::TipForm> bar = fx.bar();
    fx.clock.advanceSeconds(5400);
    fx.dialogs.answers = {MsgAnswer::No};
    bar->tick();
    // The score question opens once the tick has returned.
    EXPECT_TRUE(fx.dialogs.messages.empty());
    fx.flush();
    // The clock jumped from 5400 to 0 in one step, so the five-minute warning is passed over and
    // the score question is the only box.
    ASSERT_EQ(fx.dialogs.messages.size(), 1u);
    EXPECT_EQ(fx.dialogs.messages[0].text, QStringLiteral("是否想知道您的成绩（真实考试没有这一项）"));
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(bar.isNull());
    EXPECT_TRUE(fx.windows.log.contains(QStringLiteral("show FunctionForm")));
    EXPECT_FALSE(fx.windows.log.contains(QStringLiteral("show OperScoreForm")));
    EXPECT_EQ(fx.module->ExamMode, 0);
    EXPECT_EQ(fx.module->ForceClose, 0);
    EXPECT_EQ(fx.module->RemainSeconds, 0);
}

TEST(TipForm, HandInWithGradingShowsCoverThenResultAndClosesTheSet)
{
    PracticeFixture fx;
    QPointer<QWidget> w = fx.practice();
    QPointer<onmachine::TipForm> bar = fx.bar();
    // Cancelling the hand-in leaves the window open and the countdown running.
    fx.dialogs.answers = {MsgAnswer::Cancel};
    fx.click(bar, "ClosePicture");
    EXPECT_FALSE(w.isNull());
    EXPECT_TRUE(bar->timer()->isActive());

    // The first answer confirms the hand-in, the second asks for the score.
    fx.dialogs.answers = {MsgAnswer::Ok, MsgAnswer::Yes};
    fx.click(bar, "ClosePicture");
    fx.flush();
    const qsizetype cover = fx.windows.log.indexOf(QStringLiteral("show ScreenForm"));
    const qsizetype result = fx.windows.log.indexOf(QStringLiteral("show OperScoreForm"));
    // indexOf gives -1 for a missing entry, so this check also makes the next one prove that the
    // result was shown at all.
    ASSERT_GE(cover, 0);
    EXPECT_GT(result, cover);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(bar.isNull());
    EXPECT_EQ(fx.module->ForceClose, 0);
    EXPECT_EQ(fx.module->RemainSeconds, 0);
    // With grading, the result form takes the place of the main menu.
    EXPECT_FALSE(fx.windows.log.contains(QStringLiteral("show FunctionForm")));
}

TEST(TipForm, MockTestLineAndWindow)
{
    PracticeFixture fx;
    fx.module->ExamMode = 1;
    // Built directly and not through the window loader, so the test has to delete it itself.
    auto* bar = new onmachine::TipForm(*fx.module, fx.windows, fx.clock);
    EXPECT_EQ(fx.label(bar, "TestID")->text(), QStringLiteral("3601021700012347 姓名：Lintra"));
    fx.click(bar, "ShowPicture");
    // In a mock test the button acts on that test's own window, which is addressed by name.
    EXPECT_TRUE(fx.windows.log.contains(QStringLiteral("hide TestOperSubjectForm")));
    delete bar;
}

// The warning box opens after its tick has returned, so the one-second timer
// goes on under it: the time on the bar moves while the box is open, and a
// time-out that falls due under it asks its question once, as the box closes.
TEST(TipForm, CountdownRunsOnUnderTheWarningBox)
{
    const QString warning = QStringLiteral("系统还剩余5分钟,请考生注意存盘以免影响考试成绩！");
    PracticeFixture fx;
    QPointer<QWidget> w = fx.practice();
    QPointer<onmachine::TipForm> bar = fx.bar();
    QLabel* time = fx.label(bar, "Time");
    // The clock is the test's; the timer only has to fire.
    bar->timer()->setInterval(5);
    QStringList shownUnderTheBox;
    fx.dialogs.whileOpen = [&](const platform::MessageRequest& box) {
        // The score question opens through the same hook and must pass without moving the clock.
        if (box.text != warning)
            return;
        for (int i = 0; i < 3; ++i) {
            const QString before = time->text();
            fx.clock.advanceSeconds(1);
            EXPECT_TRUE(QTest::qWaitFor([&] { return time->text() != before; }, 2000));
            shownUnderTheBox << time->text();
        }
        // At this point 297 seconds are left, so 400 more overshoot the end, and the bar must stop
        // at 00:00 instead of going below it.
        fx.clock.advanceSeconds(400);
        EXPECT_TRUE(QTest::qWaitFor([&] { return time->text() == QStringLiteral("00:00"); }, 2000));
        // Leaves room for several more ticks at zero, each of which could wrongly ask the score
        // question again.
        QTest::qWait(50);
        shownUnderTheBox << time->text();
    };
    fx.dialogs.answers = {MsgAnswer::Ok, MsgAnswer::No};
    // Leaves exactly 300 seconds, the point at which the warning is due, so the three steps under
    // the box show 04:59 to 04:57.
    fx.clock.advanceSeconds(5400 - 300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.isNull(); }, 5000));
    fx.flush();

    EXPECT_EQ(shownUnderTheBox, QStringList({QStringLiteral("04:59"), QStringLiteral("04:58"),
                                             QStringLiteral("04:57"), QStringLiteral("00:00")}));
    ASSERT_EQ(fx.dialogs.messages.size(), 2u);
    EXPECT_EQ(fx.dialogs.messages[0].text, warning);
    EXPECT_EQ(fx.dialogs.messages[1].text, QStringLiteral("是否想知道您的成绩（真实考试没有这一项）"));
    EXPECT_TRUE(bar.isNull());
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(fx.windows.log.contains(QStringLiteral("show FunctionForm")));
}
