/*
 * Checks the windows of a written test one by one, then together from choosing a paper to leaving
 * the scoring window. The home raises RebuildSheets, and the choice card's next activation empties
 * itself and lowers the flag. The fill-in sheet stores what was typed when the question changes or
 * the sheet closes, and the hand-in scores what both sheets hold. The bar's labels must follow
 * each hide and show, so tests that read them call startTest() or choose a paper first. The last
 * tests cover the review list and the clean-up done as the scoring window unloads.
 */
#include "WrittenFixture.h"
#include "simulator/SubjectProfile.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <cerrno>
#include <unistd.h>

using simulator::written::cardPlace;

namespace {

bool bold(QLabel* l)
{
    return l->font().bold();
}
// WindowText is the palette role a label draws its text with; Window, read below, is its
// background.
QColor textColour(QLabel* l)
{
    return l->palette().color(QPalette::WindowText);
}
QColor back(QLabel* l)
{
    return l->palette().color(QPalette::Window);
}

}  // namespace

TEST(QyvPenForm, RulesTextByCode)
{
    WrittenFixture fx;
    for (const char* code : {"CC", "WL", "VB", "SJ"}) {
        fx.gm->SubjectCode = QString::fromLatin1(code);
        // Built directly and after SubjectCode is set, because the rules text is expected as soon
        // as the constructor returns.
        simulator::QyvPenForm pen(fx.services());
        EXPECT_EQ(pen.topicText()->toPlainText(),
                  simulator::findSubjectProfile(fx.gm->SubjectCode)->writtenRules);
        // The form itself is never shown here, so isVisible() would be false; isVisibleTo() asks
        // whether the box would appear along with its form.
        EXPECT_TRUE(pen.topicText()->isVisibleTo(&pen));
        EXPECT_EQ(pen.labelLevel()->text(), fx.gm->SubjectTitle);
        // The flag is up after the home is built, which makes the choice card start empty at its
        // next activation.
        EXPECT_EQ(fx.gm->RebuildSheets, 1);
    }
    fx.gm->SubjectCode = QStringLiteral("CC");
    simulator::QyvPenForm cc(fx.services());
    // Fixed phrases are checked as well, since comparing with the profile alone would pass
    // whatever the profile said.
    EXPECT_TRUE(cc.topicText()->toPlainText().contains(QStringLiteral("选择题共40题")));
    EXPECT_TRUE(cc.topicText()->toPlainText().contains(QStringLiteral("90分钟")));
}

TEST(QyvPenForm, ReturnAndCloseOverPaperAndForceClose)
{
    WrittenFixture fx;
    auto* pen = fx.startTest();
    // A paper under test: only the refusal.
    pen->OffPicture_Click();
    // An ASSERT, because the lines below read element 0.
    ASSERT_EQ(fx.dialogs.messages.size(), 1u);
    EXPECT_EQ(fx.dialogs.messages[0].text, QStringLiteral("你未交卷，请交卷后返回软件主界面"));
    EXPECT_EQ(fx.dialogs.messages[0].caption, QStringLiteral("Quillex"));
    EXPECT_EQ(fx.dialogs.messages[0].icon, platform::MsgIcon::None);
    EXPECT_TRUE(pen->isVisible());

    // Alt+F4 while ForceClose is 0 only hides; the bar stays.
    EXPECT_FALSE(pen->close());
    EXPECT_FALSE(pen->isVisible());
    EXPECT_TRUE(fx.loaded("QyvPenForm"));
    EXPECT_TRUE(fx.loaded("QyvTipForm"));
    // As after the sheets' close, the bar's switch offers to show the home again.
    auto* bar = fx.windows.loaded(QStringLiteral("QyvTipForm"));
    EXPECT_EQ(bar->findChild<QLabel*>(QStringLiteral("LabelM"))->text(), QStringLiteral("H"));
    EXPECT_EQ(bar->findChild<QLabel*>(QStringLiteral("ShowPicture"))->text(), QStringLiteral("显示窗体"));

    // No paper: the return button hides the home and shows the start form.
    fx.gm->FixedPaperChosen = 0;
    // The refused close left the home hidden; it has to be visible again for the button's hiding
    // to be noticed.
    fx.windows.show(QStringLiteral("QyvPenForm"));
    fx.log.clear();
    pen->OffPicture_Click();
    EXPECT_FALSE(pen->isVisible());
    EXPECT_TRUE(fx.log.contains(QStringLiteral("show QyvMain")));
    EXPECT_TRUE(fx.loaded("QyvPenForm"));
    EXPECT_TRUE(fx.loaded("QyvTipForm"));

    // With ForceClose set the close unloads the home and with it the bar.
    fx.gm->ForceClose = -1;
    EXPECT_TRUE(pen->close());
    WrittenFixture::settle();
    EXPECT_FALSE(fx.loaded("QyvPenForm"));
    EXPECT_FALSE(fx.loaded("QyvTipForm"));
    EXPECT_EQ(fx.gm->ForceClose, 0);
}

