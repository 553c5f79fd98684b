#include "battle_fixture.h"

#include "game/game.h"
#include "game/map.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/screen_map_canvas.h"
#include "game/unit.h"
#include "game_view/unit_view.h"
#include "rendering/render_sys.h"
#include "rendering/screen_clip.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace
{
    // The battle view draws what stands still (terrain, flags, fog, the
    // grid) from copies of earlier frames, and afresh only where units and
    // indicators are. Each frame it shows must be what drawing everything
    // afresh shows.
    class StillCopyTest : public BattleScreenTest
    {
    protected:
        // Grass with a river running into a lake, a road beside it and a
        // tank on the road; wider than the screen and lower, so that the
        // ground below the map shows.
        GameView* MakeView()
        {
            Game* game = MakeEmptyMatch(24, 8);
            Map* map = game->GetMap();
            for (int x = 2; x < 12; ++x)
            {
                map->SetTerrainType(x, 3, TERRAIN_TYPE_RIVER);
                map->SetTerrainType(x, 5, TERRAIN_TYPE_ROAD);
            }
            map->SetTerrainType(12, 3, TERRAIN_TYPE_LAKE);
            map->SetTerrainType(12, 4, TERRAIN_TYPE_LAKE);
            map->SetTerrainType(13, 3, TERRAIN_TYPE_LAKE);
            game->AddCommand(GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 5, 5));
            game->FlushCommands();
            mView.reset(new GameView(game, false));
            mView->GetCamera()->Update(0.0f);
            return mView.get();
        }

        // Draws a frame, from the copy when one holds it unless `afresh`;
        // with `clipBottom`, only the rows above it, as under the side bar.
        void Draw(float grey, bool afresh) const
        {
            RenderSys* render = RenderSys::GetSingleton();
            render->Clear(grey, grey, grey);
            const ScreenClip clip(mClipBottom);
            const MapView* mapView = mView->GetMapView();
            if (afresh)
            {
                ScreenMapCanvas canvas;
                mapView->Render(false, false, canvas);
            }
            else
            {
                mapView->Render(false, false);
            }
            render->Flip();
        }

        static Picture Capture(const std::string& name)
        {
            Picture frame = CaptureShownFrame();
            frame.SavePng(ScreenshotPath("still-copy-" + name));
            return frame;
        }

        // Probes every fourth pixel of every fourth row; the count of those
        // that differ.
        static int CountDifferences(const Picture& shown, const Picture& afresh)
        {
            int differences = 0;
            for (int y = 0; y < shown.GetHeight(); y += 4)
                for (int x = 0; x < shown.GetWidth(); x += 4)
                    differences += afresh.IsNear(x, y, shown.GetRgb(x, y), 1) ? 0 : 1;
            return differences;
        }

        // Draws the view as it stands for a few frames, so that it is
        // copied and then drawn from the copy, and compares the last to a
        // frame drawn afresh.
        void ExpectSameAsAfresh(const std::string& name, float grey)
        {
            for (int frame = 0; frame < 3; ++frame)
                Draw(grey, false);
            const Picture shown = Capture(name);
            Draw(grey, true);
            const Picture afresh = Capture(name + "-afresh");
            EXPECT_EQ(CountDifferences(shown, afresh), 0) << name;
        }

        // A shipped map with fog, in the allies' turn, resting.
        GameView* StartFogMatch()
        {
            Game* game = LoadMission("skirmish", true);
            mGame = game;
            mView.reset(new GameView(game, false));
            EXPECT_TRUE(RunUntilTurnRests(*game, *mView));
            return mView.get();
        }

        // Whether the tile's centre lies well inside the screen, away from
        // its edges.
        bool IsWellInside(int tileX, int tileY) const
        {
            int x = 0;
            int y = 0;
            mView->GetMapView()->GetTileCenterScreenCoords(tileX, tileY, x, y);
            return x > 100 && x < 900 && y > 100 && y < 500;
        }

        std::unique_ptr<GameView> mView;
        // The match the view owns, for the tests to give it commands.
        Game* mGame = nullptr;
        int mClipBottom = 1 << 20;
    };
}

