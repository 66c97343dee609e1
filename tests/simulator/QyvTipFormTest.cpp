#include "simulator/QyvTipForm.h"
#include "QyvWindowFixture.h"
#include "simulator/QyvScreenForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

using platform::MsgAnswer;

namespace {

// A test of one kind running: the real bar and cover, stand-ins for the test
// windows, the evaluation window and the written scoring window as asked.
struct BarFixture : QyvWindowFixture {
    // A non-zero operMode starts the on-machine test and 0 the written one. The globals are set
    // before anything is shown, because the registry builds the bar at its first use and the bar
    // must find them in place.
    BarFixture(qint16 operMode, bool evaluation, bool scoring = false, const QByteArray& subject = "CC")
        : QyvWindowFixture(subject)
    {
        gm().OperMode = operMode;
        gm().OnMachineSession = operMode;
        gm().FixedPaperChosen = 1;
        registerWindow(QStringLiteral("QyvTipForm"),
                       [this] { return new simulator::QyvTipForm(services()); });
        registerWindow(simulator::QyvScreenForm::name(),
                       [this] { return new simulator::QyvScreenForm(gm(), windows); });
        for (const char* name : {"QyvSubjectForm", "QyvPenForm", "QyvChFrm", "QyvCmFrm"})
            standIn(QString::fromLatin1(name));
        // Left unregistered unless asked for, since the hand-in takes another path when there is
        // no evaluation window: the start form comes back instead.
        if (evaluation)
            standIn(QStringLiteral("QyvEvaluationForm"));
        if (scoring)
            standIn(QStringLiteral("QyvScFrm"));
        // The start form is hidden during a test, so a later check that it is visible proves the
        // hand-in brought it back.
        windows.hide(QStringLiteral("QyvMain"));
        windows.show(operMode ? QStringLiteral("QyvSubjectForm") : QStringLiteral("QyvPenForm"));
        windows.show(QStringLiteral("QyvTipForm"));
        // Drops the records of the set-up, so that entry 0 of the log is the first thing the test
        // itself caused.
        log.clear();
    }
    simulator::QyvTipForm* bar() { return window<simulator::QyvTipForm>(QStringLiteral("QyvTipForm")); }
    QLabel* label(const char* name) { return child<QLabel>(bar(), name); }
    // Null once the cover is gone. The countdown loop below uses that as its end condition, so the
    // lookup must be made anew after each flush.
    simulator::QyvScreenForm* cover()
    {
        return loaded(simulator::QyvScreenForm::name())
                   ? window<simulator::QyvScreenForm>(simulator::QyvScreenForm::name())
                   : nullptr;
    }
    // Sends a real press and release to the label, so the path from mouse event to action is
    // tested too. Cases that are about the hand-in itself call ClosePicture_Click directly.
    void clickLabel(const char* name)
    {
        QTest::mouseClick(label(name), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }
};

}  // namespace

TEST(QyvTipForm, LoadPlacesTheBarAndShowsTheCandidate)
{
    BarFixture f(1, false);
    auto* bar = f.bar();
    EXPECT_TRUE(bar->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(bar->windowFlags() & Qt::Tool);
    EXPECT_EQ(bar->size(), QSize(563, 26));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred on the top edge: on a screen 1920 wide starting at x 0 the bar begins at (1920 -
    // 563) / 2 = 678 by integer division.
    EXPECT_EQ(bar->pos(), QPoint(screen.x() + (screen.width() - 563) / 2, screen.y()));
    EXPECT_EQ(f.label("TestID")->text(), QStringLiteral("2458372946182573 姓名：练习者"));
    EXPECT_EQ(f.label("LabelM")->text(), QStringLiteral("S"));
    EXPECT_EQ(f.label("ShowPicture")->text(), QStringLiteral("隐藏窗体"));
    EXPECT_EQ(f.label("ClosePicture")->text(), QStringLiteral("交卷"));
    EXPECT_EQ(bar->timer()->interval(), 1000);
    EXPECT_TRUE(bar->timer()->isActive());
    // One tick by hand takes CC's 5400 seconds to 5399, which is 89 * 60 + 59. The result does not
    // depend on when the real timer fires.
    bar->TestTimer_Timer();
    EXPECT_EQ(f.label("Time")->text(), QStringLiteral("89:59"));
    EXPECT_EQ(f.gm().RemainSeconds, 5399);
}

TEST(QyvTipForm, ToggleHidesAndShowsTheTestWindow)
{
    BarFixture f(1, false);
    f.clickLabel("ShowPicture");
    EXPECT_FALSE(f.visible(QStringLiteral("QyvSubjectForm")));
    EXPECT_EQ(f.label("LabelM")->text(), QStringLiteral("H"));
    EXPECT_EQ(f.label("ShowPicture")->text(), QStringLiteral("显示窗体"));
    // The same label undoes the hiding, and its text names the next action, not the present state.
    f.clickLabel("ShowPicture");
    EXPECT_TRUE(f.visible(QStringLiteral("QyvSubjectForm")));
    EXPECT_EQ(f.label("ShowPicture")->text(), QStringLiteral("隐藏窗体"));

    // The written test toggles the window WrittenPage names.
    BarFixture w(0, false);
    // Page 0 stands for QyvChFrm here. QyvPenForm must stay visible, which shows that the toggle
    // picks one window and does not hide them all.
    w.gm().WrittenPage = 0;
    w.windows.show(QStringLiteral("QyvChFrm"));
    w.clickLabel("ShowPicture");
    EXPECT_FALSE(w.visible(QStringLiteral("QyvChFrm")));
    EXPECT_TRUE(w.visible(QStringLiteral("QyvPenForm")));
    // The written test shows sixteen zeros where the on-machine test shows the subject's ticket
    // number.
    EXPECT_EQ(w.label("TestID")->text(), QStringLiteral("0000000000000000 姓名：练习者"));
}

TEST(QyvTipForm, ACloseRequestLeavesTheBarAndTheTestRunning)
{
    // The only way back to a hidden test window and to the hand-in is the bar:
    // a window manager's close (Alt+F4) must not take it away.
    BarFixture f(1, false);
    f.clickLabel("ShowPicture");
    // QWidget::close() returns false when the widget ignores the close event. The checks after it
    // make sure the refusal also left the timer and the registry entry alone.
    EXPECT_FALSE(f.bar()->close());
    EXPECT_TRUE(f.bar()->isVisible());
    EXPECT_TRUE(f.loaded(QStringLiteral("QyvTipForm")));
    EXPECT_TRUE(f.bar()->timer()->isActive());
    f.clickLabel("ShowPicture");
    EXPECT_TRUE(f.visible(QStringLiteral("QyvSubjectForm")));
}

TEST(QyvTipForm, HandInLabelColours)
{
    BarFixture f(1, false);
    QLabel* handIn = f.label("ClosePicture");
    // The event is built and sent by hand, so the test needs no real cursor. No button is held:
    // moving over the label is enough to turn it white.
    QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), QPointF(handIn->mapToGlobal(QPoint(4, 4))),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handIn, &move);
    EXPECT_TRUE(handIn->styleSheet().contains(QStringLiteral("#ffffff")));
    auto* background = f.child<QWidget>(f.bar(), "Picture1");
    // Moving over the background beside the label is what turns it blue again, so the colour
    // depends on the background getting its own move events.
    QMouseEvent over(QEvent::MouseMove, QPointF(200, 4), QPointF(background->mapToGlobal(QPoint(200, 4))),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(background, &over);
    EXPECT_TRUE(handIn->styleSheet().contains(QStringLiteral("#0000ff")));
}

TEST(QyvTipForm, OnMachineHandInWithoutAnEvaluationWindow)
{
    BarFixture f(1, false);
    f.clickLabel("ClosePicture");
    f.flush();
    // Both hand-in questions were asked and accepted. This is an ASSERT because messages[2] is
    // read further down.
    ASSERT_EQ(f.fx.dialogs.messages.size(), 2u);
    EXPECT_EQ(f.gm().FixedPaperChosen, 0);
    EXPECT_EQ(f.gm().ForceClose, 0);
    EXPECT_EQ(f.gm().RemainSeconds, 0);
    // The bar marks the cover itself; the start form comes back under it.
    ASSERT_NE(f.cover(), nullptr);
    // The cover starts at 3 and the added # is the mark that grading is done. Without an
    // evaluation window the bar has to set it, or the cover would stay up.
    EXPECT_EQ(f.cover()->LabelTime()->text(), QStringLiteral("3#"));
    EXPECT_TRUE(f.cover()->isVisible());
    EXPECT_TRUE(f.visible(QStringLiteral("QyvMain")));
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvSubjectForm")));
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvTipForm")));

    // The cover counts down and closes with its notice.
    for (int i = 0; i < 4 && f.cover(); ++i) {
        f.cover()->ScreenTimer_Timer();
        f.flush();
    }
    EXPECT_EQ(f.cover(), nullptr);
    // Entries 0 and 1 are the two hand-in questions, so the cover's notice is entry 2.
    ASSERT_EQ(f.fx.dialogs.messages.size(), 3u);
    EXPECT_EQ(f.fx.dialogs.messages[2].text,
              QStringLiteral("评分结束后可以查看您的考试情况（注：真实考试环境没有这一步）"));
    EXPECT_EQ(f.fx.dialogs.messages[2].caption, QStringLiteral("考试环境提示"));
    EXPECT_EQ(f.fx.dialogs.messages[2].icon, platform::MsgIcon::Information);
}

TEST(QyvTipForm, OnMachineHandInShowsTheEvaluationThenTheCover)
{
    BarFixture f(1, true);
    f.bar()->ClosePicture_Click();
    f.flush();
    const qsizetype evaluation = f.log.indexOf(QStringLiteral("show QyvEvaluationForm"));
    // indexOf gives -1 for a window that was never shown.
    ASSERT_GE(evaluation, 0);
    ASSERT_NE(f.cover(), nullptr);
    // Nothing grades here, so nothing marked the cover.
    EXPECT_EQ(f.cover()->LabelTime()->text(), QStringLiteral("3"));
    // Unlike the hand-in without an evaluation window, the start form stays hidden.
    EXPECT_FALSE(f.visible(QStringLiteral("QyvMain")));
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvSubjectForm")));
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvTipForm")));
    // An unmarked cover outlives its countdown: this tick moves the text from 3 to -1 and leaves
    // the window up. Once marked as -1# the next tick closes it.
    f.cover()->ScreenTimer_Timer();
    EXPECT_EQ(f.cover()->LabelTime()->text(), QStringLiteral("-1"));
    simulator::MarkGradingCover(f.windows);
    EXPECT_EQ(f.cover()->LabelTime()->text(), QStringLiteral("-1#"));
    f.cover()->ScreenTimer_Timer();
    f.flush();
    EXPECT_EQ(f.cover(), nullptr);
}

TEST(QyvTipForm, EachHandInBoxCancelledKeepsTheTestRunning)
{
    // The first case cancels the first question, the second accepts it and cancels the next. The
    // trace prints 1 or 2, the number of the box that was cancelled.
    for (const std::deque<MsgAnswer>& answers : {std::deque<MsgAnswer>{MsgAnswer::Cancel},
                                                 std::deque<MsgAnswer>{MsgAnswer::Ok, MsgAnswer::Cancel}}) {
        SCOPED_TRACE(answers.size());
        BarFixture f(1, true);
        f.fx.dialogs.answers = answers;
        f.bar()->ClosePicture_Click();
        f.flush();
        EXPECT_TRUE(f.loaded(QStringLiteral("QyvTipForm")));
        EXPECT_TRUE(f.bar()->timer()->isActive());
        EXPECT_TRUE(f.visible(QStringLiteral("QyvSubjectForm")));
        // A cancelled hand-in must leave nothing half done: no evaluation window, and the chosen
        // paper still set.
        EXPECT_FALSE(f.loaded(QStringLiteral("QyvEvaluationForm")));
        EXPECT_EQ(f.gm().FixedPaperChosen, 1);
    }
}

TEST(QyvTipForm, WrittenHandInAsksNothing)
{
    BarFixture f(0, false, true);
    f.bar()->ClosePicture_Click();
    f.flush();
    EXPECT_TRUE(f.fx.dialogs.messages.empty());
    // Position 0 means the scoring window came up before any other window was shown or hidden.
    EXPECT_EQ(f.log.indexOf(QStringLiteral("show QyvScFrm")), 0);
    EXPECT_TRUE(f.loaded(simulator::QyvScreenForm::name()));  // the scoring window closes it
    EXPECT_FALSE(f.visible(QStringLiteral("QyvPenForm")));
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvChFrm")));
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvCmFrm")));
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvTipForm")));
    EXPECT_EQ(f.gm().FixedPaperChosen, 0);
    EXPECT_EQ(f.gm().ForceClose, 0);
}

TEST(QyvTipForm, TheTickToZeroEndsTheTestOnceAndLaterTicksDoNothing)
{
    // SJ allows 3600 seconds on the machine, so the first tick shows 59:59 where CC would show
    // 89:59.
    BarFixture f(1, true, false, "SJ");
    simulator::QyvTipForm* bar = f.bar();
    QLabel* time = f.label("Time");
    bar->TestTimer_Timer();
    EXPECT_EQ(time->text(), QStringLiteral("59:59"));
    // Sets the clock just before the end, so the next tick is the one that reaches zero.
    f.gm().RemainSeconds = 1;
    // The test window hidden does not keep it.
    f.clickLabel("ShowPicture");
    bar->TestTimer_Timer();
    EXPECT_EQ(time->text(), QStringLiteral("00:00"));
    // Running out of time asks nothing, unlike a hand-in by click.
    EXPECT_TRUE(f.fx.dialogs.messages.empty());
    EXPECT_EQ(f.log.count(QStringLiteral("show QyvEvaluationForm")), 1);
    EXPECT_FALSE(bar->timer()->isActive());
    // Still on screen until the event loop takes it: nothing it does acts again.
    bar->TestTimer_Timer();
    bar->ClosePicture_Click();
    EXPECT_EQ(f.log.count(QStringLiteral("show QyvEvaluationForm")), 1);
    EXPECT_TRUE(f.fx.dialogs.messages.empty());
    f.flush();
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvSubjectForm")));
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvTipForm")));
}

TEST(QyvTipForm, ATimeOutUnderTheFirstHandInBoxEndsTheTestOnceWithoutTheSecondQuestion)
{
    // Once the time has run out, the answer to the box no longer matters, so both answers must
    // give the same result.
    for (const MsgAnswer answer : {MsgAnswer::Ok, MsgAnswer::Cancel}) {
        SCOPED_TRACE(answer == MsgAnswer::Ok ? "confirmed" : "cancelled");
        BarFixture f(1, true);
        simulator::QyvTipForm* bar = f.bar();
        QLabel* time = f.label("Time");
        f.gm().RemainSeconds = 2;
        // The box stays open while the bar's clock runs past 00:00.
        QStringList timesUnderTheBox;
        // Called while the box is open, that is, in the middle of ClosePicture_Click. From 2
        // seconds the four ticks give 1, 0, 0, 0: the clock stops at zero and does not go
        // negative.
        f.fx.dialogs.whileOpen = [&](const platform::MessageRequest&) {
            for (int i = 0; i < 4; ++i) {
                bar->TestTimer_Timer();
                timesUnderTheBox << time->text();
            }
        };
        f.fx.dialogs.answers = {answer};
        bar->ClosePicture_Click();
        EXPECT_EQ(timesUnderTheBox, (QStringList{QStringLiteral("00:01"), QStringLiteral("00:00"),
                                                 QStringLiteral("00:00"), QStringLiteral("00:00")}));
        // Only the first question was asked. The click must notice on return from the box that the
        // test has already ended, or it would ask the second one.
        ASSERT_EQ(f.fx.dialogs.messages.size(), 1u);
        EXPECT_EQ(f.fx.dialogs.messages[0].text,
                  QStringLiteral("交卷前请确保Visual C++ 6.0程序及相关文件全部关闭！"));
        EXPECT_FALSE(bar->timer()->isActive());
        // Neither a tick nor another click before the bar goes ends it again.
        bar->TestTimer_Timer();
        bar->ClosePicture_Click();
        f.flush();
        EXPECT_EQ(f.fx.dialogs.messages.size(), 1u);
        // The tick that reached zero, the answered box, the later tick and the later click
        // together show the evaluation once.
        EXPECT_EQ(f.log.count(QStringLiteral("show QyvEvaluationForm")), 1);
        EXPECT_NE(f.cover(), nullptr);
        EXPECT_FALSE(f.loaded(QStringLiteral("QyvSubjectForm")));
        EXPECT_FALSE(f.loaded(QStringLiteral("QyvTipForm")));
        EXPECT_EQ(f.gm().FixedPaperChosen, 0);
        EXPECT_EQ(f.gm().ForceClose, 0);
        EXPECT_EQ(f.gm().RemainSeconds, 0);
    }
}

TEST(QyvScreenForm, CoversTheScreenAndClosesWithoutTheNoticeAfterAWrittenTest)
{
    QyvWindowFixture f;
    f.registerWindow(simulator::QyvScreenForm::name(),
                     [&f] { return new simulator::QyvScreenForm(f.gm(), f.windows); });
    // Marks the session as written. The same cover gives its closing notice only after an
    // on-machine test, so no message is expected below.
    f.gm().OnMachineSession = 0;
    f.windows.show(simulator::QyvScreenForm::name());
    auto* cover = f.window<simulator::QyvScreenForm>(simulator::QyvScreenForm::name());
    EXPECT_EQ(cover->geometry(), QGuiApplication::primaryScreen()->geometry());
    auto* label = cover->findChild<QLabel*>(QStringLiteral("Label1"));
    EXPECT_EQ(label->text(), QStringLiteral("系统正在进行评分，请稍候......"));
    EXPECT_EQ(label->size(), QSize(737, 49));
    EXPECT_EQ(label->font().family(), QStringLiteral("华文行楷"));
    EXPECT_EQ(cover->LabelTime()->text(), QStringLiteral("3"));
    EXPECT_FALSE(cover->LabelTime()->isVisible());
    simulator::MarkGradingCover(f.windows);
    // The cover pointer is kept through all four ticks, which works because nothing is flushed
    // between them: an unloaded window is deleted only in flush().
    for (int i = 0; i < 4; ++i)
        cover->ScreenTimer_Timer();
    f.flush();
    EXPECT_FALSE(f.loaded(simulator::QyvScreenForm::name()));
    EXPECT_TRUE(f.fx.dialogs.messages.empty());
}
