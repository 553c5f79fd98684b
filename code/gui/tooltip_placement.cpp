/*
 * Chooses the tooltip box's top-left corner by trying candidate places one side at a time. For
 * each side in Side order, SidePlaces fixes the coordinate across that side at the spot's edge
 * plus GAP and lists places along it. Place takes the first of these that IsFree accepts. A spot
 * with an empty clear area gets two candidates per side, one with a clear area gets four. When
 * none fits, the centred place above is clamped into the screen.
 */
#include "gui/tooltip_placement.h"

#include "gui/widget.h"
#include "utils/math.h"

#include <vector>

namespace
{
    struct Box
    {
        int x;
        int y;
        int sizeX;
        int sizeY;
    };

    // Spans [a, a + sizeA) and [b, b + sizeB) share a pixel.
    bool SpansMeet(int a, int sizeA, int b, int sizeB)
    {
        // Half-open spans: [0, 10) and [10, 15) touch but do not meet.
        return a < b + sizeB && b < a + sizeA;
    }

    bool Overlap(const Box& a, const Box& b)
    {
        return SpansMeet(a.x, a.sizeX, b.x, b.sizeX) && SpansMeet(a.y, a.sizeY, b.y, b.sizeY);
    }

    enum Side
    {
        SIDE_ABOVE,
        SIDE_BELOW,
        SIDE_RIGHT,
        SIDE_LEFT,
        SIDE_COUNT
    };

    // The places along one side of the spot, in the order they are tried.
    class SidePlaces
    {
    public:
        SidePlaces(Side side, const Box& spot, const Box& clear, const Box& box, const Box& screen)
            : mAlongX(side == SIDE_ABOVE || side == SIDE_BELOW)
        {
            switch (side)
            {
            // The box's bottom edge sits GAP pixels over the spot's top: with spot y 100 and box
            // height 20 this gives 72.
            case SIDE_ABOVE: mFixed = spot.y - box.sizeY - TooltipPlacement::GAP; break;
            case SIDE_BELOW: mFixed = spot.y + spot.sizeY + TooltipPlacement::GAP; break;
            case SIDE_RIGHT: mFixed = spot.x + spot.sizeX + TooltipPlacement::GAP; break;
            default: mFixed = spot.x - box.sizeX - TooltipPlacement::GAP; break;
            }
            const int size = mAlongX ? box.sizeX : box.sizeY;
            const int spotStart = mAlongX ? spot.x : spot.y;
            const int spotSize = mAlongX ? spot.sizeX : spot.sizeY;
            const int screenSize = mAlongX ? screen.sizeX : screen.sizeY;
            // Centred: the halvings truncate, as the anchor always has.
            const int centred = spotStart + spotSize / 2 - size / 2;
            mAlong.push_back(centred);
            // The centred place pushed onto the screen; Max keeps the upper bound at 0 when the
            // box is larger than the screen, so it then lands at 0.
            mAlong.push_back(Clamped(0, centred, Max(0, screenSize - size)));
            // An empty clear area adds no places and, in IsFree, overlaps nothing.
            if (clear.sizeX > 0 && clear.sizeY > 0)
            {
                const int clearStart = mAlongX ? clear.x : clear.y;
                const int clearSize = mAlongX ? clear.sizeX : clear.sizeY;
                // Ends just before the clear area's start, then starts just after its end, along
                // this side.
                mAlong.push_back(clearStart - size);
                mAlong.push_back(clearStart + clearSize);
            }
        }

        int GetCount() const { return static_cast<int>(mAlong.size()); }

        Box Get(int index, const Box& box) const
        {
            Box placed = box;
            placed.x = mAlongX ? mAlong[index] : mFixed;
            placed.y = mAlongX ? mFixed : mAlong[index];
            return placed;
        }

    private:
        bool mAlongX;
        int mFixed = 0;
        std::vector<int> mAlong;
    };

    bool IsFree(const Box& placed, const Box& spot, const Box& clear, const Box& screen)
    {
        // The box must lie wholly within 0 and the screen size on both axes.
        const bool whole = placed.x >= 0 && placed.y >= 0 && placed.x + placed.sizeX <= screen.sizeX &&
                           placed.y + placed.sizeY <= screen.sizeY;
        // A box beside the spot lies wholly off it: it only has to face it.
        const bool facing =
            SpansMeet(placed.x, placed.sizeX, spot.x, spot.sizeX) || SpansMeet(placed.y, placed.sizeY, spot.y, spot.sizeY);
        return whole && facing && !Overlap(placed, clear);
    }
}

void TooltipPlacement::Place(const TooltipSpot& spot, int boxSizeX, int boxSizeY, int screenSizeX, int screenSizeY,
                             int& x, int& y)
{
    const Box spotBox = {spot.x, spot.y, spot.sizeX, spot.sizeY};
    const Box clear = {spot.clearX, spot.clearY, spot.clearSizeX, spot.clearSizeY};
    const Box box = {0, 0, boxSizeX, boxSizeY};
    const Box screen = {0, 0, screenSizeX, screenSizeY};
    for (int side = 0; side < SIDE_COUNT; ++side)
    {
        const SidePlaces places(static_cast<Side>(side), spotBox, clear, box, screen);
        for (int i = 0; i < places.GetCount(); ++i)
        {
            const Box placed = places.Get(i, box);
            if (IsFree(placed, spotBox, clear, screen))
            {
                x = placed.x;
                y = placed.y;
                return;
            }
        }
    }
    // The fallback is the first place above, the centred one, clamped the same way as the second
    // candidate.
    const Box above = SidePlaces(SIDE_ABOVE, spotBox, clear, box, screen).Get(0, box);
    x = Clamped(0, above.x, Max(0, screenSizeX - boxSizeX));
    y = Clamped(0, above.y, Max(0, screenSizeY - boxSizeY));
}
