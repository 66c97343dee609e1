/*
 * Checks the countdown of the test bar without a window: Bar puts a subject and a kind of test
 * into a ProgramState and loads the model, and the tests then call tick and handIn themselves.
 * Model and test share state.RemainSeconds, which a test may set to start close to the end. The
 * fake dialogs answer message boxes from a prepared list and can run ticks while a box is open, so
 * a time-out behind a question can be played through. The last test follows the countdown of the
 * grading cover, which is kept in its label text.
 */
#include "simulator/TimerBarModel.h"

#include "fakes/FakeDialogs.h"
#include "fakes/QtPrinters.h"
#include "simulator/GerneralModule.h"
#include "simulator/SubjectProfile.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::MsgAnswer;
using simulator::TimerBarModel;

namespace {

// The lookup result is dereferenced at once, so the code must be one that findSubjectProfile has
// an entry for.
const simulator::SubjectProfileEntry& profile(const char* code)
{
    return *simulator::findSubjectProfile(QString::fromLatin1(code));
}

// The state of a test of a subject and kind, the bar loaded.
struct Bar {
    // dialogs and state stand before model because it is built over them and counts down in this
    // same state.
    fakes::FakeDialogs dialogs;
    simulator::ProgramState state;
    TimerBarModel model{dialogs, state};

    // An operMode of 1 is the on-machine test and 0 the written one. The state is filled before
    // load, so the model finds subject and kind in place.
    Bar(const char* code, qint16 operMode)
    {
        state.SubjectCode = QString::fromLatin1(code);
        state.IdeName = profile(code).IdeName;
        state.OperMode = operMode;
        state.OnMachineSession = operMode;
        model.load(profile(code));
    }
};

}  // namespace

