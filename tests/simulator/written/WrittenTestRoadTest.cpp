/*
 * Plays a written test from the paper chooser to the scoring window by clicking its windows, then
 * checks which windows remain, what the bar's labels say and how the answers were scored. Control
 * goes from the chooser to the home, on to the choice or fill-in sheet, and ends by hand-in or
 * timeout. The windows share the fields behind fx.gm, where WrittenPage decides which window the
 * bar's toggle hides or shows. Steps that open or unload windows are followed by settle() before
 * their results are read. Each run has its own WrittenFixture, so no answers carry over.
 */
#include "WrittenFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// HandIn clicks the bar's ClosePicture label, TimeOut lets the last second run out; both must end
// in the same state.
enum class Ending { HandIn, TimeOut };
// HiddenByToggle also opens and fills in the sheets before hiding one, so it must score the same
// as Opened.
enum class Sheets { Opened, NeverOpened, HiddenByToggle };

// Sends a mouse click to the label instead of calling a handler, so the label's own event handling
// is tested too.
void clickBarLabel(WrittenFixture& fx, const char* name)
{
    QTest::mouseClick(fx.barLabel(name), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

// The start form's written button and the chooser's OK on the paper at that list index.
void choosePaper(WrittenFixture& fx, int index)
{
    fx.gm->OperMode = 0;
    fx.gm->WrittenPage = 2;
    // Queued before showModal because the chooser can be found only once that call has loaded it;
    // the timer then fires while the chooser is up. A failing ASSERT in here leaves only the
    // lambda, not the test.
    QTimer::singleShot(0, [&fx, index] {
        auto* chooser =
            qobject_cast<simulator::QyvExtractFrm*>(fx.windows.loaded(QStringLiteral("QyvExtractFrm")));
        ASSERT_NE(chooser, nullptr);
        // The list counts from 0 and papers from 1: index 1 leads to FixedPaperNumber 2.
        chooser->findChild<QComboBox*>(QStringLiteral("FindTopicCombo"))->setCurrentIndex(index);
        chooser->OKButton_Click();
    });
    fx.registry.showModal(QStringLiteral("QyvExtractFrm"));
    WrittenFixture::settle();
}

}  // namespace

TEST(WrittenTestRoad, ChooserOkOpensTheHomeAndTheBarAndAReviewLeadsBackToTheStartForm)
{
    WrittenFixture fx;
    fx.gm->FixedPaperChosen = 0;
    fx.windows.show(QStringLiteral("QyvMain"));
    choosePaper(fx, 1);
    EXPECT_EQ(fx.gm->FixedPaperChosen, 1);
    EXPECT_EQ(fx.gm->FixedPaperNumber, 2);
    EXPECT_FALSE(fx.visible("QyvMain"));
    ASSERT_TRUE(fx.visible("QyvPenForm"));
    EXPECT_TRUE(fx.pen()->topicText()->toPlainText().contains(QStringLiteral("选择题共40题")));
    ASSERT_TRUE(fx.visible("QyvTipForm"));
    EXPECT_LT(fx.log.indexOf(QStringLiteral("show QyvPenForm")),
              fx.log.indexOf(QStringLiteral("show QyvTipForm")));
    EXPECT_EQ(fx.barLabel("TestID")->text(), QStringLiteral("0000000000000000 姓名：练习者"));
    EXPECT_EQ(fx.gm->RemainSeconds, 5400);
    fx.pen()->ChoiceCmd_Click();
    // Leaves an answer behind, so the empty card in the second test proves a reset.
    fx.ch()->clickLetter(1, 0);

    auto* sc = fx.handIn();
    ASSERT_NE(sc, nullptr);
    sc->OffPicture_Click();
    WrittenFixture::settle();
    EXPECT_TRUE(fx.visible("QyvMain"));
    EXPECT_FALSE(fx.loaded("QyvScFrm"));
    // The clock stands at 0 after a hand-in; leaving the scoring window puts back the full 90 × 60
    // = 5400 seconds.
    EXPECT_EQ(fx.gm->RemainSeconds, 5400);

    // The next test: the same home, a fresh bar and untouched sheets.
    simulator::QyvPenForm* home = fx.pen();
    choosePaper(fx, 0);
    EXPECT_EQ(fx.gm->FixedPaperNumber, 1);
    EXPECT_EQ(fx.pen(), home);
    EXPECT_TRUE(fx.visible("QyvPenForm"));
    EXPECT_EQ(fx.barLabel("LabelM")->text(), QStringLiteral("S"));
    home->ChoiceCmd_Click();
    EXPECT_EQ(fx.ch()->chosenLetter(1), QString());
    EXPECT_EQ(fx.gm->WrittenPage, 0);
}

TEST(WrittenTestRoad, TheBarsToggleActsOnTheWindowWrittenPageNames)
{
    // Indexed by WrittenPage: 0 is the choice sheet, 1 the fill-in sheet, 2 the home. Reordering
    // the names would break the loop.
    const char* names[] = {"QyvChFrm", "QyvCmFrm", "QyvPenForm"};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        WrittenFixture fx;
        auto* pen = fx.startTest();
        if (page == 0)
            pen->ChoiceCmd_Click();
        if (page == 1)
            pen->ComplCmd_Click();
        // Page 2 needs no click, as startTest() leaves the home as the current page.
        ASSERT_EQ(fx.gm->WrittenPage, page);
        // Letters count from 0, so 2 is the C read back at the end of the loop.
        if (page == 0)
            fx.ch()->clickLetter(4, 2);
        if (page == 1)
            fx.cm()->answerBox(1)->setText(QStringLiteral("typed"));

        // The ShowPicture text names what the next click does, while LabelM gives the present
        // state: H for hidden, S for shown.
        clickBarLabel(fx, "ShowPicture");
        EXPECT_FALSE(fx.visible(names[page]));
        EXPECT_EQ(fx.barLabel("LabelM")->text(), QStringLiteral("H"));
        EXPECT_EQ(fx.barLabel("ShowPicture")->text(), QStringLiteral("显示窗体"));
        clickBarLabel(fx, "ShowPicture");
        EXPECT_TRUE(fx.visible(names[page]));
        EXPECT_EQ(fx.barLabel("LabelM")->text(), QStringLiteral("S"));
        EXPECT_EQ(fx.barLabel("ShowPicture")->text(), QStringLiteral("隐藏窗体"));
        for (int other = 0; other < 3; ++other)
            EXPECT_TRUE(other == page || !fx.visible(names[other])) << names[other];
        // The checks below read back a sheet's answer, and the home holds none.
        if (page == 2)
            continue;
        // A sheet's own close request hides it and tells the bar; one click shows it again.
        EXPECT_FALSE(fx.windows.loaded(QString::fromLatin1(names[page]))->close());
        EXPECT_FALSE(fx.visible(names[page]));
        EXPECT_EQ(fx.barLabel("LabelM")->text(), QStringLiteral("H"));
        EXPECT_EQ(fx.barLabel("ShowPicture")->text(), QStringLiteral("显示窗体"));
        clickBarLabel(fx, "ShowPicture");
        EXPECT_TRUE(fx.visible(names[page]));
        if (page == 0) {
            EXPECT_EQ(fx.ch()->chosenLetter(4), QStringLiteral("C"));
        } else {
            EXPECT_EQ(fx.cm()->answerBox(1)->text(), QStringLiteral("typed"));
        }
    }
}