TEST_F(StillCopyTest, FramesFromTheCopyShowWhatDrawingAfreshShows)
{
    GameView* view = MakeView();
    MapView* mapView = view->GetMapView();
    ExpectSameAsAfresh("still", 0.0f);
    // The river flows on, frame by frame, and back to the first.
    for (int step = 0; step < 3; ++step)
    {
        mapView->UpdateTerrainImages(0.5f);
        ExpectSameAsAfresh("flowing" + std::to_string(step), 0.0f);
    }
    mapView->SetShowGridLines(true);
    ExpectSameAsAfresh("grid", 0.0f);
    mapView->SetShowGridLines(false);
    ExpectSameAsAfresh("no-grid", 0.0f);
    // The camera moves by a few pixels, then to the map's other end.
    Camera* camera = view->GetCamera();
    camera->SetTarget(camera->GetPosition().GetX() + 7.0f, camera->GetPosition().GetY() + 3.0f, 0.0f, true);
    camera->Update(0.0f);
    ExpectSameAsAfresh("moved", 0.0f);
    camera->SetTarget(1e5f, 1e5f, 0.0f, true);
    camera->Update(0.0f);
    ExpectSameAsAfresh("far-end", 0.0f);
    // A frame cleared to grey shows the grey beside the map.
    ExpectSameAsAfresh("grey", 0.5f);
}

namespace
{
    // The same with fog and grass that let half the light through, as the
    // game's own fog does: whatever is drawn twice over itself shows darker.
    class StillCopySeeThroughTest : public StillCopyTest
    {
    protected:
        static constexpr const char* FOG = "data/terrain/fog_of_war.png";
        static constexpr const char* GRASS = "data/terrain/grass/grass.png";

        // Written into this test's own folder, without the stand-in fog and
        // grass.
        std::set<std::string> GetLeftOut() const override { return {FOG, GRASS}; }

        void WriteSeeThroughPictures() const
        {
            Picture fog(78, 85);
            fog.FillRect(5, 5, 68, 75, 40, 40, 120, 128);
            ASSERT_TRUE(fog.SavePng(FOG));
            Picture grass(78, 85);
            grass.FillRect(0, 0, 78, 85, 60, 160, 60, 160);
            ASSERT_TRUE(grass.SavePng(GRASS));
        }
    };
}

