#include "onmachine/ExamBarModel.h"

#include "fakes/FakeDialogs.h"

#include <gtest/gtest.h>

using onmachine::BarOutcome;
using onmachine::ExamBarModel;
using platform::MsgAnswer;

TEST(ExamBarModel, TimeTextPadsSingleDigits)
{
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
    EXPECT_EQ(ExamBarModel::candidateLine(0, QStringLiteral("1234560123456789"), QStringLiteral("Lintra")),
              QStringLiteral("000000000000 姓名：Lintra"));
    EXPECT_EQ(ExamBarModel::candidateLine(1, QStringLiteral("1234560123456789"), QStringLiteral("Lintra")),
              QStringLiteral("1234560123456789 姓名：Lintra"));
}

TEST(ExamBarModel, LoadResetsCountdownAndFirstTickShows8959)
{
    fakes::FakeDialogs dialogs;
    qint32 remain = 17;
    ExamBarModel bar(dialogs, remain);
    bar.setLabelM(QStringLiteral("H"));
    bar.load();
    EXPECT_EQ(remain, 5400);
    EXPECT_EQ(bar.labelM(), QStringLiteral("S"));
    EXPECT_EQ(bar.tick(), BarOutcome::Continue);
    EXPECT_EQ(bar.timeShown(), QStringLiteral("89:59"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(ExamBarModel, WarnsOnceAtFiveMinutes)
{
    fakes::FakeDialogs dialogs;
    qint32 remain = 302;
    ExamBarModel bar(dialogs, remain);
    bar.tick();  // 301
    EXPECT_TRUE(dialogs.messages.empty());
    bar.tick();  // 300
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(bar.timeShown(), QStringLiteral("05:00"));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("系统还剩余5分钟,请考生注意存盘以免影响考试成绩！"));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Kavrin模拟软件"));
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Information);
    bar.tick();  // 299
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST(ExamBarModel, TimeOutAsksForScoreWithoutHandInConfirmation)
{
    for (const auto& [answer, outcome] :
         {std::pair{MsgAnswer::Yes, BarOutcome::EndWithGrading},
          std::pair{MsgAnswer::No, BarOutcome::EndWithoutGrading}}) {
        fakes::FakeDialogs dialogs;
        dialogs.answers = {answer};
        qint32 remain = 2;
        ExamBarModel bar(dialogs, remain);
        EXPECT_EQ(bar.tick(), BarOutcome::Continue);
        EXPECT_EQ(bar.tick(), outcome);
        EXPECT_EQ(bar.timeShown(), QStringLiteral("00:00"));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("是否想知道您的成绩（真实考试没有这一项）"));
        EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Kavrin"));
        EXPECT_EQ(dialogs.messages[0].buttons, platform::MsgButtons::YesNo);
    }
}

TEST(ExamBarModel, HandInPaths)
{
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
        fakes::FakeDialogs dialogs;
        dialogs.answers = r.answers;
        qint32 remain = 4000;
        ExamBarModel bar(dialogs, remain);
        EXPECT_EQ(bar.handIn(QStringLiteral("Visual C++ 6.0")), r.outcome);
        ASSERT_EQ(dialogs.messages.size(), r.boxes);
        EXPECT_EQ(dialogs.messages[0].text,
                  QStringLiteral("交卷前请确保Visual C++ 6.0程序及相关文件全部关闭\r\n"
                                 "确认要交卷吗?若要交卷，则考生不能再次进入"));
        EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Kavrin_信息提示"));
        EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Question);
        EXPECT_EQ(dialogs.messages[0].buttons, platform::MsgButtons::OkCancel);
        EXPECT_EQ(remain, 4000);
    }
}

// A box that runs the timer while it is open, as a modal box's event loop does.
class TickingDialogs final : public platform::Dialogs {
public:
    using platform::Dialogs::message;
    ExamBarModel* bar = nullptr;
    int ticksPerBox = 0;
    std::vector<BarOutcome> nestedOutcomes;
    std::vector<QString> texts;
    std::deque<MsgAnswer> answers;

    MsgAnswer message(const platform::MessageRequest& r) override
    {
        texts.push_back(r.text);
        for (int i = 0; i < ticksPerBox; ++i)
            nestedOutcomes.push_back(bar->tick());
        ticksPerBox = 0;
        const auto a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<QString> openFile(const platform::OpenFileRequest&) override { return {}; }
};

TEST(ExamBarModel, TicksWhileABoxIsOpenNeverStackATimeOut)
{
    TickingDialogs dialogs;
    qint32 remain = 3;
    ExamBarModel bar(dialogs, remain);
    dialogs.bar = &bar;

    // The hand-in box stays open past the end of time; the candidate cancels.
    dialogs.ticksPerBox = 5;
    dialogs.answers = {MsgAnswer::Cancel};
    EXPECT_EQ(bar.handIn(QStringLiteral("IDE")), BarOutcome::Continue);
    EXPECT_EQ(dialogs.texts.size(), 1u);
    for (auto o : dialogs.nestedOutcomes)
        EXPECT_EQ(o, BarOutcome::Continue);
    EXPECT_FALSE(bar.boxOpen());

    // The next tick after the box is closed asks the score question, once.
    dialogs.answers = {MsgAnswer::No};
    dialogs.ticksPerBox = 2;
    dialogs.nestedOutcomes.clear();
    EXPECT_EQ(bar.tick(), BarOutcome::EndWithoutGrading);
    EXPECT_EQ(dialogs.texts.size(), 2u);
    for (auto o : dialogs.nestedOutcomes)
        EXPECT_EQ(o, BarOutcome::Continue);
}
