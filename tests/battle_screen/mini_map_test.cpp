#include "battle_fixture.h"

#include "game/game.h"
#include "game/map.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/marker_flash.h"
#include "game_view/mini_map_view.h"
#include "game_view/mini_map_view2.h"
#include "game_view/unit_view.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    class MiniMapTest : public BattleScreenTest
    {
    protected:
        // A 14 x 12 match: grass, a city of the axis at (3, 2), an allied
        // tank at (5, 5).
        GameView* MakeView()
        {
            Game* game = MakeEmptyMatch(14, 12);
            game->GetMap()->SetTerrainType(3, 2, TERRAIN_TYPE_CITY);
            game->GetMap()->SetOwner(3, 2, TEAM_AXIS);
            game->AddCommand(GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 5, 5));
            game->FlushCommands();
            mView.reset(new GameView(game, false));
            mView->GetCamera()->Update(0.0f);
            return mView.get();
        }

        std::unique_ptr<GameView> mView;
    };
}

TEST_F(MiniMapTest, ClicksJumpTheCameraOnlyWhileScrollingIsAllowed)
{
    GameView* view = MakeView();
    MiniMapView2 mini(view, 175, 84);
    EXPECT_NEAR(mini.GetLayout().GetScale(), 0.1065f, 0.0001f);
    EXPECT_EQ(mini.GetLayout().GetOffsetX(), 27);
    EXPECT_EQ(mini.GetLayout().GetOffsetY(), 0);
    mini.SetX(800);
    mini.SetY(650);
    Camera* camera = view->GetCamera();
    const float startX = camera->GetPosition().GetX();

    // Not allowed: nothing happens and the click goes on.
    EXPECT_FALSE(mini.OnMouseButtonDown(MOUSE_BUTTON_LEFT, 800 + 27 + 120, 650 + 84));
    EXPECT_FLOAT_EQ(camera->GetPosition().GetX(), startX);

    // Allowed: the camera jumps (within its limits) to the point clicked:
    // here the map's right edge, so the view ends at it.
    view->SetScrollingEnabled(true);
    EXPECT_TRUE(mini.OnMouseButtonDown(MOUSE_BUTTON_LEFT, 800 + 27 + 120, 650 + 83));
    EXPECT_TRUE(mini.IsDragging());
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    camera->GetConstraints(minX, minY, maxX, maxY);
    EXPECT_TRUE(camera->IsAtDest());
    EXPECT_FLOAT_EQ(camera->GetPosition().GetX(), static_cast<float>(maxX - 512));
    // Dragging follows inside the widget, stops outside it.
    mini.OnMouseMove(800 + 27, 650);
    EXPECT_FLOAT_EQ(camera->GetPosition().GetX(), static_cast<float>(minX + 512));
    mini.OnMouseMove(100, 100);
    mini.OnMouseButtonUp(MOUSE_BUTTON_LEFT, 100, 100);
    EXPECT_FALSE(mini.IsDragging());
    // Right clicks and hidden mini maps do nothing.
    EXPECT_FALSE(mini.OnMouseButtonDown(MOUSE_BUTTON_RIGHT, 850, 700));
    mini.Hide();
    EXPECT_FALSE(mini.OnMouseButtonDown(MOUSE_BUTTON_LEFT, 850, 700));

    // Markers are dimmed 0.2 s of every 1.2 s.
    MiniMapView2 flashing(view, 175, 84);
    float dim = 0.0f;
    for (int frame = 0; frame < 240; ++frame)
    {
        flashing.Update(0.01f);
        dim += flashing.IsMarkerDim() ? 0.01f : 0.0f;
    }
    EXPECT_NEAR(dim, 0.4f, 0.03f);
}

TEST_F(MiniMapTest, DrawsTheWholeMapAndTheFrame)
{
    GameView* view = MakeView();
    // A large mini map, so the probes have room: 1131 x 789 into 566 x 395,
    // scale 0.5.
    MiniMapView2 mini(view, 566, 395);
    mini.SetX(100);
    mini.SetY(100);
    const Picture frame = DrawFrame("mini-map2", mini, 0.2f);
    const MiniMapLayout& layout = mini.GetLayout();
    auto at = [&](int worldX, int worldY, int& x, int& y) {
        x = 100 + layout.GetOffsetX() + static_cast<int>(worldX * layout.GetScale());
        y = 100 + layout.GetOffsetY() + static_cast<int>(worldY * layout.GetScale());
    };
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    // Left of the flag on the city's centre.
    view->GetMapView()->GetTileCenter(3, 2, cx, cy);
    at(cx - 25, cy, x, y);
    EXPECT_TRUE(PixelNear(frame, x, y, mContent.GetColour("data/terrain_mini/city/city.png"), 3));
    view->GetMapView()->GetTileCenter(5, 5, cx, cy);
    at(cx, cy, x, y);
    EXPECT_TRUE(PixelNear(frame, x, y, mContent.GetColour("data/mini_map2/allied_unit.png"), 3));

    // The frame: white lines where the layout puts them.
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    const Camera* camera = view->GetCamera();
    camera->GetConstraints(minX, minY, maxX, maxY);
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    ASSERT_TRUE(layout.GetCameraFrame(camera->GetScrollOffsetX(), camera->GetScrollOffsetY(), minX, minY, maxX, maxY,
                                      1024, 768, left, top, right, bottom));
    const int middleY = 100 + (top + bottom) / 2;
    const int middleX = 100 + (left + right) / 2;
    EXPECT_TRUE(PixelNear(frame, 100 + left, middleY, {255, 255, 255}, 2));
    EXPECT_TRUE(PixelNear(frame, 100 + right, middleY, {255, 255, 255}, 2));
    EXPECT_TRUE(PixelNear(frame, middleX, 100 + top, {255, 255, 255}, 2));
    EXPECT_TRUE(PixelNear(frame, middleX, 100 + bottom, {255, 255, 255}, 2));

    // Previews draw no frame.
    mini.SetFrontendMode();
    const Picture preview = DrawFrame("mini-map2-preview", mini, 0.2f);
    EXPECT_FALSE(PixelNear(preview, 100 + left, middleY, {255, 255, 255}, 2));
}

