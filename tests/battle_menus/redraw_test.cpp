#include "battle_menus_fixture.h"

#include "campaign_view/campaign_view.h"
#include "campaign_view/states/capture.h"
#include "frontend/credits_screen.h"
#include "frontend/main_menu_screen.h"
#include "game/campaign_progress.h"
#include "game/game.h"
#include "game/game_settings.h"
#include "game/mission_info.h"
#include "game/path.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/dialog.h"
#include "game_view/states/editor.h"
#include "game_view/states/mission_score.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/unit_ambushed.h"
#include "game_view/unit_view.h"
#include "gui/gui.h"
#include "menu_scene/menu_scene.h"
#include "support/match_builder.h"

#include <functional>
#include <memory>
#include <string>

using GameViewStates::Dialog;
using GameViewStates::TurnInProgress;

namespace
{
    // Frames of the driver's step (1/60 s) that outlast the half second
    // after input in which every frame is drawn.
    const int INPUT_HOLD_FRAMES = 32;
    // Frames counted where a screen moves for ever, or rests.
    const int COUNTED_FRAMES = 40;
    // The most frames a motion that ends may take.
    const int MOTION_LIMIT = 300;

    // Whether, from the first frame drawn (among the first four), every
    // fourth frame and no other was drawn: the rate at which animations
    // change their pictures.
    bool AtTheAnimationsRate(const std::string& drawn)
    {
        const size_t first = drawn.find('x');
        if (first >= 4)
            return false;
        for (size_t frame = 0; frame < drawn.size(); ++frame)
        {
            const bool due = frame >= first && (frame - first) % 4 == 0;
            if ((drawn[frame] == 'x') != due)
                return false;
        }
        return true;
    }

    // Whether a motion goes on; null for one that goes on for ever.
    typedef std::function<bool()> Lasts;

    // A screen that moves, and the name of its screenshot at the end: how
    // it is set going, on a GUI of its own, once the input of the set-up no
    // longer counts; how many frames it lasts at least; whether the screen
    // rests once it is over.
    struct MotionCase
    {
        const char* shot;
        std::function<Lasts()> start;
        int minFrames;
        bool restsAfter;
    };
}

// Which frames the program's loop draws, with its redraw pacer on as in a
// player's game: the frames run one by one, each drawn only when the pacer
// asks for it, and none waits.
class RedrawTest : public BattleMenusTest
{
protected:
    void SetUp() override
    {
        BattleMenusTest::SetUp();
        mDriver.PaceRedraws();
    }

    // Runs frames while the test holds, at most `limit`: 'x' for each one
    // drawn, '.' for each left undrawn.
    std::string RunWhile(const std::function<bool()>& lasts, int limit)
    {
        std::string drawn;
        while (static_cast<int>(drawn.size()) < limit && lasts())
        {
            mDriver.RunFrame();
            drawn += mDriver.WasLastFrameDrawn() ? 'x' : '.';
        }
        return drawn;
    }

    std::string Run(int count)
    {
        return RunWhile([] { return true; }, count);
    }

    // Lets the half second after any earlier input, in which every frame
    // is drawn whatever is shown, run out.
    void OutlastInput()
    {
        Run(INPUT_HOLD_FRAMES);
    }

    void Show(Widget* screen)
    {
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(screen);
    }