TEST(TimerBarModel, FirstTickBySubjectAndKind)
{
    // The first tick shows one second less than the full time: 90 minutes are 5400 seconds, and
    // 5399 reads 89:59. Minutes are not turned into hours, so 7199 seconds read 119:59. For SJ the
    // kind decides between 60 and 120 minutes; for CC both kinds have 90.
    const struct {
        const char* code;
        qint16 operMode;
        const char* first;
    } cases[] = {
        {"CC", 1, "89:59"}, {"CC", 0, "89:59"},  {"CA", 1, "89:59"}, {"VB", 0, "89:59"},
        {"SJ", 1, "59:59"}, {"SJ", 0, "119:59"}, {"WL", 1, "59:59"}, {"XX", 0, "119:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.operMode ? " on-machine" : " written"));
        Bar bar(c.code, c.operMode);
        EXPECT_EQ(bar.model.labelM(), QStringLiteral("S"));
        EXPECT_FALSE(bar.model.tick());
        EXPECT_EQ(bar.model.timeShown(), QString::fromLatin1(c.first));
        EXPECT_EQ(bar.state.RemainSeconds, TimerBarModel::examSeconds(profile(c.code), c.operMode) - 1);
    }
}

TEST(TimerBarModel, CandidateLineAndToggleCaption)
{
    // The on-machine test shows the number it is given, the written one sixteen zeros in its
    // place.
    EXPECT_EQ(TimerBarModel::candidateLine(1, QStringLiteral("2458372946182573")),
              QStringLiteral("2458372946182573 姓名：练习者"));
    EXPECT_EQ(TimerBarModel::candidateLine(0, QStringLiteral("2458372946182573")),
              QStringLiteral("0000000000000000 姓名：练习者"));
    Bar bar("CC", 1);
    // The caption names the action a click would bring: hiding while the label is "S", as it is
    // after load, and showing while it is "H".
    EXPECT_EQ(bar.model.toggleCaption(), QStringLiteral("隐藏窗体"));
    bar.model.setLabelM(QStringLiteral("H"));
    EXPECT_EQ(bar.model.toggleCaption(), QStringLiteral("显示窗体"));
}

TEST(TimerBarModel, TheTickToZeroEndsTheTestAndNothingCountsAfterTheEnd)
{
    Bar bar("CC", 1);
    // Five ticks lead from 6 to 1 and return false; the sixth reaches 0 and returns true, which
    // tells the caller to end the test.
    bar.state.RemainSeconds = 6;
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(bar.model.tick());
    EXPECT_EQ(bar.model.timeShown(), QStringLiteral("00:01"));
    EXPECT_TRUE(bar.model.tick());
    EXPECT_EQ(bar.model.timeShown(), QStringLiteral("00:00"));
    EXPECT_EQ(bar.state.RemainSeconds, 0);
    // Marks the end as under way. From here on tick and handIn both return false, so the test
    // cannot be ended a second time.
    bar.model.beginEnd();
    // Ticks during the grading neither count nor end the test again.
    EXPECT_FALSE(bar.model.tick());
    EXPECT_EQ(bar.state.RemainSeconds, 0);
    EXPECT_FALSE(bar.model.handIn());
    // A time-out asks nothing.
    EXPECT_TRUE(bar.dialogs.messages.empty());
}

TEST(TimerBarModel, HandInQuestions)
{
    // The answers are used up in order, one for each box. A cancelled first box must keep the
    // second from opening, which the number of boxes shows.
    const struct {
        const char* what;
        qint16 operMode;
        std::vector<MsgAnswer> answers;
        size_t boxes;
        bool ends;
    } cases[] = {
        {"both confirmed", 1, {MsgAnswer::Ok, MsgAnswer::Ok}, 2, true},
        {"the first box cancelled", 1, {MsgAnswer::Cancel}, 1, false},
        {"the second box cancelled", 1, {MsgAnswer::Ok, MsgAnswer::Cancel}, 2, false},
        {"the written test asks nothing", 0, {}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bar bar("CC", c.operMode);
        bar.dialogs.answers.assign(c.answers.begin(), c.answers.end());
        const qint32 before = bar.state.RemainSeconds;
        EXPECT_EQ(bar.model.handIn(), c.ends);
        ASSERT_EQ(bar.dialogs.messages.size(), c.boxes);
        // A cancelled hand-in leaves the countdown running.
        EXPECT_EQ(bar.state.RemainSeconds, before);
        EXPECT_FALSE(bar.model.tick());
    }
    // No answers are queued here, and the fake's own answer still leads on to the second box, so
    // both texts can be checked.
    Bar bar("CC", 1);
    bar.model.handIn();
    ASSERT_EQ(bar.dialogs.messages.size(), 2u);
    EXPECT_EQ(bar.dialogs.messages[0].text,
              QStringLiteral("交卷前请确保Visual C++ 6.0程序及相关文件全部关闭！"));
    EXPECT_EQ(bar.dialogs.messages[0].caption, QStringLiteral("Kavrin_信息提示"));
    EXPECT_EQ(bar.dialogs.messages[0].icon, platform::MsgIcon::None);
    EXPECT_EQ(bar.dialogs.messages[0].buttons, platform::MsgButtons::OkCancel);
    EXPECT_EQ(bar.dialogs.messages[1].text, QStringLiteral("确认要交卷吗？若要交卷，则考生不能再次进入！"));
    EXPECT_EQ(bar.dialogs.messages[1].icon, platform::MsgIcon::Question);
}

TEST(TimerBarModel, ATimeOutBehindAnOpenBoxEndsTheTestWhenItClosesAndAsksNothingMore)
{
    // Each box stays open for three ticks of the bar, as its own event loop
    // delivers the bar's timer; the remaining time chooses the box that is
    // open when the time runs out.
    const struct {
        // With 2 seconds left, the three ticks under the first box run the time out, and the
        // second box never opens. With 5 left, the first box takes it down to 2 and the second to
        // 0. The answer given no longer matters then: handIn returns true even after a cancel.
        const char* what;
        qint32 remaining;
        std::vector<MsgAnswer> answers;
        size_t boxes;
    } cases[] = {
        {"out under the first box, confirmed", 2, {MsgAnswer::Ok}, 1},
        {"out under the first box, cancelled", 2, {MsgAnswer::Cancel}, 1},
        {"out under the second box, confirmed", 5, {MsgAnswer::Ok, MsgAnswer::Ok}, 2},
        {"out under the second box, cancelled", 5, {MsgAnswer::Ok, MsgAnswer::Cancel}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bar bar("CC", 1);
        bar.state.RemainSeconds = c.remaining;
        // Collects what each tick returned. The end must be reported by handIn alone, or the
        // caller would end the test twice.
        std::vector<bool> tickEnded;
        bar.dialogs.whileOpen = [&](const platform::MessageRequest&) {
            for (int i = 0; i < 3; ++i)
                tickEnded.push_back(bar.model.tick());
        };
        bar.dialogs.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_TRUE(bar.model.handIn());
        EXPECT_EQ(bar.dialogs.messages.size(), c.boxes);
        EXPECT_EQ(bar.dialogs.messages.back().text,
                  c.boxes == 1 ? TimerBarModel::firstHandInQuestion(bar.state.IdeName)
                               : TimerBarModel::secondHandInQuestion());
        // None of the ticks behind the box ended the test itself, and the clock stood at 00:00.
        EXPECT_EQ(std::count(tickEnded.begin(), tickEnded.end(), true), 0);
        EXPECT_EQ(bar.state.RemainSeconds, 0);
        EXPECT_EQ(bar.model.timeShown(), QStringLiteral("00:00"));
    }
}

TEST(GradingCover, Countdown)
{
    // A "#" at the end marks the cover for closing: 3# counts down and 0# closes. Without the
    // mark, "3" drops to -1 and stays there.
    const struct {
        const char* text;
        const char* next;
        bool closes;
    } cases[] = {
        {"3", "-1", false}, {"3#", "2#", false}, {"1#", "0#", false},
        {"0#", "0#", true}, {"-1", "-1", false}, {"-1#", "-1#", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const simulator::CoverStep step = simulator::coverTick(QString::fromLatin1(c.text));
        EXPECT_EQ(step.close, c.closes);
        // The next text is compared only while the cover stays open.
        if (!c.closes) {
            EXPECT_EQ(step.labelTime, QString::fromLatin1(c.next));
        }
    }
    // A marked cover closes on the fourth tick after the mark.
    QString text = QStringLiteral("3#");
    int ticks = 0;
    // The steps are 3# to 2#, to 1#, to 0#, then the close, which makes four. The limit of 10
    // stops the loop if the cover never closes.
    for (bool closed = false; !closed && ticks < 10; ++ticks) {
        const auto step = simulator::coverTick(text);
        closed = step.close;
        text = step.labelTime;
    }
    EXPECT_EQ(ticks, 4);
}
