/*
 * Pins the geometry of the answer card with tables of worked positions. The places of choice
 * numbers and letters follow from the item number alone through static functions, while the boxes,
 * labels, height and scroll range belong to a layout built from the number of choice items and the
 * blanks of each fill-in item. The last test ties both to the scroll position that has to bring
 * the lowest control into view.
 */
#include "written/CardLayout.h"

#include <gtest/gtest.h>

using written::CardLayout;

TEST(CardLayout, ChoiceGridOfEightItemsToARow)
{
    // Columns are 410 apart and rows 1000. Item 9 starts the second row at 720 + 1000 = 1720, and
    // item 40 is the eighth of the fifth row, at 4720. Letters are 190 apart, so D is at 940 + 3 *
    // 190 = 1510.
    const struct {
        int item;
        QPoint number;
        int letterLeft;
        int aTop;
        int dTop;
    } cases[] = {
        {1, {160, 720}, 100, 940, 1510},
        {8, {160 + 7 * 410, 720}, 100 + 7 * 410, 940, 1510},
        {9, {160, 1720}, 100, 1940, 2510},
        {40, {160 + 7 * 410, 4720}, 100 + 7 * 410, 4940, 5510},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(CardLayout::choiceNumber(c.item), QRect(c.number, QSize(255, 255)));
        EXPECT_EQ(CardLayout::letter(c.item, 0), QPoint(c.letterLeft, c.aTop));
        EXPECT_EQ(CardLayout::letter(c.item, 1).y(), c.aTop + 190);
        EXPECT_EQ(CardLayout::letter(c.item, 3), QPoint(c.letterLeft, c.dTop));
    }
}

TEST(CardLayout, EachItemNumberStandsBesideItsFirstBox)
{
    const struct {
        const char* name;
        int choices;
        std::vector<int> blanks;
        // Boxes are 500 apart, and a label stands 80 below the top of its item's first box. With
        // blanks 1, 2, 1 the third item starts at box 3, so its label is at 6000 + 3 * 500 + 80 =
        // 7580.
        std::vector<int> labelTops;  // labels 0 to F, the last one hidden
        std::vector<int> boxTops;
        int heading;
    } cases[] = {
        {"blanks 1, 2, 1", 40, {1, 2, 1}, {6080, 6580, 7580, 8080}, {6000, 6500, 7000, 7500}, 5680},
        {"three blanks", 40, {1, 3, 1}, {6080, 6580, 8080, 8580}, {6000, 6500, 7000, 7500, 8000}, 5680},
        {"two twos", 10, {2, 2}, {6080, 7080, 8080}, {6000, 6500, 7000, 7500}, 5680},
        {"no fill-in item", 10, {}, {6080}, {}, 5680},
        // A sixth row of choice items pushes the fill-in part down a row.
        {"41 choice items", 41, {1}, {7080, 7580}, {7000}, 6680},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CardLayout layout(c.choices, c.blanks);
        EXPECT_EQ(layout.fillInHeadingTop(), c.heading);
        ASSERT_EQ(layout.boxCount(), int(c.boxTops.size()));
        for (size_t k = 0; k < c.boxTops.size(); ++k)
            EXPECT_EQ(layout.box(int(k)), QRect(480, c.boxTops[k], 2415, 375)) << "box " << k;
        for (size_t L = 0; L < c.labelTops.size(); ++L)
            EXPECT_EQ(layout.itemLabel(int(L)), QRect(230, c.labelTops[L], 615, 375)) << "label " << L;
    }
}

TEST(CardLayout, ScrollingPlacesTheCardAndReachesItsLastBox)
{
    // Each step moves the card up by 360, so 3 gives -1080; only position 0 departs from this,
    // with -30 instead of 0.
    EXPECT_EQ(CardLayout::cardTop(0), -30);
    EXPECT_EQ(CardLayout::cardTop(1), -360);
    EXPECT_EQ(CardLayout::cardTop(3), -1080);
    EXPECT_EQ(CardLayout::cardTop(20), -7200);

    const struct {
        const char* name;
        int choices;
        std::vector<int> blanks;
        // The range never falls below 20, even for an empty card. Twenty boxes need 25 with one
        // blank each but 24 in pairs, because a last item with one blank has its label 80 lower
        // than its box.
        int maximum;
    } cases[] = {
        {"design paper", 40, {1, 2, 1}, 20},
        {"nothing on the card", 0, {}, 20},
        {"20 boxes", 40, std::vector<int>(20, 1), 25},
        {"10 items of two blanks", 40, std::vector<int>(10, 2), 24},
        {"80 choice items, no fill-in", 80, {}, 20},
        {"160 choice items", 160, {}, 39},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CardLayout layout(c.choices, c.blanks);
        EXPECT_EQ(layout.scrollMaximum(), c.maximum);
        // At the largest value the lowest control lies inside the frame; one step less it does not, unless
        // the design range already shows everything.
        const int shownBottom = CardLayout::kVisibleHeight - CardLayout::cardTop(layout.scrollMaximum());
        EXPECT_LE(layout.contentBottom(), shownBottom);
        if (layout.scrollMaximum() > CardLayout::kDesignScrollMaximum) {
            EXPECT_GT(layout.contentBottom(), shownBottom - CardLayout::kScrollStep);
        }
        if (layout.boxCount() > 0) {
            EXPECT_LE(layout.box(layout.boxCount() - 1).bottom(), shownBottom);
        }
        EXPECT_GE(layout.height(), CardLayout::kDesignHeight);
        EXPECT_GT(layout.height(), layout.contentBottom());
    }
    // The design range reaches box 17 of 20 and no further.
    const CardLayout twenty(40, std::vector<int>(20, 1));
    // Boxes count from 0, so box(16) is the seventeenth. Its top is 6000 + 16 * 500 = 14000, and
    // the next one, 500 lower, is already cut off.
    const int designBottom = CardLayout::kVisibleHeight - CardLayout::cardTop(20);
    EXPECT_LE(twenty.box(16).bottom(), designBottom);
    EXPECT_GT(twenty.box(17).bottom(), designBottom);
}