    // A battle of two people at this computer on a board wider and taller
    // than the screen, in the allies' turn, its opening wipe just begun.
    GameView* StartBattle()
    {
        MatchBuilder board(28, 16);
        board.SetTerrain(1, 1, TERRAIN_TYPE_CAPITAL_CITY, TEAM_ALLIES);
        board.SetTerrain(26, 14, TERRAIN_TYPE_CAPITAL_CITY, TEAM_AXIS);
        board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 3, 2);
        board.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 24, 13);
        board.SetState(Game::STATE_TURN_IN_PROGRESS);
        Game* game = LoadMatch(board, {"type=versus\nname=Test Versus", ""});
        EXPECT_TRUE(game);
        if (!game)
            return nullptr;
        game->GetOutgoingEventQueue()->DispatchEvents(0);
        GameView* view = new GameView(game, true);
        view->SetState(new TurnInProgress(view));
        return view;
    }

    // The same battle resting once its wipe is over, the pointer in the
    // middle of the map.
    GameView* IdleBattle()
    {
        GameView* view = StartBattle();
        if (!view)
            return nullptr;
        mDriver.MovePointer(512, 300);
        EXPECT_TRUE(mDriver.RunFramesUntil([&] { return view->IsWipeComplete() && !view->IsStateQueued(); }));
        return view;
    }

    // The campaign map of a new campaign.
    CampaignView* CampaignMap()
    {
        mCampaign = CampaignProgress::StartNew("Tester");
        CampaignView* view = new CampaignView(mCampaign);
        Show(view);
        return view;
    }

    // A screen that moves for ever once shown.
    MotionCase ForEver(const char* shot, const std::function<void()>& show)
    {
        return {shot,
                [=] {
                    show();
                    OutlastInput();
                    return Lasts();
                },
                COUNTED_FRAMES, false};
    }

    // A motion set going on the resting battle screen.
    MotionCase InBattle(const char* shot, const std::function<Lasts(GameView*)>& start, int minFrames,
                        bool restsAfter = true)
    {
        return {shot,
                [=] {
                    GameView* view = IdleBattle();
                    if (!view)
                        return Lasts();
                    OutlastInput();
                    return start(view);
                },
                minFrames, restsAfter};
    }

    // Each case on a GUI of its own: every frame from the start of the
    // motion to the one in which it ends is drawn, and, where the screen
    // then rests, it is drawn at the animations' rate again.
    void ExpectDrawnEveryFrame(const MotionCase& c)
    {
        SCOPED_TRACE(c.shot);
        TearDown();
        SetUp();
        const Lasts lasts = c.start();
        if (HasFatalFailure())
            return;
        const std::string drawn = lasts ? RunWhile(lasts, MOTION_LIMIT) : Run(COUNTED_FRAMES);
        if (lasts)
        {
            EXPECT_FALSE(lasts()) << "the motion did not end within " << MOTION_LIMIT << " frames";
        }
        EXPECT_GE(static_cast<int>(drawn.size()), c.minFrames);
        EXPECT_EQ(std::string(drawn.size(), 'x'), drawn);
        if (c.restsAfter)
        {
            const std::string after = Run(COUNTED_FRAMES);
            EXPECT_TRUE(AtTheAnimationsRate(after)) << "after the motion: " << after;
        }
        mDriver.Shoot(c.shot);
    }
};

TEST_F(RedrawTest, TheMenuBackdropIsDrawnEveryFrameOnEveryScreenThatShowsIt)
{
    const GameEvent::MissionOver won(TEAM_ALLIES, 3, 2, 5, 4, 6, 0);
    const MotionCase cases[] = {
        ForEver("redraw-main-menu", [&] { Show(new MainMenuScreen()); }),
        ForEver("redraw-credits", [&] { Show(new CreditsScreen()); }),
        ForEver("redraw-mission-score",
                [&] {
                    Show(new MissionScore(nullptr, "Test Campaign Mission", won));
                    EXPECT_EQ(MenuScene::SCENE_VICTORY, Gui::GetSingleton()->GetMenuScene()->GetSceneType());
                }),
        // Also without a screen over it that moves by itself.
        ForEver("redraw-backdrop", [&] { Gui::GetSingleton()->ShowMenuScene(MenuScene::SCENE_FRONTEND); }),
    };
    for (const MotionCase& c : cases)
        ExpectDrawnEveryFrame(c);
}

