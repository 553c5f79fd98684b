// What one frame of the battle screen costs on the software OpenGL of an X
// server without a graphics card (Xvfb with Mesa's llvmpipe): the screen's
// update (the match idle in a local turn), its drawing and glFinish, at
// 1024 x 768 on the largest shipped versus map (Grand Front, 40 x 30) with
// fog of war and every unit of the mission, under everything a busy turn
// shows at once: the side bar with its turn, terrain, unit and battle-odds
// panels, the turns-remaining banner and a chat window holding five lines.
// Four views: the camera on the map's centre; at the bottom right with the
// grid shown; on the first allied unit, among its army; and the side bar's
// 175 x 84 mini map drawn alone (the whole map, scaled down). The frame
// loop paces frames 16 ms apart; the goal is under 8 ms a frame.
//
// Each frame is timed by itself, so the counters give the median and the
// 99th percentile besides the mean; the CPU column is the time of all the
// program's threads, the software renderer's too. The program starts an X server of its
// own.

#include "game/deck.h"
#include "game/game.h"
#include "game/game_settings.h"
#include "game/game_tables.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game/unit.h"
#include "game_view/camera.h"
#include "game_view/chat_window.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/mini_map_view2.h"
#include "game_view/side_bar_widget.h"
#include "gui/gui.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "rendering/render_sys.h"
#include "support/bench_display.h"

