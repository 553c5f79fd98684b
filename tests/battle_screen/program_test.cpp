#include "battle_fixture.h"

#include "application/application.h"
#include "application/frame_observer.h"
#include "game/game.h"
#include "game/map.h"
#include "game/unit.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/mini_map_view2.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/unit_view.h"
#include "gui/gui.h"
#include "rendering/image.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The battle screen in the program's own start-up, window and frame loop,
// on the largest shipped versus map with fog of war, driven by real pointer
// input between frames.
namespace
{
    class BattleProgramTest : public BattleScreenTest
    {
    protected:
        bool StartsServices() const override { return false; }
    };

    // Runs the script's steps between frames; each step returns true when
    // it is done, and the program quits after the last.
    class FrameScript : public FrameObserver
    {
    public:
        void Add(const std::function<bool()>& step) { mSteps.push_back(step); }
        void FrameUpdated(float dt) override { mSeconds += dt; }
        void FrameShown() override
        {
            ++mFrames;
            if (mFrames > 3000 || mStep >= mSteps.size())
            {
                ADD_FAILURE_IF(mStep < mSteps.size(), mStep);
                Gui::GetSingleton()->SetQuit();
                return;
            }
            if (mSteps[mStep]())
            {
                ++mStep;
                mStepFrames = 0;
            }
            else
            {
                ++mStepFrames;
            }
        }
        float GetSeconds() const { return mSeconds; }
        int GetStepFrames() const { return mStepFrames; }

    private:
        static void ADD_FAILURE_IF(bool failed, size_t step)
        {
            if (failed)
                ADD_FAILURE() << "the script stopped at step " << step;
        }

        std::vector<std::function<bool()>> mSteps;
        size_t mStep = 0;
        int mFrames = 0;
        int mStepFrames = 0;
        float mSeconds = 0.0f;
    };

    // The colour at the centre of a picture file.
    Rgb CentreOf(const std::string& path)
    {
        const Picture picture = Picture::LoadPng(path);
        return picture.GetRgb(picture.GetWidth() / 2, picture.GetHeight() / 2);
    }
}