// The page number has to change together with the window, because the bar's toggle finds its
// target by it: 0 for choice, 1 for fill-in, 2 for the home.
TEST(QyvPenForm, SheetButtonsSetTheWrittenPage)
{
    WrittenFixture fx;
    auto* pen = fx.startTest();
    pen->ChoiceCmd_Click();
    EXPECT_EQ(fx.gm->WrittenPage, 0);
    EXPECT_FALSE(pen->isVisible());
    EXPECT_TRUE(fx.ch()->isVisible());
    fx.ch()->GoBack_Click();
    EXPECT_EQ(fx.gm->WrittenPage, 2);
    EXPECT_TRUE(pen->isVisible());
    pen->ComplCmd_Click();
    EXPECT_EQ(fx.gm->WrittenPage, 1);
    EXPECT_TRUE(fx.cm()->isVisible());
    // BitmapCursor is the shape Qt reports for a cursor made from a picture, so this shows that
    // the button has its own image.
    EXPECT_EQ(pen->findChild<QWidget*>(QStringLiteral("ChoiceCmd"))->cursor().shape(), Qt::BitmapCursor);
}

TEST(ChoiceCard, LayoutInTwips)
{
    // Expected places for one question: the number's rectangle, the left edge of its letters and
    // the top of letter D.
    struct Case {
        int question;
        QRect number;
        int leftLetters;
        int topD;
    };
    // Ten questions to a row, 410 twips apart, with rows 1000 apart. Question 40 is the tenth in
    // the fourth row: x = 160 + 9 × 410 = 3850, y = 120 + 3 × 1000 = 3120. The letters start 60 to
    // the left of the number.
    const Case cases[] = {
        {1, {160, 120, 255, 255}, 100, 910},      {10, {3850, 120, 255, 255}, 3790, 910},
        {11, {160, 1120, 255, 255}, 100, 1910},   {40, {3850, 3120, 255, 255}, 3790, 3910},
        {60, {3850, 5120, 255, 255}, 3790, 5910},
    };
    for (const Case& c : cases) {
        const auto place = cardPlace(c.question);
        EXPECT_EQ(place.number, c.number) << c.question;
        EXPECT_EQ(place.letters[0].x(), c.leftLetters) << c.question;
        EXPECT_EQ(place.letters[3].y(), c.topD) << c.question;
        // A lies 570 above D, at 340 for question 1. B and C are not checked here.
        EXPECT_EQ(place.letters[0].y(), c.topD - 570) << c.question;
    }
}