TEST_F(RedrawTest, EverySlideAndBannerOfTheBattleIsDrawnEveryFrame)
{
    const MotionCase cases[] = {
        InBattle("redraw-side-bar-slide",
                 [](GameView* view) {
                     SideBarWidget* bar = view->GetSideBarWidget();
                     bar->Hide();
                     return [=] { return !bar->IsOnlyAnimating(); };
                 },
                 8),
        // The panel types its text once it is up.
        InBattle("redraw-dialog-slide",
                 [](GameView* view) {
                     Dialog* dialog = new Dialog(view, GameEvent::Dialog("general", "Hold the bridge."));
                     view->SetState(dialog);
                     return [=] { return dialog->GetMode() == Dialog::MODE_SLIDING_IN; };
                 },
                 17, false),
        InBattle("redraw-ambush-banner",
                 [](GameView* view) {
                     GameSettings::GetSingleton()->SetGameSpeed(100);
                     view->SetState(new GameViewStates::UnitAmbushed(view, 3, 2));
                     // Until the turn rests again.
                     return [=] { return view->IsStateQueued() || !dynamic_cast<TurnInProgress*>(view->GetState()); };
                 },
                 60),
    };
    for (const MotionCase& c : cases)
        ExpectDrawnEveryFrame(c);
}

TEST_F(RedrawTest, EveryGlideScrollWalkAndWipeOfTheBattleAndTheCampaignMapIsDrawnEveryFrame)
{
    const MotionCase cases[] = {
        {"redraw-battle-wipe",
         [&] {
             OutlastInput();
             GameView* view = StartBattle();
             return view ? Lasts([=] { return !view->IsWipeComplete(); }) : Lasts();
         },
         20, false},
        InBattle("redraw-camera-glide",
                 [](GameView* view) {
                     Camera* camera = view->GetCamera();
                     camera->SetTarget(camera->GetPosition().GetX() + 400.0f, camera->GetPosition().GetY() + 100.0f,
                                       0.0f, false);
                     EXPECT_FALSE(camera->IsAtDest());
                     return [=] { return !camera->IsAtDest(); };
                 },
                 20),
        InBattle("redraw-edge-scroll",
                 [&](GameView* view) {
                     mDriver.MovePointer(1023, 300);
                     OutlastInput();
                     Camera* camera = view->GetCamera();
                     // Until it stops at the map's edge; no world point lies
                     // left of the map.
                     auto x = std::make_shared<float>(-1.0f);
                     return [=] {
                         const bool moved = *x != camera->GetPosition().GetX();
                         *x = camera->GetPosition().GetX();
                         return moved;
                     };
                 },
                 10),
        InBattle("redraw-unit-walk",
                 [](GameView* view) {
                     Path path(3, 2);
                     for (int step = 0; step < 3; ++step)
                         path.Extend(DIRECTION_RIGHT);
                     UnitView* tank = view->GetUnitViews(3, 2).at(0);
                     tank->FollowPath(path);
                     return [=] { return tank->IsFollowingPath(); };
                 },
                 20),
        {"redraw-flag-circle",
         [&] {
             OutlastInput();
             CampaignView* map = CampaignMap();
             map->MissionComplete(mCampaign->GetUnlockedMissionInfo(0)->GetName(), 2);
             return Lasts([=] {
                 return map->GetPendingState() || dynamic_cast<CampaignViewStates::Capture*>(map->GetState());
             });
         },
         20, false},
    };
    for (const MotionCase& c : cases)
        ExpectDrawnEveryFrame(c);
}

TEST_F(RedrawTest, TheRestingBattleEditorAndCampaignMapAreDrawnAtTheAnimationsRate)
{
    struct RestCase
    {
        const char* shot;
        std::function<void()> show;
    };
    const RestCase cases[] = {
        {"redraw-resting-battle", [&] { IdleBattle(); }},
        {"redraw-resting-editor",
         [&] {
             GameView* view = IdleBattle();
             if (view)
                 view->SetState(new GameViewStates::Editor(view));
         }},
        {"redraw-resting-campaign-map",
         [&] {
             CampaignMap()->ChooseMission();
         }},
    };
    for (const RestCase& c : cases)
    {
        SCOPED_TRACE(c.shot);
        TearDown();
        SetUp();
        c.show();
        OutlastInput();
        const std::string drawn = Run(COUNTED_FRAMES);
        EXPECT_TRUE(AtTheAnimationsRate(drawn)) << drawn;
        mDriver.Shoot(c.shot);
    }
}