#include <GL/gl.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{
    // The X server for the whole run, there before the first benchmark.
    BenchDisplay gDisplay;

    // The battle screen over Grand Front, in the allies' first turn.
    class Battle
    {
    public:
        Battle()
        {
            std::filesystem::current_path(CORVELLAN_BINARY_DIR);
            if (!RenderSys::Initialize())
                std::exit(1);
            Gui::CreateSingleton();
            Keyboard::CreateSingleton();
            Mouse::CreateSingleton();
            // The pointer rests over the map, away from the screen edges
            // that scroll the view.
            SDL_WarpMouse(400, 300);
            Mouse::GetSingleton()->Update();
            GameSettings::CreateSingleton();
            if (!GameTables::CreateSingleton())
                std::exit(1);
            std::unique_ptr<MissionInfo> mission(
                MissionInfo::LoadFromMisFile("data/missions/versus/grand_front.mis"));
            Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_CPU};
            Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
            GameOptions options;
            options.SetFogOfWar(true);
            // A limit puts the turns-remaining banner on the screen.
            if (mission)
                mission->SetTurnLimit(30);
            Game* game = mission ? Game::LoadMap(mission.get(), types, decks, options, nullptr) : nullptr;
            if (!game)
                std::exit(1);
            mView.reset(new GameView(game, false));
            // Into the local turn, past the opening wipe; the match is idle.
            for (int frame = 0; frame < 300 && !(game->GetCurrentState() == Game::STATE_TURN_IN_PROGRESS &&
                                                 game->CanSave() && mView->IsWipeComplete());
                 ++frame)
                mView->Update(1.0f / 60.0f);
            ShowPanels(*game);
            // Only network matches have the chat window; it is added here
            // as the screen adds it, 2 px above the side bar.
            mChatWindow = new ChatWindow(mView->GetGameControl());
            mChatWindow->SetY(mView->GetSideBarWidget()->GetY() - mChatWindow->GetSizeY() - 2);
            mView->AddChild(mChatWindow);
            FillChat();
            mMiniMap.reset(new MiniMapView2(mView.get(), 175, 84));
            mMiniMap->SetX(840);
            mMiniMap->SetY(680);
        }

        ~Battle()
        {
            mMiniMap.reset();
            mView.reset();
            GameTables::DestroySingleton();
            GameSettings::DestroySingleton();
            Mouse::DestroySingleton();
            Keyboard::DestroySingleton();
            Gui::DestroySingleton();
            RenderSys::ShutDown();
        }

        // Lines leave after 12 s of frames: the window is kept full.
        void FillChat()
        {
            while (mChatWindow->GetVisibleLineCount() < ChatWindow::LINE_COUNT)
                mChatWindow->AddMessage("Your left flank is open, the bridge at the river is mine.",
                                        Colour(1.0f, 0.5f, 0.5f, 1.0f));
        }

        GameView& GetView() { return *mView; }
        MiniMapView2& GetMiniMap() { return *mMiniMap; }

        void LookAt(float x, float y)
        {
            mView->GetCamera()->SetTarget(x, y, 0.0f, true);
            mView->Update(1.0f / 60.0f);
        }

    private:
        // The terrain and unit panels on an allied unit, and the odds of
        // its attack on a unit within its reach. At the start no enemy is
        // in reach; the panel draws the same whichever side the other unit
        // is on.
        void ShowPanels(const Game& game)
        {
            for (int i = 0; i < game.GetUnitCount(); ++i)
            {
                const Unit* attacker = game.GetUnitByIndex(i);
                for (int j = 0; j < game.GetUnitCount() && attacker->GetTeam() == TEAM_ALLIES; ++j)
                {
                    const Unit* defender = game.GetUnitByIndex(j);
                    const int distance = game.GetMap()->GetDistance(attacker->GetTileX(), attacker->GetTileY(),
                                                                    defender->GetTileX(), defender->GetTileY());
                    if (defender != attacker &&
                        Unit::ChooseGun(attacker, defender->GetUnitType(), distance, false) != Unit::GUN_NONE)
                    {
                        SideBarWidget* sideBar = mView->GetSideBarWidget();
                        sideBar->ShowTerrainInfo(attacker->GetTileX(), attacker->GetTileY());
                        sideBar->ShowUnitInfo(attacker);
                        sideBar->ShowExpectedBattleResult(attacker, defender);
                        return;
                    }
                }
            }
            std::fprintf(stderr, "no allied unit has another unit within its reach\n");
            std::exit(1);
        }

        std::unique_ptr<GameView> mView;
        ChatWindow* mChatWindow = nullptr;
        std::unique_ptr<MiniMapView2> mMiniMap;
    };

    Battle& GetBattle()
    {
        static Battle battle;
        return battle;
    }

    // Times each frame and reports the median and 99th percentile in ms.
    template <typename Frame>
    void TimeFrames(benchmark::State& state, Frame frame)
    {
        // The first frames build the software renderer's code for each kind
        // of draw: a cost of start-up, not of a frame.
        for (int warmUp = 0; warmUp < 10; ++warmUp)
            frame();
        std::vector<double> times;
        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            frame();
            const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
            times.push_back(spent.count());
        }
        std::sort(times.begin(), times.end());
        if (times.empty())
            return;
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    }

    void BattleFrame()
    {
        Battle& battle = GetBattle();
        GameView& view = battle.GetView();
        battle.FillChat();
        view.Update(1.0f / 60.0f);
        RenderSys::GetSingleton()->Clear(0.0f, 0.0f, 0.0f);
        view.Render();
        glFinish();
    }

    void BM_BattleFrameCentred(benchmark::State& state)
    {
        Battle& battle = GetBattle();
        const MapView* map = battle.GetView().GetMapView();
        battle.GetView().GetMapView()->SetShowGridLines(false);
        battle.LookAt(map->GetSizeX() / 2.0f, map->GetSizeY() / 2.0f);
        TimeFrames(state, BattleFrame);
    }
    BENCHMARK(BM_BattleFrameCentred)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(3.0);

    void BM_BattleFrameBottomRightWithGrid(benchmark::State& state)
    {
        Battle& battle = GetBattle();
        battle.GetView().GetMapView()->SetShowGridLines(true);
        battle.LookAt(1e6f, 1e6f);
        TimeFrames(state, BattleFrame);
        battle.GetView().GetMapView()->SetShowGridLines(false);
    }
    BENCHMARK(BM_BattleFrameBottomRightWithGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(3.0);

    // The allies' army, where units stand among the terrain and fog.
    void BM_BattleFrameOnAlliedUnits(benchmark::State& state)
    {
        Battle& battle = GetBattle();
        GameView& view = battle.GetView();
        const Game& game = view.GetGame();
        view.GetMapView()->SetShowGridLines(false);
        for (int i = 0; i < game.GetUnitCount(); ++i)
        {
            const Unit* unit = game.GetUnitByIndex(i);
            if (unit->GetTeam() != TEAM_ALLIES)
                continue;
            int x = 0;
            int y = 0;
            view.GetMapView()->GetTileCenter(unit->GetTileX(), unit->GetTileY(), x, y);
            battle.LookAt(static_cast<float>(x), static_cast<float>(y));
            break;
        }
        TimeFrames(state, BattleFrame);
    }
    BENCHMARK(BM_BattleFrameOnAlliedUnits)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(3.0);

    void BM_MiniMap2Alone(benchmark::State& state)
    {
        MiniMapView2& miniMap = GetBattle().GetMiniMap();
        TimeFrames(state, [&] {
            miniMap.Update(1.0f / 60.0f);
            RenderSys::GetSingleton()->Clear(0.0f, 0.0f, 0.0f);
            miniMap.Render();
            glFinish();
        });
    }
    BENCHMARK(BM_MiniMap2Alone)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(3.0);
}
