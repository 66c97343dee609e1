#include "WrittenFixture.h"
#include "fakes/CopyRoutes.h"
#include "fakes/OpeningChecks.h"
#include "fakes/TextCuts.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QTextEdit>

#include <functional>

using simulator::written::cardPlace;

namespace {

bool bold(QLabel* l)
{
    return l->font().bold();
}
QColor textColour(QLabel* l)
{
    return l->palette().color(QPalette::WindowText);
}
QColor back(QLabel* l)
{
    return l->palette().color(QPalette::Window);
}

}  // namespace
TEST(ChoiceCard, LayoutInTwips)
{
    struct Case {
        int question;
        QRect number;
        int leftLetters;
        int topD;
    };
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
        EXPECT_EQ(place.letters[0].y(), c.topD - 570) << c.question;
    }
}

TEST(QyvChFrm, CardClicksAndNumberMarks)
{
    WrittenFixture fx;
    auto* ch = fx.ch();
    EXPECT_EQ(fx.gm->ChoiceCount, 40);
    EXPECT_TRUE(bold(ch->numberLabel(1)));
    EXPECT_EQ(textColour(ch->numberLabel(1)), QColor(0, 0, 255));
    EXPECT_FALSE(bold(ch->numberLabel(2)));
    EXPECT_EQ(ch->chosenLetter(1), QString());
    EXPECT_TRUE(ch->questionBox()->isReadOnly());
    EXPECT_TRUE(ch->questionBox()->toPlainText().contains(QStringLiteral("40. ")));

    ch->clickLetter(5, 1);
    ch->clickLetter(5, 2);
    EXPECT_EQ(ch->chosenLetter(5), QStringLiteral("C"));
    EXPECT_EQ(back(ch->letterLabel(5, 2)), QColor(Qt::black));
    EXPECT_EQ(textColour(ch->letterLabel(5, 2)), QColor(Qt::white));
    for (int k : {0, 1, 3}) {
        EXPECT_EQ(back(ch->letterLabel(5, k)), QColor(Qt::white));
        EXPECT_EQ(textColour(ch->letterLabel(5, k)), QColor(255, 0, 0));
    }
    ch->clickLetter(5, 2);
    EXPECT_EQ(ch->chosenLetter(5), QStringLiteral("C"));

    // A click on the label itself chooses too.
    QTest::mouseClick(ch->letterLabel(3, 0), Qt::LeftButton);
    ch->clickLetter(7, 3);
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
    ch->Form_Activate();
    EXPECT_EQ(ch->chosenLetter(7), QString());
    EXPECT_EQ(fx.gm->RebuildSheets, 0);
    EXPECT_EQ(fx.gm->CurChoice, 1);
}

// What the candidate sees of the card: the panel and the untouched letters
// in the highlighted-text colour (white by default) with red letters, the
// current number blue; a chosen letter white on black, the others of its
// question red on white. Nothing is drawn in the selection colour.
TEST(QyvChFrm, TheCardIsDrawnOnTheHighlightedTextColour)
{
    WrittenFixture fx;
    fx.startTest()->ChoiceCmd_Click();
    auto* ch = fx.ch();
    const QPalette system = QApplication::palette();
    const QRgb white = QColor(Qt::white).rgb();
    const QRgb black = QColor(Qt::black).rgb();
    const QRgb red = QColor(255, 0, 0).rgb();
    const QRgb blue = QColor(0, 0, 255).rgb();
    ASSERT_EQ(system.color(QPalette::HighlightedText).rgb(), white);
    ch->clickLetter(2, 1);
    QWidget* card = ch->findChild<QWidget*>(QStringLiteral("Picture2"));
    ASSERT_NE(card, nullptr);
    const auto corner = [](QWidget* w) { return QRect(w->geometry().topLeft(), QSize(1, 1)); };

    EXPECT_EQ(drawnColours(card, QRect(0, card->height() - 2, card->width(), 2)), QSet<QRgb>{white});
    EXPECT_FALSE(drawnColours(card).contains(system.color(QPalette::Highlight).rgb()));
    QLabel* number = ch->numberLabel(1);
    EXPECT_TRUE(showsText(drawnColours(card, number->geometry()), blue));
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        QLabel* untouched = ch->letterLabel(1, k);
        EXPECT_EQ(drawnColours(card, corner(untouched)), QSet<QRgb>{white});
        EXPECT_TRUE(showsText(drawnColours(card, untouched->geometry()), red));
        QLabel* answered = ch->letterLabel(2, k);
        EXPECT_EQ(drawnColours(card, corner(answered)), QSet<QRgb>{k == 1 ? black : white});
        EXPECT_TRUE(showsText(drawnColours(card, answered->geometry()), k == 1 ? white : red));
    }
}

