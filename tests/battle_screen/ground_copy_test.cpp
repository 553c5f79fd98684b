#include "battle_fixture.h"

#include "game/game.h"
#include "game/map.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/screen_map_canvas.h"
#include "rendering/render_sys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
    // The battle view draws its still ground from copies of earlier frames.
    // Each frame it shows must be what drawing everything afresh shows.
    class GroundCopyTest : public BattleScreenTest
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

        // Draws a frame, from the copy when one holds it unless `afresh`.
        void Draw(float grey, bool afresh) const
        {
            RenderSys* render = RenderSys::GetSingleton();
            render->Clear(grey, grey, grey);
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
            frame.SavePng(ScreenshotPath("ground-copy-" + name));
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

        std::unique_ptr<GameView> mView;
    };
}

TEST_F(GroundCopyTest, FramesFromTheCopyShowWhatDrawingAfreshShows)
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