TEST_F(BattleProgramTest, LargestVersusMissionWithFog)
{
    std::string program = mFolder + "/corvellan";
    char* argv[] = {&program[0]};
    ASSERT_TRUE(Application::StartUp(1, argv, Application::FirstScreenMaker()));
    Game* game = LoadMission("grand_front", true, Player::TYPE_CPU);
    ASSERT_TRUE(game);
    ASSERT_EQ(game->GetMap()->GetTileCountX(), 40);
    GameView* view = new GameView(game, true);
    MapView* map = view->GetMapView();
    Camera* camera = view->GetCamera();
    FrameScript script;

    // The opening wipe is gone after half a second of its own time, which
    // counts at most a sixtieth of a second a frame.
    script.Add([&] {
        if (script.GetSeconds() < 0.55f || script.GetStepFrames() < 32)
            return false;
        EXPECT_TRUE(view->IsWipeComplete());
        const Picture frame = CaptureShownFrame();
        frame.SavePng(ScreenshotPath("battle-program-opening"));
        EXPECT_LT(frame.ShareNear(0, 0, 1024, 768, mContent.GetColour("data/transitions/wipe.png"), 2), 0.01);
        return true;
    });

    // The allies' turn: the match is stopped there, the camera put on the
    // first allied unit, a second one greyed, a tile marked for merging with
    // the pointer on it.
    const Unit* first = nullptr;
    const Unit* second = nullptr;
    int mergeX = 0;
    int mergeY = 0;
    script.Add([&] {
        if (game->GetCurrentState() != Game::STATE_TURN_IN_PROGRESS || !game->CanSave() ||
            !dynamic_cast<GameViewStates::TurnInProgress*>(view->GetState()) || view->IsStateQueued())
            return false;
        view->SetUpdateGame(false);
        for (int i = 0; i < game->GetUnitCount() && !second; ++i)
        {
            const Unit* unit = game->GetUnitByIndex(i);
            if (unit->GetTeam() != TEAM_ALLIES || unit->IsInTransport())
                continue;
            if (!first)
                first = unit;
            else
                second = unit;
        }
        EXPECT_TRUE(first && second);
        int x = 0;
        int y = 0;
        map->GetTileCenter(first->GetTileX(), first->GetTileY(), x, y);
        camera->SetTarget(static_cast<float>(x), static_cast<float>(y), 0.0f, true);
        view->GetUnitView(second->GetUnitId())->SetDisabled(true);
        // The merge mark two tiles left of the first unit, or right of it.
        mergeX = first->GetTileX() >= 3 ? first->GetTileX() - 2 : first->GetTileX() + 2;
        mergeY = first->GetTileY();
        map->SetActionIndicator(mergeX, mergeY, MapView::ACTION_INDICATOR_MERGE);
        return true;
    });
    script.Add([&] {
        int x = 0;
        int y = 0;
        map->GetTileCenterScreenCoords(mergeX, mergeY, x, y);
        EXPECT_TRUE(InProcessDisplay::GetInput().MouseMove(x, y + 20));
        return true;
    });
    script.Add([&] { return script.GetStepFrames() >= 5; });

    script.Add([&] {
        const Picture frame = CaptureShownFrame();
        frame.SavePng(ScreenshotPath("battle-program-turn"));
        // Terrain: on-screen tiles without unit, mark or fog show their
        // picture at their centre, read from its file; the side bar has no
        // back in this content, and only its mini map covers the map.
        const Widget* miniMap = view->GetSideBarWidget()->GetMiniMap();
        int checked = 0;
        int fogChecked = 0;
        for (int ty = 0; ty < map->GetTileCountY(); ++ty)
        {
            for (int tx = 0; tx < map->GetTileCountX(); ++tx)
            {
                int x = 0;
                int y = 0;
                map->GetTileCenterScreenCoords(tx, ty, x, y);
                if (x < 40 || y < 40 || x > 984 || y > 728 || game->GetMap()->GetUnitId(tx, ty) != INVALID_UNIT_ID ||
                    (tx == mergeX && ty == mergeY) || miniMap->IsPointInside(x, y))
                    continue;
                const TerrainType terrain = game->GetMap()->GetTerrainType(tx, ty);
                if (map->GetFogOfWar(tx, ty))
                {
                    EXPECT_TRUE(PixelNear(frame, x, y, CentreOf("data/terrain/fog_of_war.png"), 3)) << tx << "," << ty;
                    ++fogChecked;
                    continue;
                }
                if (terrain != TERRAIN_TYPE_GRASS && terrain != TERRAIN_TYPE_FOREST && terrain != TERRAIN_TYPE_MOUNTAINS)
                    continue;
                const std::string picture = NameOf(map->GetTerrainImage(tx, ty, terrain, TEAM_NOBODY));
                EXPECT_FALSE(picture.empty()) << tx << "," << ty;
                EXPECT_TRUE(PixelNear(frame, x, y, CentreOf(picture), 3)) << tx << "," << ty << " " << picture;
                ++checked;
            }
        }
        EXPECT_GT(checked, 10);
        EXPECT_GT(fogChecked, 10);

        // Units stand on their tiles; the greyed one at half brightness.
        for (const Unit* unit : {first, second})
        {
            int x = 0;
            int y = 0;
            map->GetTileCenterScreenCoords(unit->GetTileX(), unit->GetTileY(), x, y);
            const std::string folder =
                std::string("data/unit_images/") + Unit::GetUnitFilePrefix(unit->GetUnitType()) + "/allies/";
            const float shade = unit == second ? 0.5f : 1.0f;
            bool matched = false;
            for (const char* frameName : {"idle0.png", "idle1.png"})
            {
                const Rgb colour = CentreOf(folder + frameName);
                const Rgb expected{static_cast<int>(colour.r * shade), static_cast<int>(colour.g * shade),
                                   static_cast<int>(colour.b * shade)};
                matched = matched || frame.IsNear(x, y, expected, 3);
            }
            EXPECT_TRUE(matched) << "unit at " << unit->GetTileX() << "," << unit->GetTileY() << " shows "
                                 << frame.GetRgb(x, y);
        }

        // The pointer over the merge mark shows the merge picture.
        int x = 0;
        int y = 0;
        map->GetTileCenterScreenCoords(mergeX, mergeY, x, y);
        EXPECT_TRUE(PixelNear(frame, x, y + 20, CentreOf("data/gui/mouse_pointers/merge.png"), 3));
        return true;
    });

    // Edge scrolling: the pointer at x = 2 scrolls left while allowed.
    float startX = 0.0f;
    script.Add([&] {
        map->ClearAllActionIndicators();
        camera->SetTarget(static_cast<float>(map->GetSizeX() / 2), static_cast<float>(map->GetSizeY() / 2), 0.0f,
                          true);
        view->SetScrollingEnabled(true);
        EXPECT_TRUE(InProcessDisplay::GetInput().MouseMove(2, 384));
        return true;
    });
    script.Add([&] {
        if (script.GetStepFrames() == 0)
            startX = camera->GetPosition().GetX();
        if (script.GetStepFrames() < 10)
            return false;
        EXPECT_LT(camera->GetPosition().GetX(), startX - 20.0f);
        CaptureShownFrame().SavePng(ScreenshotPath("battle-program-scrolled"));
        return true;
    });
    // Not during a glide: the camera keeps heading for its target.
    float target = 0.0f;
    script.Add([&] {
        target = camera->GetPosition().GetX() + 500.0f;
        camera->SetTarget(target, camera->GetPosition().GetY(), 0.0f, false);
        return true;
    });
    script.Add([&] {
        EXPECT_FLOAT_EQ(camera->GetDestination().GetX(), target);
        return camera->IsAtDest();
    });
    // Not in the computer's turn.
    script.Add([&] {
        view->SetScrollingEnabled(false);
        view->SetUpdateGame(true);
        view->GetGameControl().AddCommand(GameCommand::EndTurn());
        return true;
    });
    script.Add([&] {
        if (game->GetCurrentTeam() != TEAM_AXIS)
            return false;
        view->SetUpdateGame(false);
        view->SetScrollingEnabled(true);
        startX = camera->GetPosition().GetX();
        return true;
    });
    script.Add([&] {
        if (script.GetStepFrames() < 10)
            return false;
        EXPECT_FLOAT_EQ(camera->GetPosition().GetX(), startX);
        CaptureShownFrame().SavePng(ScreenshotPath("battle-program-computer-turn"));
        return true;
    });

    Application::RunFrameLoop(&script);
    EXPECT_EQ(Application::ShutDown(), 0);
}