TEST(QyvChFrm, CardClicksAndNumberMarks)
{
    WrittenFixture fx;
    auto* ch = fx.ch();
    EXPECT_EQ(fx.gm->ChoiceCount, 40);
    // Question 1 is current from the start, so its number is marked before anything is answered.
    EXPECT_TRUE(bold(ch->numberLabel(1)));
    EXPECT_EQ(textColour(ch->numberLabel(1)), QColor(0, 0, 255));
    EXPECT_FALSE(bold(ch->numberLabel(2)));
    EXPECT_EQ(ch->chosenLetter(1), QString());
    EXPECT_TRUE(ch->questionBox()->isReadOnly());
    // The text of the last question is in the box too, so the paper is one long text and not a
    // page per question.
    EXPECT_TRUE(ch->questionBox()->toPlainText().contains(QStringLiteral("40. ")));

    // The second click replaces the first: B gives way to C, and the loop below checks that B has
    // its unchosen colours back.
    ch->clickLetter(5, 1);
    ch->clickLetter(5, 2);
    EXPECT_EQ(ch->chosenLetter(5), QStringLiteral("C"));
    EXPECT_EQ(back(ch->letterLabel(5, 2)), QColor(Qt::black));
    EXPECT_EQ(textColour(ch->letterLabel(5, 2)), QColor(Qt::white));
    for (int k : {0, 1, 3}) {
        EXPECT_EQ(back(ch->letterLabel(5, k)), QColor(Qt::white));
        EXPECT_EQ(textColour(ch->letterLabel(5, k)), QColor(255, 0, 0));
    }
    // Clicking the chosen letter again keeps it; a click never clears an answer.
    ch->clickLetter(5, 2);
    EXPECT_EQ(ch->chosenLetter(5), QStringLiteral("C"));

    // A click on the label itself chooses too.
    QTest::mouseClick(ch->letterLabel(3, 0), Qt::LeftButton);
    ch->clickLetter(7, 3);
    // Number 1 was never answered but keeps the mark it had as the current question, while 2,
    // never visited, has none.
    for (int q : {1, 3, 5, 7})
        EXPECT_TRUE(bold(ch->numberLabel(q))) << q;
    EXPECT_FALSE(bold(ch->numberLabel(2)));
    EXPECT_EQ(ch->chosenLetter(3), QStringLiteral("A"));
    EXPECT_EQ(fx.gm->CurChoice, 7);

    // Hiding and showing keeps the card; an activation without the flag rebuilds nothing.
    fx.gm->RebuildSheets = 0;
    ch->hide();
    ch->show();
    ch->Form_Activate();
    EXPECT_EQ(ch->chosenLetter(7), QStringLiteral("D"));
    // After the home's load the first activation empties the card once.
    fx.gm->RebuildSheets = 1;
    // With the flag up, one activation clears the answers, lowers the flag and makes question 1
    // current again.
    ch->Form_Activate();
    EXPECT_EQ(ch->chosenLetter(7), QString());
    EXPECT_EQ(fx.gm->RebuildSheets, 0);
    EXPECT_EQ(fx.gm->CurChoice, 1);
}

TEST(QyvChFrm, CloseRequestHidesAndMarksTheBar)
{
    WrittenFixture fx;
    // Goes through startTest() because the bar must exist for its labels to be checked.
    fx.startTest()->ChoiceCmd_Click();
    auto* ch = fx.ch();
    ch->clickLetter(2, 1);
    EXPECT_FALSE(ch->close());
    EXPECT_FALSE(ch->isVisible());
    EXPECT_EQ(fx.barLabel("LabelM")->text(), QStringLiteral("H"));
    EXPECT_EQ(fx.barLabel("ShowPicture")->text(), QStringLiteral("显示窗体"));
    // Shown directly and not by the bar, so the check is only that hiding kept the answer.
    ch->show();
    EXPECT_EQ(ch->chosenLetter(2), QStringLiteral("B"));
}

TEST(WrittenCopyGuard, CtrlCEmptiesTheClipboardCtrlShiftCPasses)
{
    WrittenFixture fx;
    auto* ch = fx.ch();
    QTextEdit* box = ch->questionBox();
    box->selectAll();
    // With text selected and the clipboard filled, an empty clipboard afterwards proves that the
    // shortcut wiped it, not merely that it copied nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // Not intercepted: the box handles it as it would (it copies nothing on that chord).
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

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
    EXPECT_EQ(cm->boxesInUse(), 2);
    // Blanks are numbered through the whole paper, not within a question: question 3 has two
    // boxes, labelled 3 and 4.
    EXPECT_EQ(cm->blankLabel(1)->text(), QStringLiteral("3"));
    EXPECT_EQ(cm->blankLabel(2)->text(), QStringLiteral("4"));
    // Text typed for question 1 must not stay in the box for question 3.
    EXPECT_TRUE(cm->answerBox(1)->text().isEmpty());
    cm->answerBox(1)->setText(QStringLiteral("a"));
    cm->answerBox(2)->setText(QStringLiteral("d"));
    list->setCurrentItem(list->topLevelItem(0));
    // The first row is already current, so the key moves nothing; it is the release that loads
    // question 1 and stores question 3.
    QTest::keyClick(list, Qt::Key_Up);  // the key release acts on the selection
    EXPECT_EQ(fx.gm->CurBlank, 1);
    EXPECT_EQ(cm->answerBox(1)->text(), QStringLiteral("64"));
    EXPECT_EQ(cm->storedAnswer(3, 2), QStringLiteral("d"));
    EXPECT_TRUE(cm->storedAnswer(3, 3).isEmpty());

    // No row selected: nothing happens.
    list->clearSelection();
    // Both selection and current item are cleared, so neither can supply a question to go to.
    list->setCurrentItem(nullptr);
    cm->answerBox(1)->setText(QStringLiteral("changed"));
    cm->chooseSelectedQuestion();
    // The new text stays on screen only. Without a chosen row nothing is stored, and the earlier
    // 64 survives.
    EXPECT_EQ(cm->storedAnswer(1, 1), QStringLiteral("64"));
}

