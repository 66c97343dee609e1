/*
 * Checks the scoring window that the timer bar's hand-in leaves behind. A row number given to
 * ShowTopicInfo fills the question and analysis boxes, or empties them for a heading, and the
 * divider shares the width between the score list and those boxes. The longest test closes the
 * window in several states of the Temp folder and checks that the counters and the clock are reset
 * and the start form returns each time. Each test has to start a test before it hands in, because
 * the hand-in goes through the bar.
 */
#include "WrittenFixture.h"
#include "fakes/ListCopy.h"
#include "fakes/OpeningChecks.h"

#include <QFileInfo>
#include <QTextEdit>
#include <QTreeWidget>

#include <cerrno>
#include <unistd.h>

TEST(QyvScFrm, ReviewRowsAndDivider)
{
    WrittenFixture fx;
    fx.startTest();
    auto* sc = fx.handIn();
    // Rows count from 1 and the headings take rows of their own: row 1 heads the choice questions,
    // rows 2 to 41 hold the 40 of them, row 42 heads the fill-in part and row 43 is its first
    // question.
    sc->ShowTopicInfo(2);
    EXPECT_TRUE(sc->topicBox()->toPlainText().startsWith(QStringLiteral("1. ")));
    EXPECT_FALSE(sc->analysisBox()->toPlainText().isEmpty());
    sc->ShowTopicInfo(1);
    EXPECT_TRUE(sc->topicBox()->toPlainText().isEmpty());
    EXPECT_TRUE(sc->analysisBox()->toPlainText().isEmpty());
    sc->ShowTopicInfo(43);  // fill-in question 1
    EXPECT_TRUE(sc->topicBox()->toPlainText().startsWith(QStringLiteral("1. ")));
    EXPECT_NE(sc->topicBox()->toPlainText(), QString());
    sc->ShowTopicInfo(42);  // the fill-in heading
    EXPECT_TRUE(sc->topicBox()->toPlainText().isEmpty());

    const int list = sc->scoreList()->width();
    const int box = sc->topicBox()->width();
    // The argument is a distance, not a position: what the list gains the boxes lose. Moves that
    // are too long stop where one side reaches width 0, so neither width turns negative.
    sc->moveDivider(30);
    EXPECT_EQ(sc->scoreList()->width(), list + 30);
    EXPECT_EQ(sc->topicBox()->width(), box - 30);
    sc->moveDivider(10000);
    EXPECT_EQ(sc->topicBox()->width(), 0);
    sc->moveDivider(-100000);
    EXPECT_EQ(sc->scoreList()->width(), 0);
}

// No row of the score list looks chosen when the window opens. A question
// and its analysis taller than their boxes open at their beginning when
// the candidate picks them after scrolling the last ones down, and neither
// box takes typing.
TEST(QyvScFrm, OpensWithNoRowChosenAndLongTextsAtTheirBeginning)
{
    WrittenFixture fx;
    // The tall texts go into paper 1, the fixture's paper, before the hand-in, so the window has
    // them from the start.
    for (int question : {1, 2})
        ASSERT_TRUE(fx.gm->DbConnection
                        ->exec(QStringLiteral("UPDATE CC_Choose SET Question_Name = ?, Analysis = ? "
                                              "WHERE GroupID = 1 AND TiID = ?"),
                               {checks::tallText(QStringLiteral("题%1").arg(question)),
                                checks::tallText(QStringLiteral("解析%1").arg(question)), question})
                        .ok());
    fx.startTest();
    auto* sc = fx.handIn();
    ASSERT_NE(sc, nullptr);
    checks::showActive(sc);
    checks::expectNothingChosen(sc->scoreList());
    for (int row : {2, 3}) {
        SCOPED_TRACE(row);
        sc->ShowTopicInfo(row);
        EXPECT_TRUE(sc->topicBox()->toPlainText().startsWith(QStringLiteral("题%1\n").arg(row - 1)));
        for (QTextEdit* box : {sc->topicBox(), sc->analysisBox()}) {
            checks::expectAtStart(box);
            // Scrolling to the end here gives the next row something to undo: row 3 must open at
            // its beginning although row 2 left both boxes at the bottom.
            box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
        }
    }
    checks::expectTypingRefused(sc->topicBox());
    checks::expectTypingRefused(sc->analysisBox());
}

