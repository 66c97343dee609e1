#include "PracticeWindowFixture.h"

#include <QTimer>
#include <gtest/gtest.h>

using platform::MsgAnswer;

TEST(TipForm, CountdownTextsAndCandidateLine)
{
    PracticeFixture fx;
    fx.module->RemainSeconds = 12;
    fx.practice();
    auto* bar = fx.bar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(fx.module->RemainSeconds, 5400);
    EXPECT_EQ(fx.label(bar, "TestID")->text(), QStringLiteral("000000000000 姓名：Lintra"));
    EXPECT_EQ(bar->timer()->interval(), 1000);
    EXPECT_TRUE(bar->timer()->isActive());
    bar->tick();
    EXPECT_EQ(fx.label(bar, "Time")->text(), QStringLiteral("89:59"));
    fx.module->RemainSeconds = 546;
    bar->tick();
    EXPECT_EQ(fx.label(bar, "Time")->text(), QStringLiteral("09:05"));
}

TEST(TipForm, NoAfterAMockTestReturnsInThePracticeState)
{
    PracticeFixture fx;
    fx.module->ExamMode = 1;
    QPointer<QWidget> bar = fx.windows.load(QStringLiteral("TipForm"));
    fx.module->RemainSeconds = 1;
    fx.dialogs.answers = {MsgAnswer::No};
    static_cast<onmachine::TipForm*>(bar.data())->tick();
    fx.flush();
    EXPECT_TRUE(bar.isNull());
    EXPECT_TRUE(fx.windows.log.contains(QStringLiteral("unload TestOperSubjectForm")));
    EXPECT_TRUE(fx.windows.log.contains(QStringLiteral("show FunctionForm")));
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
    EXPECT_FALSE(w->close());
    EXPECT_EQ(fx.pictureOf(show), QStringLiteral("res\\TipB2.bmp"));
    QTest::mousePress(show, Qt::LeftButton);
    EXPECT_EQ(fx.pictureOf(show), QStringLiteral("res\\TipB3.bmp"));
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
    fx.module->RemainSeconds = 1;
    fx.dialogs.answers = {MsgAnswer::No};
    bar->tick();
    fx.flush();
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
    fx.dialogs.answers = {MsgAnswer::Cancel};
    fx.click(bar, "ClosePicture");
    EXPECT_FALSE(w.isNull());
    EXPECT_TRUE(bar->timer()->isActive());

    fx.dialogs.answers = {MsgAnswer::Ok, MsgAnswer::Yes};
    fx.click(bar, "ClosePicture");
    fx.flush();
    const qsizetype cover = fx.windows.log.indexOf(QStringLiteral("show ScreenForm"));
    const qsizetype result = fx.windows.log.indexOf(QStringLiteral("show OperScoreForm"));
    ASSERT_GE(cover, 0);
    EXPECT_GT(result, cover);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(bar.isNull());
    EXPECT_EQ(fx.module->ForceClose, 0);
    EXPECT_EQ(fx.module->RemainSeconds, 0);
    EXPECT_FALSE(fx.windows.log.contains(QStringLiteral("show FunctionForm")));
}

TEST(TipForm, MockTestLineAndWindow)
{
    PracticeFixture fx;
    fx.module->ExamMode = 1;
    auto* bar = new onmachine::TipForm(*fx.module, fx.windows);
    EXPECT_EQ(fx.label(bar, "TestID")->text(), QStringLiteral("3601021700012347 姓名：Lintra"));
    fx.click(bar, "ShowPicture");
    EXPECT_TRUE(fx.windows.log.contains(QStringLiteral("hide TestOperSubjectForm")));
    delete bar;
}