TEST_F(MiniMapTest, TheKeptPictureFollowsTheUnitsAndTheirFlash)
{
    GameView* view = MakeView();
    MiniMapView2 mini(view, 566, 395);
    mini.SetX(100);
    mini.SetY(100);
    const MiniMapLayout& layout = mini.GetLayout();
    // The screen point on a tile's centre.
    auto at = [&](int tileX, int tileY, int& x, int& y) {
        int cx = 0;
        int cy = 0;
        view->GetMapView()->GetTileCenter(tileX, tileY, cx, cy);
        x = 100 + layout.GetOffsetX() + static_cast<int>(cx * layout.GetScale());
        y = 100 + layout.GetOffsetY() + static_cast<int>(cy * layout.GetScale());
    };
    int tankX = 0;
    int tankY = 0;
    at(5, 5, tankX, tankY);
    int cityX = 0;
    int cityY = 0;
    at(3, 2, cityX, cityY);
    int farX = 0;
    int farY = 0;
    at(9, 9, farX, farY);
    const Rgb marker = mContent.GetColour("data/mini_map2/allied_unit.png");

    const Picture first = DrawFrame("mini-map2-first", mini, 0.2f);
    // Drawn again from the kept picture, over another background: the same.
    const Picture again = DrawFrame("mini-map2-again", mini, 0.6f);
    EXPECT_TRUE(PixelNear(again, tankX, tankY, marker, 3));
    EXPECT_TRUE(PixelNear(again, cityX, cityY, first.GetRgb(cityX, cityY), 0));
    EXPECT_TRUE(PixelNear(again, farX, farY, first.GetRgb(farX, farY), 0));

    // The tank's view goes elsewhere: its marker with it.
    ASSERT_EQ(view->GetUnitViews().size(), 1u);
    view->GetUnitViews()[0]->TeleportToTile(9, 9);
    const Picture moved = DrawFrame("mini-map2-moved", mini, 0.2f);
    EXPECT_TRUE(PixelNear(moved, farX, farY, marker, 3));
    EXPECT_FALSE(PixelNear(moved, tankX, tankY, marker, 3));

    // The markers dim in their flash, within one beat of it.
    const float step = 0.05f;
    const int beatFrames = static_cast<int>((MarkerFlash::DIM_SECONDS + MarkerFlash::BRIGHT_SECONDS) / step) + 1;
    for (int frame = 0; frame < beatFrames && !mini.IsMarkerDim(); ++frame)
        mini.Update(step);
    ASSERT_TRUE(mini.IsMarkerDim()) << "the markers stay bright for a whole beat of their flash";
    const Picture dim = DrawFrame("mini-map2-dim", mini, 0.2f);
    EXPECT_TRUE(PixelNear(dim, farX, farY, {marker.r / 2, marker.g / 2, marker.b / 2}, 3));
}

TEST_F(MiniMapTest, OlderMiniMapDrawsSquares)
{
    GameView* view = MakeView();
    MiniMapView mini(view, 175, 84);
    EXPECT_EQ(mini.GetLayout().GetTileSize(), 7);
    mini.SetX(300);
    mini.SetY(300);
    const Picture frame = DrawFrame("mini-map", mini, 0.2f);
    const int originX = 300 + mini.GetLayout().GetOffsetX();
    const int originY = 300 + mini.GetLayout().GetOffsetY();
    // Grass at (0, 0); the axis city tinted red at (3, 2); the tank's mark
    // tinted blue at (5, 5), an odd row moved right by half a square.
    const Rgb grass = mContent.GetColour("data/mini_map/grass.png");
    EXPECT_TRUE(PixelNear(frame, originX + 3, originY + 3, grass, 2));
    const Rgb city = mContent.GetColour("data/mini_map/city.png");
    EXPECT_TRUE(PixelNear(frame, originX + 7 * 3 + 3, originY + 7 * 2 + 3, {city.r, 0, 0}, 2));
    const Rgb unit = mContent.GetColour("data/mini_map/unit.png");
    EXPECT_TRUE(PixelNear(frame, originX + 7 * 5 + 3 + 3, originY + 7 * 5 + 3, {0, 0, unit.b}, 2));
    // Clicks move the camera as on the other mini map.
    view->SetScrollingEnabled(true);
    EXPECT_TRUE(mini.OnMouseButtonDown(MOUSE_BUTTON_LEFT, originX + 1, originY + 1));
}