// The score list copies nothing, not even a key from its 标准答案 column.
TEST(QyvScFrm, TheScoreListCopiesNothing)
{
    WrittenFixture fx;
    fx.startTest();
    auto* sc = fx.handIn();
    ASSERT_NE(sc, nullptr);
    checks::expectCopyKeysCopyNothing(sc->scoreList(), 1, 4);
}

TEST(QyvScFrm, UnloadDeletesTempWithoutFollowingLinksAndResets)
{
    WrittenFixture fx;
    fx.startTest();
    const QString temp = QDir(fx.program).filePath(QStringLiteral("Temp"));
    const QString outside = fx.dir.filePath(QStringLiteral("outside"));
    QDir().mkpath(temp + QStringLiteral("/sub"));
    QDir().mkpath(outside);
    QFile keep(outside + QStringLiteral("/keep.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    // The link inside Temp points to a folder outside it. If the deletion followed it, keep.txt
    // would be lost; only the link itself may go.
    ASSERT_EQ(::symlink(outside.toLocal8Bit().constData(),
                        (temp + QStringLiteral("/link")).toLocal8Bit().constData()),
              0);
    auto* sc = fx.handIn();
    // Values other than 0, so that the zeros found after the close can only come from the reset.
    fx.gm->CurChoice = 5;
    fx.gm->CurBlank = 3;
    fx.log.clear();
    sc->OffPicture_Click();
    WrittenFixture::settle();
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
    // The clock goes back to the subject's full time: 5400 seconds are 90 minutes for CC, and WL
    // below gets 7200, or 120 minutes.
    EXPECT_EQ(fx.gm->RemainSeconds, 5400);
    EXPECT_EQ(fx.gm->CurChoice, 0);
    EXPECT_EQ(fx.gm->CurBlank, 0);
    EXPECT_TRUE(fx.log.contains(QStringLiteral("show QyvMain")));
    EXPECT_FALSE(fx.loaded("QyvScFrm"));

    // Without Temp the resets run all the same; a file in Temp's place is removed too.
    fx.gm->SubjectCode = QStringLiteral("WL");
    fx.windows.show(QStringLiteral("QyvScFrm"));
    ASSERT_TRUE(fx.windows.loaded(QStringLiteral("QyvScFrm"))->close());
    WrittenFixture::settle();
    EXPECT_EQ(fx.gm->RemainSeconds, 7200);

    QFile blocker(temp);  // a file named Temp
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    fx.gm->CurChoice = 4;
    fx.windows.show(QStringLiteral("QyvScFrm"));
    fx.windows.loaded(QStringLiteral("QyvScFrm"))->close();
    WrittenFixture::settle();
    EXPECT_EQ(fx.gm->CurChoice, 0);
    EXPECT_FALSE(QFileInfo::exists(temp));

    // A Temp that cannot be removed ends nothing: the resets run and the start form comes back.
    QDir().mkpath(temp + QStringLiteral("/busy"));
    // The hook reports EBUSY for each folder removal and 0 for the other steps, which makes the
    // deletion fail without depending on the permissions of the machine.
    fx.folders.setHooks({[](platform::FolderWalk::Step step, const std::string&) {
                             return step == platform::FolderWalk::Step::RemoveFolder ? EBUSY : 0;
                         },
                         {}});
    fx.gm->SubjectCode = QStringLiteral("CC");
    fx.gm->CurBlank = 2;
    fx.gm->RemainSeconds = 0;
    // The earlier closes brought the start form up, so it is hidden first; otherwise its
    // visibility at the end would prove nothing.
    fx.windows.hide(QStringLiteral("QyvMain"));
    fx.windows.show(QStringLiteral("QyvScFrm"));
    fx.windows.loaded(QStringLiteral("QyvScFrm"))->close();
    WrittenFixture::settle();
    EXPECT_TRUE(QFileInfo::exists(temp + QStringLiteral("/busy")));
    EXPECT_EQ(fx.gm->CurBlank, 0);
    EXPECT_EQ(fx.gm->RemainSeconds, 5400);
    EXPECT_TRUE(fx.visible("QyvMain"));
    EXPECT_FALSE(fx.loaded("QyvScFrm"));
    // The failed deletion is also silent: no message box comes up.
    EXPECT_TRUE(fx.dialogs.messages.empty());
}