TEST(QyvCmFrm, BoxesFollowEmptyNumber)
{
    WrittenFixture fx;
    // Set before the sheet is first asked for, so that the sheet works on the rows inserted below.
    fx.gm->FixedPaperNumber = 9;
    // One row for each count worth trying: 1, 2 and 4 fit the sheet's four boxes, 0 and 5 fall
    // outside.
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
        // A count outside 1 to 4 shows no box at all; 5 is not cut down to 4.
        const int shown = numbers[i] >= 1 && numbers[i] <= 4 ? numbers[i] : 0;
        EXPECT_EQ(cm->boxesInUse(), shown) << numbers[i];
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(cm->answerBox(k)->isVisibleTo(cm), k <= shown) << numbers[i] << " " << k;
            EXPECT_EQ(cm->blankLabel(k)->isVisibleTo(cm), k <= shown);
            // Numbering runs from the row's last number and is set on hidden labels too. The third
            // row (i = 2) starts at 21, so its labels read 21 to 24.
            EXPECT_EQ(cm->blankLabel(k)->text(), QString::number(10 * i + k));
        }
    }
    // A question the paper lacks shows no box and stores nothing.
    fx.gm->CurBlank = 6;
    cm->ShowBlankTopic();
    EXPECT_EQ(cm->boxesInUse(), 0);
}

TEST(QyvCmFrm, CloseRequestSavesHidesAndMarksTheBar)
{
    WrittenFixture fx;
    fx.startTest()->ComplCmd_Click();
    auto* cm = fx.cm();
    cm->answerBox(1)->setText(QStringLiteral("x"));
    EXPECT_FALSE(cm->close());
    EXPECT_FALSE(cm->isVisible());
    // Closing stores the box's text at once, without a change of question.
    EXPECT_EQ(cm->storedAnswer(1, 1), QStringLiteral("x"));
    EXPECT_EQ(fx.barLabel("LabelM")->text(), QStringLiteral("H"));
    EXPECT_EQ(fx.barLabel("ShowPicture")->text(), QStringLiteral("显示窗体"));
}