// In the faces this machine maps 宋体 to, every letter of the card shows
// whole: the opaque letter below does not cover the foot of the one above.
TEST(QyvChFrm, TheCardsLettersShowWhole)
{
    platform::installFontSubstitutions();
    WrittenFixture fx;
    fx.startTest()->ChoiceCmd_Click();
    QWidget* card = fx.ch()->findChild<QWidget*>(QStringLiteral("Picture2"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(textcuts::cutTexts(*card), QStringList());
}

// Every choice question of the paper in one box, far taller than the box:
// it opens at its beginning and takes no typing.
TEST(QyvChFrm, TheQuestionsOpenAtTheirBeginningAndTakeNoTyping)
{
    WrittenFixture fx;
    fx.startTest()->ChoiceCmd_Click();
    QTextEdit* box = fx.ch()->questionBox();
    checks::showActive(fx.ch());
    checks::expectAtStart(box);
    EXPECT_TRUE(box->toPlainText().startsWith(QStringLiteral("1. ")));
    checks::expectTypingRefused(box);
}

TEST(QyvChFrm, CloseRequestHidesAndMarksTheBar)
{
    WrittenFixture fx;
    fx.startTest()->ChoiceCmd_Click();
    auto* ch = fx.ch();
    ch->clickLetter(2, 1);
    EXPECT_FALSE(ch->close());
    EXPECT_FALSE(ch->isVisible());
    EXPECT_EQ(fx.barLabel("LabelM")->text(), QStringLiteral("H"));
    EXPECT_EQ(fx.barLabel("ShowPicture")->text(), QStringLiteral("显示窗体"));
    ch->show();
    EXPECT_EQ(ch->chosenLetter(2), QStringLiteral("B"));
}

TEST(WrittenCopyGuard, CtrlCEmptiesTheClipboardCtrlShiftCPasses)
{
    WrittenFixture fx;
    auto* ch = fx.ch();
    QTextEdit* box = ch->questionBox();
    box->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // Not intercepted: the box handles it as it would (it copies nothing on that chord).
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

// Under an X server (see CMakeLists.txt): with another program holding the
// clipboard and the selection, no route takes a question or an analysis out,
// and Ctrl+C empties both in either key order, also where that program would
// put its text back once they had no owner, as a clipboard manager does.
TEST(WrittenCopyGuard, NoCopyRouteTakesTheTextToAnotherProgram)
{
    if (!fakes::ClipboardHolder::available())
        GTEST_SKIP() << "only an X server shares the clipboard between programs";
    WrittenFixture fx;
    simulator::QyvScFrm* sc = nullptr;
    const auto shown = [](QTextEdit* box) {
        if (box)
            box->window()->show();
        return box;
    };
    const auto both = fakes::OnCtrlC::EmptiesClipboardAndSelection;
    // In this order: the hand-in closes the answer windows.
    fakes::expectNoCopyRoute({
        {"QyvChFrm.ChoiceTopicRichTextBox", [&] { return shown(fx.ch()->questionBox()); }, {}, both},
        {"QyvCmFrm.CompleTopicRichTextBox", [&] { return shown(fx.cm()->questionBox()); }, {}, both},
        {"QyvScFrm.TopicRichText",
         [&]() -> QTextEdit* {
             fx.startTest();
             sc = fx.handIn();
             if (!sc)
                 return nullptr;
             sc->ShowTopicInfo(2);
             return shown(sc->topicBox());
         },
         {},
         both},
        {"QyvScFrm.ResultRichText", [&] { return sc ? shown(sc->analysisBox()) : nullptr; }, {}, both},
    });
}
