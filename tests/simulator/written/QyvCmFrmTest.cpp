/*
 * Drives the fill-in answer window through WrittenFixture and checks that the question list, the
 * current question in CurBlank, the answer boxes and the stored answers stay in step. Choosing
 * another question stores the text of the boxes being left and then refills them, so the tests
 * type, move away and look at both the store and the boxes. The rest covers how many boxes a
 * question shows, the read-only question text, copying from the list and the close request.
 */
#include "WrittenFixture.h"
#include "fakes/ListCopy.h"
#include "fakes/OpeningChecks.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

TEST(QyvCmFrm, ListStoreAndBoxes)
{
    WrittenFixture fx;
    auto* cm = fx.cm();
    QTreeWidget* list = cm->testList();
    EXPECT_EQ(fx.gm->BlankCount, list->topLevelItemCount());
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("填空题"));
    EXPECT_EQ(list->topLevelItem(2)->text(1), QStringLiteral("第 3 题"));
    EXPECT_EQ(fx.gm->CurBlank, 1);
    EXPECT_EQ(cm->boxesInUse(), 1);
    EXPECT_EQ(cm->blankLabel(1)->text(), QStringLiteral("1"));

    // Type, change question, come back.
    cm->answerBox(1)->setText(QStringLiteral("64"));
    list->setCurrentItem(list->topLevelItem(2));
    cm->chooseSelectedQuestion();
    EXPECT_EQ(fx.gm->CurBlank, 3);
    // The labels carry the numbers of the blanks, not of the question: question 3 has two blanks,
    // which are numbered 3 and 4.
    EXPECT_EQ(cm->boxesInUse(), 2);
    EXPECT_EQ(cm->blankLabel(1)->text(), QStringLiteral("3"));
    EXPECT_EQ(cm->blankLabel(2)->text(), QStringLiteral("4"));
    EXPECT_TRUE(cm->answerBox(1)->text().isEmpty());
    cm->answerBox(1)->setText(QStringLiteral("a"));
    cm->answerBox(2)->setText(QStringLiteral("d"));
    list->setCurrentItem(list->topLevelItem(0));
    // Up has nowhere to go from the top row, so question 1 is still selected at the release and
    // its stored 64 returns to the box.
    QTest::keyClick(list, Qt::Key_Up);  // the key release acts on the selection
    EXPECT_EQ(fx.gm->CurBlank, 1);
    EXPECT_EQ(cm->answerBox(1)->text(), QStringLiteral("64"));
    EXPECT_EQ(cm->storedAnswer(3, 2), QStringLiteral("d"));
    EXPECT_TRUE(cm->storedAnswer(3, 3).isEmpty());

    // No row selected: nothing happens.
    list->clearSelection();
    list->setCurrentItem(nullptr);
    // This text must not reach the store: with no row selected the call leaves the earlier 64 in
    // place.
    cm->answerBox(1)->setText(QStringLiteral("changed"));
    cm->chooseSelectedQuestion();
    EXPECT_EQ(cm->storedAnswer(1, 1), QStringLiteral("64"));
}

// The list of fill-in questions copies nothing.
TEST(QyvCmFrm, TheQuestionListCopiesNothing)
{
    WrittenFixture fx;
    checks::expectCopyKeysCopyNothing(fx.cm()->testList(), 1, 1);
}

TEST(QyvCmFrm, BoxesFollowEmptyNumber)
{
    WrittenFixture fx;
    fx.gm->FixedPaperNumber = 9;
    // 1, 2 and 4 are usable counts; 0 and 5 lie outside 1 to 4 and must give no box at all rather
    // than a clamped number.
    const int numbers[] = {1, 2, 4, 0, 5};
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(
            fx.gm->DbConnection
                ->exec(QStringLiteral("INSERT INTO CC_blanks VALUES (9, ?, 'q', 'a~b~c~d', '2', ?, ?, 'x')"),
                       {i + 1, QString::number(numbers[i]), QString::number(10 * i + 1)})
                .ok());
    auto* cm = fx.cm();
    for (int i = 0; i < 5; ++i) {
        fx.gm->CurBlank = i + 1;
        cm->GotoBlankTopic();
        const int shown = numbers[i] >= 1 && numbers[i] <= 4 ? numbers[i] : 0;
        EXPECT_EQ(cm->boxesInUse(), shown) << numbers[i];
        for (int k = 1; k <= 4; ++k) {
            // isVisibleTo tells whether the box would show along with its window, so the check
            // works although the window itself is not shown here.
            EXPECT_EQ(cm->answerBox(k)->isVisibleTo(cm), k <= shown) << numbers[i] << " " << k;
            EXPECT_EQ(cm->blankLabel(k)->isVisibleTo(cm), k <= shown);
            // The numbering runs on from the row's first number, under hidden boxes too: for i = 2
            // the row holds 21 and the labels read 21 to 24.
            EXPECT_EQ(cm->blankLabel(k)->text(), QString::number(10 * i + k));
        }
    }
    // A question the paper lacks shows no box and stores nothing.
    fx.gm->CurBlank = 6;
    cm->ShowBlankTopic();
    EXPECT_EQ(cm->boxesInUse(), 0);
}

// Every fill-in question of the paper in one box, taller than the box: it
// opens at its beginning and takes no typing.
TEST(QyvCmFrm, TheQuestionsOpenAtTheirBeginningAndTakeNoTyping)
{
    WrittenFixture fx;
    fx.startTest()->ComplCmd_Click();
    QTextEdit* box = fx.cm()->questionBox();
    checks::showActive(fx.cm());
    checks::expectAtStart(box);
    EXPECT_TRUE(box->toPlainText().startsWith(QStringLiteral("1. ")));
    checks::expectTypingRefused(box);
}

TEST(QyvCmFrm, CloseRequestSavesHidesAndMarksTheBar)
{
    WrittenFixture fx;
    fx.startTest()->ComplCmd_Click();
    auto* cm = fx.cm();
    cm->answerBox(1)->setText(QStringLiteral("x"));
    // The window turns the close down and hides instead, so it stays loaded and its store can
    // still be read below.
    EXPECT_FALSE(cm->close());
    EXPECT_FALSE(cm->isVisible());
    EXPECT_EQ(cm->storedAnswer(1, 1), QStringLiteral("x"));
    EXPECT_EQ(fx.barLabel("LabelM")->text(), QStringLiteral("H"));
    EXPECT_EQ(fx.barLabel("ShowPicture")->text(), QStringLiteral("显示窗体"));
}
