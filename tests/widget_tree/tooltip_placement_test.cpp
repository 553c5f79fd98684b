#include "gui/tooltip_placement.h"
#include "gui/widget.h"

#include <gtest/gtest.h>

// Where the tooltip box of an 80 x 30 text goes on the 1024 x 768 screen,
// beside the widget under the pointer.
namespace
{
    struct PlacementCase
    {
        const char* name;
        int x, y, sizeX, sizeY;
        int clearX, clearY, clearSizeX, clearSizeY;
        int boxSizeX;
        int expectedX, expectedY;
    };

    const PlacementCase PLACEMENT_CASES[] = {
        // Centred above, its bottom 8 pixels over the widget.
        {"room above", 200, 300, 100, 20, 0, 0, 0, 0, 80, 210, 262},
        // The middle of the widget and of the box both truncated.
        {"odd widths", 400, 300, 5, 5, 0, 0, 0, 0, 81, 362, 262},
        {"at the left edge", 0, 300, 10, 10, 0, 0, 0, 0, 80, 0, 262},
        {"at the right edge", 1014, 300, 10, 10, 0, 0, 0, 0, 80, 944, 262},
        // No room above: below, 8 pixels under it.
        {"at the top", 30, 2, 24, 24, 0, 0, 0, 0, 80, 2, 34},
        {"in the top right corner", 1000, 0, 24, 24, 0, 0, 0, 0, 80, 944, 32},
        // A page button under its text: below, off the text.
        {"under its text", 506, 128, 24, 24, 30, 40, 500, 88, 80, 478, 160},
        // A corner button beside its text near the top of the screen: to
        // its right, moved up off the text.
        {"beside its text at the top", 30, 30, 24, 24, 30, 50, 500, 115, 80, 62, 20},
        // As high as the screen at its right edge: to the left.
        {"a column at the right edge", 1000, 0, 24, 768, 0, 0, 0, 0, 80, 912, 369},
        // Nowhere free: above, moved into the screen.
        {"the whole screen", 0, 0, 1024, 768, 0, 0, 0, 0, 80, 472, 0},
    };

    bool Overlap(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh)
    {
        return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
    }
}

TEST(TooltipPlacementTest, TheBoxStandsBesideItsWidgetWholeOnTheScreenAndOffTheTextKeptClear)
{
    const int boxSizeY = 30;
    for (const PlacementCase& c : PLACEMENT_CASES)
    {
        SCOPED_TRACE(c.name);
        TooltipSpot spot;
        spot.text = "tip";
        spot.x = c.x;
        spot.y = c.y;
        spot.sizeX = c.sizeX;
        spot.sizeY = c.sizeY;
        spot.clearX = c.clearX;
        spot.clearY = c.clearY;
        spot.clearSizeX = c.clearSizeX;
        spot.clearSizeY = c.clearSizeY;
        int x = -1;
        int y = -1;
        TooltipPlacement::Place(spot, c.boxSizeX, boxSizeY, 1024, 768, x, y);
        EXPECT_EQ(c.expectedX, x);
        EXPECT_EQ(c.expectedY, y);
        // Whole on the screen, and clear of the text, always.
        EXPECT_TRUE(x >= 0 && y >= 0 && x + c.boxSizeX <= 1024 && y + boxSizeY <= 768);
        EXPECT_FALSE(Overlap(x, y, c.boxSizeX, boxSizeY, c.clearX, c.clearY, c.clearSizeX, c.clearSizeY));
    }
}
