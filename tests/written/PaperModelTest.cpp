/*
 * Exercises the answering state of a paper and its countdown without any window. Both objects
 * write into integers owned by the caller: the model keeps the current choice item and current box
 * there, the countdown its remaining seconds. Clicks, focus changes and typed text go into the
 * model, and the look of an item number comes out. The tests read the shared integers as well as
 * the objects, since other code can see them directly.
 */
#include "written/PaperModel.h"
#include "written/PaperCountdown.h"

#include <gtest/gtest.h>

using written::NumberLook;
using written::PaperModel;

namespace {

struct ModelFixture {
    // Both integers stand before the model because it is built on them and reports the current
    // item through them. The vector that follows the 10 gives the item of each box: box 0 belongs
    // to item 1, boxes 1 and 2 to item 2, box 3 to item 3.
    qint32 curChoice = 0;
    qint32 curBlank = 0;
    // 10 choice items; fill-in items of 1, 2 and 1 blanks.
    PaperModel model{10, {1, 2, 2, 3}, 3, curChoice, curBlank};
};

}  // namespace

TEST(PaperModel, ALetterClickChoosesOnlyThatLetter)
{
    ModelFixture fx;
    EXPECT_FALSE(fx.model.holdsAnswer());
    fx.model.chooseLetter(5, 2);
    fx.model.chooseLetter(5, 0);
    EXPECT_EQ(fx.model.chosenLetter(5), 0);
    EXPECT_EQ(fx.model.choiceAnswer(5), QStringLiteral("A"));
    EXPECT_EQ(fx.model.choiceAnswer(4), QString());
    EXPECT_EQ(fx.model.choiceLook(5), NumberLook::Answered);
    EXPECT_EQ(fx.model.choiceLook(4), NumberLook::Plain);
    EXPECT_EQ(fx.curChoice, 5);
    // -1 means no current box; choosing a letter and focusing a box each clear the other's mark.
    EXPECT_EQ(fx.curBlank, -1);
    EXPECT_TRUE(fx.model.holdsAnswer());
    fx.model.chooseLetter(5, 0);  // again: still chosen, no way to withdraw
    EXPECT_EQ(fx.model.choiceAnswer(5), QStringLiteral("A"));
    fx.model.chooseLetter(11, 0);  // no such item
    fx.model.chooseLetter(0, 0);
    // Clicks on items 11 and 0 are ignored, so the current item stays 5.
    EXPECT_EQ(fx.curChoice, 5);
}

TEST(PaperModel, BoxesColourTheirItemWhileFocusedOrFilled)
{
    ModelFixture fx;
    fx.model.chooseLetter(1, 3);
    fx.model.boxFocused(2);  // second box of item 2
    EXPECT_EQ(fx.curChoice, -1);
    EXPECT_EQ(fx.curBlank, 2);
    EXPECT_EQ(fx.model.fillInLook(2), NumberLook::Answered);
    fx.model.boxLeft(2);
    // The box was left empty, so its item falls back to the plain look; below, text in box 1 keeps
    // the same item coloured after the focus has gone.
    EXPECT_EQ(fx.model.fillInLook(2), NumberLook::Plain);

    fx.model.boxFocused(1);
    fx.model.setBoxText(1, QStringLiteral("x"));
    fx.model.boxLeft(1);
    EXPECT_EQ(fx.model.fillInLook(2), NumberLook::Answered);
    EXPECT_EQ(fx.model.boxText(1), QStringLiteral("x"));
    EXPECT_EQ(fx.model.itemOfBox(3), 3);
    // Box numbers run from 0 to 3, so 4 lies past the end and 0 says that no item owns it.
    EXPECT_EQ(fx.model.itemOfBox(4), 0);
}

TEST(PaperModel, FlagTurnsTheLastAnsweredItemGreenOnce)
{
    ModelFixture fx;
    fx.model.chooseLetter(7, 1);
    fx.model.flag();
    EXPECT_EQ(fx.model.choiceLook(7), NumberLook::Flagged);
    EXPECT_EQ(fx.curChoice, -1);
    // The first flag cleared the current item, so a second one has nothing to act on and the green
    // stays.
    fx.model.flag();
    EXPECT_EQ(fx.model.choiceLook(7), NumberLook::Flagged);
    fx.model.chooseLetter(7, 3);
    EXPECT_EQ(fx.model.choiceLook(7), NumberLook::Answered);

    fx.model.boxFocused(3);
    fx.model.flag();
    EXPECT_EQ(fx.model.fillInLook(3), NumberLook::Flagged);
    EXPECT_EQ(fx.curBlank, -1);
}

TEST(PaperCountdown, TicksFromNinetyMinutesAndSaysWhenTimeIsUp)
{
    qint32 remain = 0;
    written::PaperCountdown countdown(remain);
    // Before the start no time is shown, only the label.
    EXPECT_EQ(countdown.text(), QStringLiteral("剩余时间："));
    countdown.start();
    EXPECT_EQ(remain, 5400);
    EXPECT_FALSE(countdown.tick());
    EXPECT_EQ(countdown.text(), QStringLiteral("剩余时间 89:59"));
    const struct {
        qint32 before;
        const char* text;
        bool up;
    } cases[] = {{61, "剩余时间 01:00", false}, {6, "剩余时间 00:05", false}, {1, "剩余时间 00:00", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        // The countdown works on this variable itself, so a test can jump to any second: 61
        // becomes 60 after one tick and reads 01:00.
        remain = c.before;
        EXPECT_EQ(countdown.tick(), c.up);
        EXPECT_EQ(countdown.text(), QString::fromUtf8(c.text));
        EXPECT_EQ(remain, c.before - 1);
    }
}