TEST_F(StillCopySeeThroughTest, UnitsIndicatorsFogOwnersAndCostsShowAsDrawnAfresh)
{
    WriteSeeThroughPictures();
    GameView* view = StartFogMatch();
    Game& game = *mGame;
    MapView* mapView = view->GetMapView();
    const Map* map = game.GetMap();
    // The view on the first allied unit, where its side's fog begins.
    const Unit* first = nullptr;
    for (int i = 0; i < game.GetUnitCount() && !first; ++i)
        if (game.GetUnitByIndex(i)->GetTeam() == TEAM_ALLIES)
            first = game.GetUnitByIndex(i);
    ASSERT_TRUE(first);
    int centreX = 0;
    int centreY = 0;
    mapView->GetTileCenter(first->GetTileX(), first->GetTileY(), centreX, centreY);
    view->GetCamera()->SetTarget(static_cast<float>(centreX), static_cast<float>(centreY), 0.0f, true);
    view->GetCamera()->Update(0.0f);
    mapView->UpdateFogOfWar();

    // What the steps below need on the screen: units, fogged and clear
    // tiles, a building that can be owned.
    int units = 0;
    int fogged = 0;
    int clear = 0;
    int buildingX = -1;
    int buildingY = -1;
    for (int y = 0; y < map->GetTileCountY(); ++y)
    {
        for (int x = 0; x < map->GetTileCountX(); ++x)
        {
            if (!IsWellInside(x, y))
                continue;
            units += static_cast<int>(view->GetUnitViews(x, y).size());
            (mapView->GetFogOfWar(x, y) ? fogged : clear) += 1;
            if (Map::CanBeOwned(map->GetTerrainType(x, y)) && buildingX < 0)
            {
                buildingX = x;
                buildingY = y;
            }
        }
    }
    ASSERT_GT(units, 1);
    ASSERT_GT(fogged, 0);
    ASSERT_GT(clear, 0);
    ASSERT_GE(buildingX, 0);
    ExpectSameAsAfresh("units", 0.0f);

    // The units' idle animations move on.
    for (int frame = 0; frame < 4; ++frame)
    {
        view->Update(0.05f);
        ExpectSameAsAfresh("units" + std::to_string(frame), 0.0f);
    }

    // Indicators and a movement cost beside the unit, drawn between the
    // terrain and the units and over everything.
    mapView->SetActionIndicator(first->GetTileX() + 1, first->GetTileY(), MapView::ACTION_INDICATOR_MOVE);
    mapView->SetActionIndicator(first->GetTileX(), first->GetTileY() + 1, MapView::ACTION_INDICATOR_ATTACK);
    mapView->SetMovementCost(first->GetTileX() + 1, first->GetTileY(), 3);
    mapView->Update(0.0f);
    ExpectSameAsAfresh("indicators", 0.0f);
    mapView->ClearAllActionIndicators();
    mapView->ClearAllMovementCosts();
    mapView->Update(0.0f);
    ExpectSameAsAfresh("no-indicators", 0.0f);

    // A unit's view stands on another tile than its unit.
    UnitView* walker = view->GetUnitView(first->GetUnitId());
    ASSERT_TRUE(walker);
    walker->TeleportToTile(first->GetTileX() - 1, first->GetTileY() + 2);
    view->Update(0.0f);
    ExpectSameAsAfresh("moved-unit", 0.0f);

    // Fog hidden and shown, and fog lifted where a new unit looks.
    mapView->HideFogOfWar();
    ExpectSameAsAfresh("fog-hidden", 0.0f);
    mapView->ShowFogOfWar();
    ExpectSameAsAfresh("fog-shown", 0.0f);
    int hiddenX = -1;
    int hiddenY = -1;
    for (int y = 0; y < map->GetTileCountY() && hiddenX < 0; ++y)
        for (int x = 0; x < map->GetTileCountX() && hiddenX < 0; ++x)
            if (IsWellInside(x, y) && mapView->GetFogOfWar(x, y) && map->GetTerrainType(x, y) == TERRAIN_TYPE_GRASS &&
                map->GetUnitId(x, y) == INVALID_UNIT_ID && !map->IsOffLimits(x, y))
            {
                hiddenX = x;
                hiddenY = y;
            }
    ASSERT_GE(hiddenX, 0);
    game.AddCommand(GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_ALLIES, hiddenX, hiddenY));
    game.FlushCommands();
    view->Update(0.0f);
    mapView->UpdateFogOfWar();
    ASSERT_FALSE(mapView->GetFogOfWar(hiddenX, hiddenY));
    ExpectSameAsAfresh("fog-lifted", 0.0f);

    // A building changes hands, is being captured, and a capital keeps
    // its first owner's look.
    mapView->SetOwner(buildingX, buildingY, TEAM_AXIS, false);
    ExpectSameAsAfresh("owner", 0.0f);
    mapView->SetCapturing(buildingX, buildingY, TEAM_ALLIES);
    ExpectSameAsAfresh("capturing", 0.0f);
    mapView->SetOwner(buildingX, buildingY, TEAM_ALLIES, true);
    mapView->SetCapturing(buildingX, buildingY, TEAM_NOBODY);
    ExpectSameAsAfresh("captured", 0.0f);

    // Under the side bar's clip, units and all.
    mClipBottom = 400;
    ExpectSameAsAfresh("clipped", 0.0f);
}
