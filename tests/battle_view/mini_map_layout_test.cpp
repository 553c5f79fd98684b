/*
 * Checks how the mini map fits a hex map into a panel: the scale and centring offsets, mapping
 * panel points back to world points, the rectangle that shows the camera's view, and the older fit
 * by tile squares. It also times the dimming of map markers. Map sizes come from HexLayout, so the
 * expected numbers depend on its geometry.
 */
#include "game_view/hex_layout.h"
#include "game_view/marker_flash.h"
#include "game_view/mini_map_layout.h"

#include <gtest/gtest.h>

TEST(MiniMapLayoutTest, SideBarMiniMapOfA14By12Map)
{
    const MiniMapLayout layout = MiniMapLayout::FitScaled(175, 84, HexLayout::GetMapSizeX(14), HexLayout::GetMapSizeY(12));
    // The 789 px map height limits the fit, so the scale is 84 / 789, the width becomes 121 px,
    // and (175 - 121) / 2 = 27 centres it.
    EXPECT_NEAR(layout.GetScale(), 84.0f / 789.0f, 1e-6);
    EXPECT_NEAR(layout.GetScale(), 0.1065f, 0.0001f);
    EXPECT_EQ(layout.GetOffsetX(), 27);
    EXPECT_EQ(layout.GetOffsetY(), 0);
    EXPECT_EQ(layout.GetInnerSizeX(), 121);
    EXPECT_EQ(layout.GetInnerSizeY(), 84);

    // Points on the mini map to world points.
    struct Case
    {
        int x;
        int y;
        int worldX;
        int worldY;
    };
    // The expected points match (x - 27) * 1131 / 121 truncated toward zero: 87 gives 60 * 1131 /
    // 121 = 560.8, so 560. A point left of the inner area gives a negative world x, -252.
    const Case cases[] = {{27, 0, 0, 0}, {27 + 121, 84, 1131, 789}, {87, 42, 560, 394}, {0, 0, -252, 0}};
    for (const Case& c : cases)
    {
        int worldX = 0;
        int worldY = 0;
        layout.ToWorld(c.x, c.y, worldX, worldY);
        EXPECT_EQ(worldX, c.worldX) << c.x;
        EXPECT_EQ(worldY, c.worldY) << c.y;
    }
}

TEST(MiniMapLayoutTest, CameraFrame)
{
    // Grand Front (40 x 30) in the side bar's mini map; the battle screen's
    // limits: half a tile in, and the side bar's height below.
    const int mapX = HexLayout::GetMapSizeX(40);
    const int mapY = HexLayout::GetMapSizeY(30);
    const MiniMapLayout layout = MiniMapLayout::FitScaled(175, 84, mapX, mapY);
    // 39 and 42 are the first tile centre's coordinates, half a tile in. maxY adds 100 px for the
    // side bar below the map.
    const int minX = 39;
    const int minY = 42;
    const int maxX = mapX - 39;
    const int maxY = mapY + 100 - 42;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // The first two arguments are the view's top-left corner in world pixels, here at the lowest
    // limits.
    ASSERT_TRUE(layout.GetCameraFrame(minX, minY, minX, minY, maxX, maxY, 1024, 768, left, top, right, bottom));
    // The view at the top left: the frame starts at the map's corner.
    EXPECT_EQ(left, layout.GetOffsetX());
    EXPECT_EQ(top, layout.GetOffsetY() + 1);
    EXPECT_EQ(right, left + (1024 * layout.GetInnerSizeX()) / (maxX - minX));
    EXPECT_EQ(bottom, top + (768 * layout.GetInnerSizeY()) / (maxY - minY) + 1);

    // At the bottom right the frame ends at the map's far edge.
    ASSERT_TRUE(layout.GetCameraFrame(maxX - 1024, maxY - 768, minX, minY, maxX, maxY, 1024, 768, left, top, right,
                                      bottom));
    EXPECT_NEAR(right, layout.GetOffsetX() + layout.GetInnerSizeX(), 1);
    EXPECT_NEAR(bottom, layout.GetOffsetY() + layout.GetInnerSizeY() + 2, 1);

    // Equal horizontal limits leave no range to scale by, so the call reports failure.
    EXPECT_FALSE(layout.GetCameraFrame(0, 0, 5, 5, 5, 100, 1024, 768, left, top, right, bottom));
}

TEST(MiniMapLayoutTest, SquaresOfTheOlderMiniMap)
{
    struct Case
    {
        int sizeX;
        int sizeY;
        int countX;
        int countY;
        int tile;
        int offsetX;
        int offsetY;
    };
    // The frame width is count * tile + tile / 2 for the odd-row shift, e.g. 14 * 20 + 10 = 290.
    // When the map outgrows the panel the tile stays at 2 and the offsets turn negative.
    const Case cases[] = {
        {175, 84, 14, 12, 7, (175 - (14 * 7 + 3)) / 2, 0},
        {400, 400, 14, 12, 20, (400 - 290) / 2, (400 - 240) / 2},
        {50, 30, 40, 30, 2, (50 - 81) / 2, (30 - 60) / 2}, // never below 2
    };
    for (const Case& c : cases)
    {
        const MiniMapLayout layout = MiniMapLayout::FitTiles(c.sizeX, c.sizeY, c.countX, c.countY,
                                                             HexLayout::GetMapSizeX(c.countX),
                                                             HexLayout::GetMapSizeY(c.countY));
        EXPECT_EQ(layout.GetTileSize(), c.tile) << c.sizeX;
        EXPECT_EQ(layout.GetOffsetX(), c.offsetX) << c.sizeX;
        EXPECT_EQ(layout.GetOffsetY(), c.offsetY) << c.sizeX;
    }
}

TEST(MarkerFlashTest, DimTwoTenthsOfEveryOnePointTwoSeconds)
{
    MarkerFlash flash;
    const float dt = 0.01f;
    int dimFrames = 0;
    int frames = 0;
    // -1 marks that no dim frame has been seen yet. The time recorded is the time at the end of
    // that update, hence frames + 1.
    float firstDim = -1.0f;
    for (; frames < 1200; ++frames)
    {
        flash.Update(dt);
        if (flash.IsDim())
        {
            ++dimFrames;
            if (firstDim < 0.0f)
                firstDim = (frames + 1) * dt;
        }
    }
    EXPECT_NEAR(firstDim, 1.0f, 0.011f);
    // Ten cycles of 1.2 s, each dimmed 0.2 s.
    EXPECT_NEAR(dimFrames * dt, 2.0f, 0.05f);
}