namespace {

// The way a test ends must make no difference to the checks that follow it, so they are written
// once for both values.
enum class Ending { HandIn, TimeOut };
// NeverOpened covers a hand-in with no sheet ever shown, which must still produce a full list of
// rows.
enum class Sheets { Opened, NeverOpened, HiddenByToggle };

// The label is looked up in the bar by object name; the click lands 5 pixels in from its top left
// corner.
void clickBarLabel(WrittenFixture& fx, const char* name)
{
    QTest::mouseClick(fx.barLabel(name), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

// The start form's written button and the chooser's OK on the paper at that list index.
void choosePaper(WrittenFixture& fx, int index)
{
    // Both fields are set before the chooser opens, standing in for the start form's written
    // button.
    fx.gm->OperMode = 0;
    fx.gm->WrittenPage = 2;
    // index is copied into the lambda, while fx is held by reference and must outlive the modal
    // call below.
    QTimer::singleShot(0, [&fx, index] {
        auto* chooser =
            qobject_cast<simulator::QyvExtractFrm*>(fx.windows.loaded(QStringLiteral("QyvExtractFrm")));
        ASSERT_NE(chooser, nullptr);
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
    // Cleared first, so that the 1 found after choosing can only come from the chooser's OK.
    fx.gm->FixedPaperChosen = 0;
    fx.windows.show(QStringLiteral("QyvMain"));
    choosePaper(fx, 1);
    EXPECT_EQ(fx.gm->FixedPaperChosen, 1);
    EXPECT_EQ(fx.gm->FixedPaperNumber, 2);
    EXPECT_FALSE(fx.visible("QyvMain"));
    ASSERT_TRUE(fx.visible("QyvPenForm"));
    EXPECT_TRUE(fx.pen()->topicText()->toPlainText().contains(QStringLiteral("选择题共40题")));
    ASSERT_TRUE(fx.visible("QyvTipForm"));
    // The bar must be shown after the home; the log keeps the order in which windows were shown.
    EXPECT_LT(fx.log.indexOf(QStringLiteral("show QyvPenForm")),
              fx.log.indexOf(QStringLiteral("show QyvTipForm")));
    EXPECT_EQ(fx.barLabel("TestID")->text(), QStringLiteral("0000000000000000 姓名：练习者"));
    EXPECT_EQ(fx.gm->RemainSeconds, 5400);
    fx.pen()->ChoiceCmd_Click();
    fx.ch()->clickLetter(1, 0);

    auto* sc = fx.handIn();
    ASSERT_NE(sc, nullptr);
    // Leaves the review, which unloads the scoring window and brings back the start form.
    sc->OffPicture_Click();
    WrittenFixture::settle();
    EXPECT_TRUE(fx.visible("QyvMain"));
    EXPECT_FALSE(fx.loaded("QyvScFrm"));
    EXPECT_EQ(fx.gm->RemainSeconds, 5400);

    // The next test: the same home, a fresh bar and untouched sheets.
    simulator::QyvPenForm* home = fx.pen();
    choosePaper(fx, 0);
    EXPECT_EQ(fx.gm->FixedPaperNumber, 1);
    EXPECT_EQ(fx.pen(), home);
    EXPECT_TRUE(fx.visible("QyvPenForm"));
    EXPECT_EQ(fx.barLabel("LabelM")->text(), QStringLiteral("S"));
    home->ChoiceCmd_Click();
    // An empty string means no letter chosen: the A clicked in the first test is gone.
    EXPECT_EQ(fx.ch()->chosenLetter(1), QString());
    EXPECT_EQ(fx.gm->WrittenPage, 0);
}

TEST(WrittenTestRoad, TheBarsToggleActsOnTheWindowWrittenPageNames)
{
    const char* names[] = {"QyvChFrm", "QyvCmFrm", "QyvPenForm"};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        // A new fixture for each page, so a toggle left over from one page cannot affect the next.
        WrittenFixture fx;
        auto* pen = fx.startTest();
        if (page == 0)
            pen->ChoiceCmd_Click();
        if (page == 1)
            pen->ComplCmd_Click();
        ASSERT_EQ(fx.gm->WrittenPage, page);
        if (page == 0)
            fx.ch()->clickLetter(4, 2);
        if (page == 1)
            fx.cm()->answerBox(1)->setText(QStringLiteral("typed"));

        clickBarLabel(fx, "ShowPicture");
        EXPECT_FALSE(fx.visible(names[page]));
        EXPECT_EQ(fx.barLabel("LabelM")->text(), QStringLiteral("H"));
        EXPECT_EQ(fx.barLabel("ShowPicture")->text(), QStringLiteral("显示窗体"));
        clickBarLabel(fx, "ShowPicture");
        EXPECT_TRUE(fx.visible(names[page]));
        EXPECT_EQ(fx.barLabel("LabelM")->text(), QStringLiteral("S"));
        EXPECT_EQ(fx.barLabel("ShowPicture")->text(), QStringLiteral("隐藏窗体"));
        // Only the current page's window may be visible; showing one must not bring up another.
        for (int other = 0; other < 3; ++other)
            EXPECT_TRUE(other == page || !fx.visible(names[other])) << names[other];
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
            // The answer has outlived two hidings, one by the toggle and one by the close request.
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
            const simulator::written::WrittenPaperStore store(*fx.gm->DbConnection, QStringLiteral("CC"));
            const auto choice1 = store.choiceRow(1, 1).value().value();
            const auto blank1 = store.blankRow(1, 1).value().value();
            const int right = choice1.Answers.at(0).unicode() - u'A';
            if (sheets != Sheets::NeverOpened) {
                pen->ChoiceCmd_Click();
                fx.ch()->clickLetter(1, right);
                fx.ch()->clickLetter(2,
                                     (store.choiceRow(1, 2).value()->Answers.at(0).unicode() - u'A' + 1) % 4);
                // Back to the home first, as a student would do, since the fill-in button is on
                // the home.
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
            fx.log.clear();
            if (ending == Ending::HandIn) {
                clickBarLabel(fx, "ClosePicture");
            } else {
                // The handler is called directly, so the test need not wait for a real second to
                // pass.
                fx.gm->RemainSeconds = 1;
                fx.bar()->TestTimer_Timer();
            }
            WrittenFixture::settle();

            // Part of the order: the cover, then the scoring window, which releases it while it loads.
            const auto at = [&fx](const char* entry) { return fx.log.indexOf(QString::fromLatin1(entry)); };
            // Presence first, then order: each less-than check starts from an entry already known
            // to be there, so the later ones must exist as well.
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
            // With no paper under test, the home's return button works again instead of refusing.
            EXPECT_EQ(fx.gm->FixedPaperChosen, 0);
            EXPECT_EQ(fx.gm->ForceClose, 0);
            EXPECT_EQ(fx.gm->RemainSeconds, 0);
            // Neither ending may stop at a message box.
            EXPECT_TRUE(fx.dialogs.messages.empty());

            auto* sc = qobject_cast<simulator::QyvScFrm*>(fx.windows.loaded(QStringLiteral("QyvScFrm")));
            ASSERT_NE(sc, nullptr);
            const auto& rows = sc->scored().rows;
            const size_t blankRow1 = size_t(fx.gm->ChoiceCount) + 2;  // row C + 2 + 1, counted from 0
            ASSERT_GT(rows.size(), blankRow1);
            if (sheets == Sheets::NeverOpened) {
                EXPECT_EQ(sc->scoreLabel()->text(), QStringLiteral("0"));
                // Heading rows carry no mark; the others must all be F when nothing was answered.
                for (const auto& row : rows)
                    EXPECT_TRUE(row.heading || row.columns[0] == QStringLiteral("F"));
                EXPECT_TRUE(rows[1].columns[5].isEmpty());
                EXPECT_EQ(rows[blankRow1].columns[5], QStringLiteral("1.()"));
                // The checks below expect answers that this case never gave.
                continue;
            }
            EXPECT_EQ(rows[1].columns[0], QStringLiteral("T"));
            EXPECT_EQ(rows[1].columns[5], choice1.Answers);
            EXPECT_EQ(rows[2].columns[0], QStringLiteral("F"));
            EXPECT_EQ(rows[blankRow1].number, 1);
            EXPECT_EQ(rows[blankRow1].columns[0], QStringLiteral("T"));
            // List items and scored rows share their index, so the blue of a right answer can be
            // checked at the same position.
            EXPECT_EQ(sc->scoreList()->topLevelItem(int(blankRow1))->foreground(0).color(),
                      QColor(0, 0, 255));
            EXPECT_EQ(sc->scoreLabel()->text(),
                      (choice1.Mark_Value + blank1.Empty_Number * blank1.Mark_Value).text());
        }
    }
}

TEST(QyvScFrm, ReviewRowsAndDivider)
{
    WrittenFixture fx;
    fx.startTest();
    auto* sc = fx.handIn();
    // ShowTopicInfo counts rows from 1 with the heading first, so row 2 is choice question 1.
    sc->ShowTopicInfo(2);
    EXPECT_TRUE(sc->topicBox()->toPlainText().startsWith(QStringLiteral("1. ")));
    EXPECT_FALSE(sc->analysisBox()->toPlainText().isEmpty());
    // Called after a question was shown, so that empty boxes prove the heading clears them.
    sc->ShowTopicInfo(1);
    EXPECT_TRUE(sc->topicBox()->toPlainText().isEmpty());
    EXPECT_TRUE(sc->analysisBox()->toPlainText().isEmpty());
    // 40 choice questions and two headings come before it: 40 + 2 + 1 = 43.
    sc->ShowTopicInfo(43);  // fill-in question 1
    EXPECT_TRUE(sc->topicBox()->toPlainText().startsWith(QStringLiteral("1. ")));
    EXPECT_NE(sc->topicBox()->toPlainText(), QString());
    sc->ShowTopicInfo(42);  // the fill-in heading
    EXPECT_TRUE(sc->topicBox()->toPlainText().isEmpty());

    const int list = sc->scoreList()->width();
    const int box = sc->topicBox()->width();
    // What one side gains the other loses, so the two widths keep their sum.
    sc->moveDivider(30);
    EXPECT_EQ(sc->scoreList()->width(), list + 30);
    EXPECT_EQ(sc->topicBox()->width(), box - 30);
    // Far more than the room available: the box stops at width 0 instead of going negative, and
    // the next move does the same for the list.
    sc->moveDivider(10000);
    EXPECT_EQ(sc->topicBox()->width(), 0);
    sc->moveDivider(-100000);
    EXPECT_EQ(sc->scoreList()->width(), 0);
}

TEST(QyvScFrm, UnloadDeletesTempWithoutFollowingLinksAndResets)
{
    WrittenFixture fx;
    fx.startTest();
    const QString temp = QDir(fx.program).filePath(QStringLiteral("Temp"));
    const QString outside = fx.dir.filePath(QStringLiteral("outside"));
    // A nested folder, so that removing Temp has to go down into it.
    QDir().mkpath(temp + QStringLiteral("/sub"));
    QDir().mkpath(outside);
    QFile keep(outside + QStringLiteral("/keep.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    // The link points out of Temp. Deleting must remove the link itself and leave keep.txt behind
    // it alone.
    ASSERT_EQ(::symlink(outside.toLocal8Bit().constData(),
                        (temp + QStringLiteral("/link")).toLocal8Bit().constData()),
              0);
    auto* sc = fx.handIn();
    // Values other than 0, so the resets below can be seen.
    fx.gm->CurChoice = 5;
    fx.gm->CurBlank = 3;
    fx.log.clear();
    sc->OffPicture_Click();
    WrittenFixture::settle();
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
    EXPECT_EQ(fx.gm->RemainSeconds, 5400);
    EXPECT_EQ(fx.gm->CurChoice, 0);
    EXPECT_EQ(fx.gm->CurBlank, 0);
    EXPECT_TRUE(fx.log.contains(QStringLiteral("show QyvMain")));
    EXPECT_FALSE(fx.loaded("QyvScFrm"));

    // Without Temp the resets run all the same; a file in Temp's place is removed too.
    fx.gm->SubjectCode = QStringLiteral("WL");
    fx.windows.show(QStringLiteral("QyvScFrm"));
    // Unlike the sheets, the scoring window accepts the close request.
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
    // Makes only the removal of folders fail, with EBUSY; a return of 0 lets the other steps go
    // on.
    fx.folders.setHooks({[](platform::FolderWalk::Step step, const std::string&) {
                             return step == platform::FolderWalk::Step::RemoveFolder ? EBUSY : 0;
                         },
                         {}});
    // Back from WL, so 5400 is the expected time again.
    fx.gm->SubjectCode = QStringLiteral("CC");
    fx.gm->CurBlank = 2;
    fx.gm->RemainSeconds = 0;
    // The earlier closes have already shown the start form; hidden here, it can be visible at the
    // end only if this close brings it back.
    fx.windows.hide(QStringLiteral("QyvMain"));
    fx.windows.show(QStringLiteral("QyvScFrm"));
    fx.windows.loaded(QStringLiteral("QyvScFrm"))->close();
    WrittenFixture::settle();
    // The folder still being there confirms that the failure took place, so the checks below
    // really follow a failed removal.
    EXPECT_TRUE(QFileInfo::exists(temp + QStringLiteral("/busy")));
    EXPECT_EQ(fx.gm->CurBlank, 0);
    EXPECT_EQ(fx.gm->RemainSeconds, 5400);
    EXPECT_TRUE(fx.visible("QyvMain"));
    EXPECT_FALSE(fx.loaded("QyvScFrm"));
    EXPECT_TRUE(fx.dialogs.messages.empty());
}