TEST(WrittenTestRoad, HandInAndTimeOutScoreTheSheetsAndLeaveOnlyTheScoringWindow)
{
    for (const Ending ending : {Ending::HandIn, Ending::TimeOut}) {
        for (const Sheets sheets : {Sheets::Opened, Sheets::NeverOpened, Sheets::HiddenByToggle}) {
            SCOPED_TRACE(testing::Message() << "ending " << int(ending) << ", sheets " << int(sheets));
            WrittenFixture fx;
            auto* pen = fx.startTest();
            // Reads the rows from the test's own database, so the expected answers and marks
            // follow the data instead of being written in here.
            const simulator::written::WrittenPaperStore store(*fx.gm->DbConnection, QStringLiteral("CC"));
            const auto choice1 = store.choiceRow(1, 1).value().value();
            const auto blank1 = store.blankRow(1, 1).value().value();
            // Turns the answer letter into the card's index, for example C into 2.
            const int right = choice1.Answers.at(0).unicode() - u'A';
            if (sheets != Sheets::NeverOpened) {
                pen->ChoiceCmd_Click();
                fx.ch()->clickLetter(1, right);
                // One letter past the right one, wrapping round: D is 3, and (3 + 1) % 4 gives 0,
                // which is A. Question 2 is therefore wrong whatever its answer.
                fx.ch()->clickLetter(2,
                                     (store.choiceRow(1, 2).value()->Answers.at(0).unicode() - u'A' + 1) % 4);
                fx.ch()->GoBack_Click();
                pen->ComplCmd_Click();
                // Typed on screen and never saved by a change of question.
                fx.cm()->answerBox(1)->setText(
                    QStringLiteral(" ") + blank1.Answers.section(u'`', 0, 0).section(u'~', 0, 0).toUpper()
                    + QStringLiteral("  "));
            }
            if (sheets == Sheets::HiddenByToggle) {
                clickBarLabel(fx, "ShowPicture");
                ASSERT_FALSE(fx.visible("QyvCmFrm"));
                ASSERT_EQ(fx.barLabel("LabelM")->text(), QStringLiteral("H"));
            }
            // Drops the entries from opening and toggling, so the order checks below see only the
            // ending.
            fx.log.clear();
            if (ending == Ending::HandIn) {
                clickBarLabel(fx, "ClosePicture");
            } else {
                // With one second left, a single tick ends the test.
                fx.gm->RemainSeconds = 1;
                fx.bar()->TestTimer_Timer();
            }
            WrittenFixture::settle();

            // Part of the order: the cover, then the scoring window, which releases it while it loads.
            const auto at = [&fx](const char* entry) { return fx.log.indexOf(QString::fromLatin1(entry)); };
            // indexOf gives -1 for a missing entry, which would pass a less-than check, so the
            // first entry's presence is tested before the order.
            EXPECT_GE(at("show QyvScreenForm"), 0);
            EXPECT_LT(at("show QyvScreenForm"), at("hide QyvScreenForm"));
            EXPECT_LT(at("hide QyvScreenForm"), at("show QyvScFrm"));
            EXPECT_TRUE(fx.log.contains(QStringLiteral("QyvScreenForm.LabelTime 3#")));
            EXPECT_LT(at("unload QyvChFrm"), at("unload QyvCmFrm"));
            EXPECT_GE(at("unload QyvTipForm"), 0);
            // What is left: the scoring window over the hidden home.
            EXPECT_FALSE(fx.loaded("QyvTipForm"));
            EXPECT_FALSE(fx.loaded("QyvChFrm"));
            EXPECT_FALSE(fx.loaded("QyvCmFrm"));
            EXPECT_FALSE(fx.loaded("QyvScreenForm"));
            EXPECT_TRUE(fx.visible("QyvScFrm"));
            EXPECT_TRUE(fx.loaded("QyvPenForm"));
            EXPECT_FALSE(fx.visible("QyvPenForm"));
            EXPECT_FALSE(fx.visible("QyvMain"));
            EXPECT_EQ(fx.gm->FixedPaperChosen, 0);
            EXPECT_EQ(fx.gm->ForceClose, 0);
            EXPECT_EQ(fx.gm->RemainSeconds, 0);
            EXPECT_TRUE(fx.dialogs.messages.empty());

            auto* sc = qobject_cast<simulator::QyvScFrm*>(fx.windows.loaded(QStringLiteral("QyvScFrm")));
            ASSERT_NE(sc, nullptr);
            const auto& rows = sc->scored().rows;
            // With 40 choice questions this is 42: index 0 is the choice heading, 1 to 40 the
            // questions, 41 the fill-in heading and 42 fill-in question 1.
            const size_t blankRow1 = size_t(fx.gm->ChoiceCount) + 2;  // row C + 2 + 1, counted from 0
            ASSERT_GT(rows.size(), blankRow1);
            if (sheets == Sheets::NeverOpened) {
                EXPECT_EQ(sc->scoreLabel()->text(), QStringLiteral("0"));
                for (const auto& row : rows)
                    EXPECT_TRUE(row.heading || row.columns[0] == QStringLiteral("F"));
                EXPECT_TRUE(rows[1].columns[5].isEmpty());
                // An unanswered choice leaves column 5 empty, while an unanswered blank still
                // shows its number with empty brackets.
                EXPECT_EQ(rows[blankRow1].columns[5], QStringLiteral("1.()"));
                continue;
            }
            EXPECT_EQ(rows[1].columns[0], QStringLiteral("T"));
            EXPECT_EQ(rows[1].columns[5], choice1.Answers);
            EXPECT_EQ(rows[2].columns[0], QStringLiteral("F"));
            EXPECT_EQ(rows[blankRow1].number, 1);
            // Right although typed in capitals with spaces around it, so scoring must ignore both.
            EXPECT_EQ(rows[blankRow1].columns[0], QStringLiteral("T"));
            EXPECT_EQ(sc->scoreList()->topLevelItem(int(blankRow1))->foreground(0).color(),
                      QColor(0, 0, 255));
            // Only choice 1 and fill-in 1 earn marks. A fill-in counts its mark once per box:
            // marks of 1 and 2 with one box would give 1 + 1 × 2 = 3.
            EXPECT_EQ(sc->scoreLabel()->text(),
                      (choice1.Mark_Value + blank1.Empty_Number * blank1.Mark_Value).text());
        }
    }
}
