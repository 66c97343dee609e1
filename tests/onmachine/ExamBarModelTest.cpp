/*
 * Checks the countdown of the exam bar and the boxes around its end, on a clock moved by hand.
 * load() restarts the countdown, and tick() works out the time left from the clock and tells the
 * caller which box is due, without opening it. showWarning(), timeOut() and handIn() open the
 * boxes and return whether the exam goes on or ends, with or without grading. The seconds left
 * live in a variable shared with the fixture. A time-out that falls under an open box is held back
 * until that box closes.
 */
#include "onmachine/ExamBarModel.h"

#include "fakes/FakeDialogs.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

using onmachine::BarOutcome;
using onmachine::ExamBarModel;
using onmachine::TickBox;
using platform::MsgAnswer;

namespace {

// Also serves to recognise this box while it is open, in the last test.
const QString scoreQuestion = QStringLiteral("是否想知道您的成绩（真实考试没有这一项）");
const QString warning = QStringLiteral("系统还剩余5分钟,请考生注意存盘以免影响考试成绩！");

// A loaded bar on a clock that moves only when told.
struct Bar {
    fakes::FakeDialogs dialogs;
    platform::ManualClock clock;
    // Taken before load() runs and with the clock standing still, so it is the moment the
    // countdown starts from.
    const QDateTime loadedAt = clock.now();
    // Any value other than the full time will do: load() has to overwrite it through the model.
    qint32 remain = 17;
    // Declared last because it works on the three members above, which must exist before it and
    // outlive it.
    ExamBarModel model{dialogs, clock, remain};

    Bar() { model.load(); }
    // The clock at so many seconds before the end.
    void at(qint32 secondsLeft) { clock.set(loadedAt.addSecs(ExamBarModel::kStartSeconds - secondsLeft)); }
    TickBox tickAt(qint32 secondsLeft)
    {
        at(secondsLeft);
        return model.tick();
    }
    QStringList texts() const
    {
        QStringList out;
        for (const auto& m : dialogs.messages)
            out << m.text;
        return out;
    }
};

}  // namespace

TEST(ExamBarModel, TimeTextPadsSingleDigits)
{
    // 545 seconds are 9 minutes and 5 seconds, both padded to two digits. Minutes are not turned
    // into hours, so 6000 gives 100:00, and a negative time shows as 00:00.
    const struct {
        qint32 seconds;
        const char* text;
    } rows[] = {{5399, "89:59"}, {545, "09:05"}, {300, "05:00"}, {600, "10:00"},
                {59, "00:59"},   {0, "00:00"},   {-3, "00:00"}, {6000, "100:00"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.seconds);
        EXPECT_EQ(ExamBarModel::timeText(r.seconds), QString::fromUtf8(r.text));
    }
}

TEST(ExamBarModel, CandidateLineByExamMode)
{
    // Mode 0 shows a fixed row of zeros and not the number passed in; mode 1 shows that number
    // whole.
    EXPECT_EQ(ExamBarModel::candidateLine(0, QStringLiteral("1234560123456789"), QStringLiteral("Lintra")),
              QStringLiteral("000000000000 姓名：Lintra"));
    EXPECT_EQ(ExamBarModel::candidateLine(1, QStringLiteral("1234560123456789"), QStringLiteral("Lintra")),
              QStringLiteral("1234560123456789 姓名：Lintra"));
}

TEST(ExamBarModel, LoadResetsCountdownAndFirstTickShows8959)
{
    Bar b;
    // Changed away from its starting value, so the second load() is seen to set it back along with
    // the countdown.
    b.model.setLabelM(QStringLiteral("H"));
    b.model.load();
    EXPECT_EQ(b.remain, 5400);
    EXPECT_EQ(b.model.labelM(), QStringLiteral("S"));
    b.clock.advanceSeconds(1);
    EXPECT_EQ(b.model.tick(), TickBox::None);
    EXPECT_EQ(b.model.timeShown(), QStringLiteral("89:59"));
    EXPECT_EQ(b.remain, 5399);
    EXPECT_TRUE(b.dialogs.messages.empty());
}

// Ticks only read the clock: extra ticks change nothing, a late or early
// timer shows the second nearest to the clock, and missed ticks cost nothing.
TEST(ExamBarModel, TimeLeftComesFromTheClockNotFromCountingTicks)
{
    Bar b;
    // Five ticks on a clock that stands still: a model that counted ticks would be down to 89:55.
    for (int i = 0; i < 5; ++i)
        b.model.tick();
    EXPECT_EQ(b.model.timeShown(), QStringLiteral("90:00"));
    EXPECT_EQ(b.remain, 5400);
    b.tickAt(545);
    EXPECT_EQ(b.model.timeShown(), QStringLiteral("09:05"));
    EXPECT_EQ(b.remain, 545);
    // 1.4 seconds after 545 there are 543.6 left, shown as 544, or 09:04. Another 0.6 seconds
    // makes it exactly 543, or 09:03. Cutting off the fraction would already give 09:03 here.
    b.clock.set(b.clock.now().addMSecs(1400));
    b.model.tick();
    EXPECT_EQ(b.model.timeShown(), QStringLiteral("09:04"));
    b.clock.set(b.clock.now().addMSecs(600));
    b.model.tick();
    EXPECT_EQ(b.model.timeShown(), QStringLiteral("09:03"));
}

TEST(ExamBarModel, WarnsOnceAtTheFirstTickAtOrBelowFiveMinutes)
{
    const struct {
        const char* name;
        std::vector<qint32> ticks;
        // The due tick is the first one at 300 or below, not the one at exactly 300: in 420, 250,
        // 249 it is the second. Later ticks stay silent, even one at the same second.
        std::size_t warnedAt;  // index into ticks
    } rows[] = {
        {"every second", {302, 301, 300, 299, 298}, 2},
        {"a tick at 300 missed", {302, 301, 299, 298}, 2},
        {"the timer stood still past it", {420, 250, 249}, 1},
        {"the same second twice", {301, 300, 300, 299}, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Bar b;
        for (std::size_t i = 0; i < r.ticks.size(); ++i)
            EXPECT_EQ(b.tickAt(r.ticks[i]), i == r.warnedAt ? TickBox::Warning : TickBox::None) << r.ticks[i];
        // tick() reports that the warning is due but opens nothing; showing it is a separate call,
        // tried below on a bar of its own.
        EXPECT_TRUE(b.dialogs.messages.empty());
    }
    Bar b;
    b.tickAt(300);
    EXPECT_EQ(b.model.timeShown(), QStringLiteral("05:00"));
    EXPECT_EQ(b.model.showWarning(), BarOutcome::Continue);
    ASSERT_EQ(b.dialogs.messages.size(), 1u);
    EXPECT_EQ(b.dialogs.messages[0].text, warning);
    EXPECT_EQ(b.dialogs.messages[0].caption, QStringLiteral("Kavrin模拟软件"));
    EXPECT_EQ(b.dialogs.messages[0].icon, platform::MsgIcon::Information);
}

TEST(ExamBarModel, TimeOutAsksForScoreOnceWithoutHandInConfirmation)
{
    for (const auto& [answer, outcome] :
         {std::pair{MsgAnswer::Yes, BarOutcome::EndWithGrading},
          std::pair{MsgAnswer::No, BarOutcome::EndWithoutGrading}}) {
        Bar b;
        b.dialogs.answers = {answer};
        // The clock jumps from the start to 2 seconds left, so the warning falls due here and is
        // out of the way before the time-out.
        EXPECT_EQ(b.tickAt(2), TickBox::Warning);
        EXPECT_EQ(b.tickAt(1), TickBox::None);
        EXPECT_EQ(b.tickAt(0), TickBox::TimeOut);
        EXPECT_EQ(b.model.timeShown(), QStringLiteral("00:00"));
        // Past the end the time-out is not reported again, and the seconds left stay at 0 instead
        // of going negative.
        EXPECT_EQ(b.tickAt(-5), TickBox::None);
        EXPECT_EQ(b.remain, 0);
        EXPECT_EQ(b.model.timeOut(), outcome);
        // The second call finds the time-out already dealt with, so it opens no box and ends
        // nothing.
        EXPECT_EQ(b.model.timeOut(), BarOutcome::Continue);
        ASSERT_EQ(b.dialogs.messages.size(), 1u);
        EXPECT_EQ(b.dialogs.messages[0].text, scoreQuestion);
        EXPECT_EQ(b.dialogs.messages[0].caption, QStringLiteral("Kavrin"));
        EXPECT_EQ(b.dialogs.messages[0].buttons, platform::MsgButtons::YesNo);
    }
}

TEST(ExamBarModel, HandInPaths)
{
    // Cancel in the first box leaves the exam running with no second box. Ok leads on to the score
    // question, whose answer decides about the grading.
    const struct {
        const char* name;
        std::deque<MsgAnswer> answers;
        BarOutcome outcome;
        size_t boxes;
    } rows[] = {{"cancel", {MsgAnswer::Cancel}, BarOutcome::Continue, 1},
                {"ok then yes", {MsgAnswer::Ok, MsgAnswer::Yes}, BarOutcome::EndWithGrading, 2},
                {"ok then no", {MsgAnswer::Ok, MsgAnswer::No}, BarOutcome::EndWithoutGrading, 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Bar b;
        b.tickAt(4000);
        b.dialogs.answers = r.answers;
        EXPECT_EQ(b.model.handIn(QStringLiteral("Visual C++ 6.0")), r.outcome);
        ASSERT_EQ(b.dialogs.messages.size(), r.boxes);
        EXPECT_EQ(b.dialogs.messages[0].text,
                  QStringLiteral("交卷前请确保Visual C++ 6.0程序及相关文件全部关闭\r\n"
                                 "确认要交卷吗?若要交卷，则考生不能再次进入"));
        EXPECT_EQ(b.dialogs.messages[0].caption, QStringLiteral("Kavrin_信息提示"));
        EXPECT_EQ(b.dialogs.messages[0].icon, platform::MsgIcon::Question);
        EXPECT_EQ(b.dialogs.messages[0].buttons, platform::MsgButtons::OkCancel);
        // Answering boxes does not touch the countdown: the clock stood still, so the 4000 seconds
        // remain.
        EXPECT_EQ(b.remain, 4000);
    }
}

// The time runs out while one of the bar's boxes is open: the timer goes on
// (the box does not run inside it), the time-out waits for the box and asks
// its question once, as the box closes.
TEST(ExamBarModel, TimeOutUnderAnOpenBoxActsWhenTheBoxCloses)
{
    // The first answer goes to the box that was open, the second to the score question. Cancelling
    // the hand-in therefore still ends the exam, and confirming it does not bring the score
    // question twice.
    const struct {
        const char* name;
        bool handIn;  // else the warning box
        std::deque<MsgAnswer> answers;
        BarOutcome outcome;
    } rows[] = {
        {"warning box", false, {MsgAnswer::Ok, MsgAnswer::Yes}, BarOutcome::EndWithGrading},
        {"hand-in box cancelled", true, {MsgAnswer::Cancel, MsgAnswer::No}, BarOutcome::EndWithoutGrading},
        {"hand-in box confirmed", true, {MsgAnswer::Ok, MsgAnswer::Yes}, BarOutcome::EndWithGrading},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Bar b;
        b.dialogs.answers = r.answers;
        QStringList shownUnder;
        std::vector<BarOutcome> outcomesUnder;
        // Runs while a box is open and plays the part of the timer going on underneath it.
        b.dialogs.whileOpen = [&](const platform::MessageRequest& box) {
            // The score question is left alone; ticking under it as well would set the clock back
            // to 2 seconds and add to the lists compared below.
            if (box.text == scoreQuestion)
                return;
            for (const qint32 left : {2, 1, 0, -1}) {
                // Calls timeOut() as soon as it is reported, the way the owner of the bar would.
                // With a box open it must return Continue and ask nothing yet.
                if (b.tickAt(left) == TickBox::TimeOut)
                    outcomesUnder.push_back(b.model.timeOut());
                shownUnder << b.model.timeShown();
            }
        };
        if (r.handIn) {
            // Starts 3 seconds before the end, so the ticks under the hand-in box carry the
            // countdown across zero.
            b.tickAt(3);
            EXPECT_EQ(b.model.handIn(QStringLiteral("IDE")), r.outcome);
        } else {
            ASSERT_EQ(b.tickAt(300), TickBox::Warning);
            EXPECT_EQ(b.model.showWarning(), r.outcome);
        }
        EXPECT_EQ(shownUnder, QStringList({QStringLiteral("00:02"), QStringLiteral("00:01"), QStringLiteral("00:00"),
                                           QStringLiteral("00:00")}));
        // Exactly one entry: the time-out was reported once, at 0 and not again at -1, and was put
        // off at that moment.
        EXPECT_EQ(outcomesUnder, std::vector<BarOutcome>{BarOutcome::Continue});
        const QStringList texts = b.texts();
        ASSERT_EQ(texts.size(), 2);
        // The score question comes second, after the box it had to wait for.
        EXPECT_EQ(texts[1], scoreQuestion);
        if (!r.handIn) {
            EXPECT_EQ(texts[0], warning);
        }
        EXPECT_FALSE(b.model.boxOpen());
        // Nothing is left to ask.
        EXPECT_EQ(b.model.timeOut(), BarOutcome::Continue);
        EXPECT_EQ(b.tickAt(-9), TickBox::None);
        EXPECT_EQ(b.dialogs.messages.size(), 2u);
    }
}
