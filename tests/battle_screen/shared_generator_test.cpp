#include "battle_fixture.h"

#include "data_stream/memory_data_stream.h"
#include "game/deck.h"
#include "game/mission_info.h"
#include "game/game.h"
#include "game/game_settings.h"
#include "game/map.h"
#include "game/tile_list.h"
#include "game/unit.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/unit_selected.h"
#include "game_view/map_view.h"
#include "support/every_game_event.h"
#include "utils/decoration_random.h"
#include "utils/math.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The battle screen draws nothing from the match's shared generator: a match
// shown from either side, at any frame rate, with fog shown or not and the
// camera anywhere, ends exactly as the same match played without a screen.
// Two computers of a network match stay in step only so.
namespace
{
    const unsigned int SEED = 20261214;
    const int TURNS = 8;

    struct Step
    {
        enum Kind
        {
            MOVE,
            ATTACK,
            BUY,
            END_TURN
        } kind;
        UnitId unit;
        UnitId target;
        int x;
        int y;
        UnitType type;
    };

    void Apply(Game& game, const Step& step)
    {
        switch (step.kind)
        {
        case Step::MOVE: game.AddCommand(GameCommand::MoveUnit(step.unit, step.x, step.y)); break;
        case Step::ATTACK: game.AddCommand(GameCommand::Attack(step.unit, step.target)); break;
        case Step::BUY: game.AddCommand(GameCommand::BuyUnit(step.x, step.y, step.type)); break;
        case Step::END_TURN: game.AddCommand(GameCommand::EndTurn()); break;
        }
    }

    // Counts the battles, so the test knows its list has some.
    class BattleCounter : public EventListener<BattleCounter>
    {
    public:
        explicit BattleCounter(Game* game) { ListenToEveryGameEvent(this, game->GetOutgoingEventQueue()); }
        template <typename E>
        void ReceiveEvent(const E&)
        {
        }
        void ReceiveEvent(const GameEvent::BattleResult&) { ++mBattles; }
        void ReceiveEvent(const GameEvent::UnitCreated&) { ++mCreated; }
        int mBattles = 0;
        int mCreated = 0;
    };

    // The enemy unit nearest to the tile, or null.
    const Unit* NearestEnemy(const Game& game, Team team, int x, int y)
    {
        const Unit* nearest = nullptr;
        int best = 1 << 30;
        for (int i = 0; i < game.GetUnitCount(); ++i)
        {
            const Unit* other = game.GetUnitByIndex(i);
            if (other->GetTeam() == team || other->IsInTransport())
                continue;
            const int distance = game.GetMap()->GetDistance(x, y, other->GetTileX(), other->GetTileY());
            if (distance < best)
            {
                best = distance;
                nearest = other;
            }
        }
        return nearest;
    }

    // The next step of a plain plan: every unit attacks what it can, else
    // moves as near the nearest enemy as it can; factories buy infantry;
    // then the turn ends.
    bool NextStep(const Game& game, std::vector<UnitId>& acted, bool& bought, Step& step)
    {
        const Team team = game.GetCurrentTeam();
        for (int i = 0; i < game.GetUnitCount(); ++i)
        {
            const Unit* unit = game.GetUnitByIndex(i);
            if (unit->GetTeam() != team || unit->IsInTransport() || unit->IsDoneTurn() ||
                std::find(acted.begin(), acted.end(), unit->GetUnitId()) != acted.end())
                continue;
            acted.push_back(unit->GetUnitId());
            for (int j = 0; j < game.GetUnitCount(); ++j)
            {
                const Unit* target = game.GetUnitByIndex(j);
                if (target->GetTeam() != team &&
                    game.CanAttackUnit(GameCommand::Attack(unit->GetUnitId(), target->GetUnitId()), false))
                {
                    step = Step{Step::ATTACK, unit->GetUnitId(), target->GetUnitId(), 0, 0, UNIT_TYPE_INFANTRY};
                    return true;
                }
            }
            const Unit* enemy = NearestEnemy(game, team, unit->GetTileX(), unit->GetTileY());
            TileList tiles;
            game.GetListOfTilesThatUnitCanMoveTo(unit, tiles, nullptr);
            if (!enemy || tiles.empty())
                continue;
            const Tile* best = nullptr;
            int bestDistance = game.GetMap()->GetDistance(unit->GetTileX(), unit->GetTileY(), enemy->GetTileX(),
                                                          enemy->GetTileY());
            for (const Tile& tile : tiles)
            {
                const int distance = game.GetMap()->GetDistance(tile.x, tile.y, enemy->GetTileX(), enemy->GetTileY());
                if (distance < bestDistance)
                {
                    bestDistance = distance;
                    best = &tile;
                }
            }
            if (best)
            {
                step = Step{Step::MOVE, unit->GetUnitId(), INVALID_UNIT_ID, best->x, best->y, UNIT_TYPE_INFANTRY};
                return true;
            }
        }
        if (!bought)
        {
            bought = true;
            const Map* map = game.GetMap();
            for (int y = 0; y < map->GetTileCountY(); ++y)
                for (int x = 0; x < map->GetTileCountX(); ++x)
                    if (game.CanBuyUnit(GameCommand::BuyUnit(x, y, UNIT_TYPE_INFANTRY)))
                    {
                        step = Step{Step::BUY, INVALID_UNIT_ID, INVALID_UNIT_ID, x, y, UNIT_TYPE_INFANTRY};
                        return true;
                    }
        }
        step = Step{Step::END_TURN, INVALID_UNIT_ID, INVALID_UNIT_ID, 0, 0, UNIT_TYPE_INFANTRY};
        return true;
    }

    // How each run shows the match; none for the run without a screen.
    struct Showing
    {
        bool screen;
        Player::Type alliesType;
        Player::Type axisType;
        bool showFog;
        bool cameraTopLeft;
        float dt;
        int extraFrames;
    };

    // Frames until the match has applied what was asked and delivered every
    // event: at least a few, then until it could be saved and the screen, if
    // any, has shown all of it and rests with the match running: in the
    // turn, or with a moved unit still selected.
    void RunUntilIdle(const Game& game, const GameView* view, const std::function<void()>& frame)
    {
        auto idle = [&] {
            if (!game.CanSave())
                return false;
            if (!view)
                return true;
            const GameViewState* state = view->GetState();
            const bool resting = dynamic_cast<const GameViewStates::TurnInProgress*>(state) ||
                                 dynamic_cast<const GameViewStates::UnitSelected*>(state);
            return resting && !view->IsStateQueued() && view->GetUpdateGame();
        };
        for (int count = 0; count < 3 || (!idle() && count < 2000); ++count)
            frame();
    }

    struct Outcome
    {
        int nextShared;
        std::string matchBytes;
        int money[TEAM_COUNT];
        int battles;
        int created;
    };
}

class SharedGeneratorTest : public BattleScreenTest
{
protected:
    Game* LoadSkirmish(Player::Type alliesType, Player::Type axisType)
    {
        std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile("data/missions/versus/skirmish.mis"));
        Player::Type types[TEAM_COUNT] = {alliesType, axisType};
        Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
        GameOptions options;
        options.SetFogOfWar(true);
        return Game::LoadMap(mission.get(), types, decks, options, nullptr);
    }

    // The list of steps, from a plain run without a screen.
    std::vector<Step> MakeSteps()
    {
        SeedRandom(SEED);
        std::unique_ptr<Game> game(LoadSkirmish(Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER));
        std::vector<Step> steps;
        RunUntilIdle(*game, nullptr, [&] { game->Update(true); });
        int turns = 0;
        std::vector<UnitId> acted;
        bool bought = false;
        while (turns < 2 * TURNS && game->GetCurrentState() != Game::STATE_MISSION_OVER && steps.size() < 2000)
        {
            Step step;
            NextStep(*game, acted, bought, step);
            steps.push_back(step);
            Apply(*game, step);
            RunUntilIdle(*game, nullptr, [&] { game->Update(true); });
            if (step.kind == Step::END_TURN)
            {
                ++turns;
                acted.clear();
                bought = false;
            }
        }
        return steps;
    }

    Outcome Play(const std::vector<Step>& steps, const Showing& showing)
    {
        SeedRandom(SEED);
        Game* game = LoadSkirmish(showing.alliesType, showing.axisType);
        std::unique_ptr<Game> headless;
        std::unique_ptr<GameView> view;
        if (showing.screen)
        {
            // The screen shows every move, battle and banner before the match
            // goes on; at the top speed they take the fewest frames.
            GameSettings::GetSingleton()->SetGameSpeed(100);
            view.reset(new GameView(game, false));
            if (showing.showFog)
                view->GetMapView()->ShowFogOfWar();
            else
                view->GetMapView()->HideFogOfWar();
            view->GetCamera()->SetTarget(showing.cameraTopLeft ? 0.0f : 1e6f, showing.cameraTopLeft ? 0.0f : 1e6f,
                                         0.0f, true);
        }
        else
        {
            headless.reset(game);
        }
        BattleCounter counter(game);
        int frames = 0;
        auto run = [&](int count) {
            for (int frame = 0; frame < count; ++frame, ++frames)
            {
                if (!view)
                {
                    game->Update(true);
                    continue;
                }
                view->Update(showing.dt);
                if (frames % 50 == 0)
                    DrawFrame(showing.showFog ? "generator-a" : "generator-b", *view);
            }
        };
        RunUntilIdle(*game, view.get(), [&] { run(1); });
        for (const Step& step : steps)
        {
            Apply(*game, step);
            RunUntilIdle(*game, view.get(), [&] { run(1); });
            run(showing.extraFrames);
        }
        Outcome outcome;
        MemoryDataStream bytes;
        EXPECT_TRUE(game->SaveMapUnitAndGamestate(bytes));
        outcome.matchBytes = bytes.GetBytes();
        for (int team = 0; team < TEAM_COUNT; ++team)
            outcome.money[team] = game->GetTeamMoney(static_cast<Team>(team));
        outcome.battles = counter.mBattles;
        outcome.created = counter.mCreated;
        outcome.nextShared = Random();
        return outcome;
    }
};

TEST_F(SharedGeneratorTest, ScreensNeverDrawFromTheSharedGenerator)
{
    const std::vector<Step> steps = MakeSteps();
    ASSERT_GT(steps.size(), 2u * TURNS);

    // (A) The allies here, the axis at a connection that is not there; fog
    // shown, the camera at the top left, 60 frames a second.
    SeedDecorationRandom(1);
    const Outcome a = Play(steps, Showing{true, Player::TYPE_LOCAL_USER, Player::TYPE_REMOTE_USER, true, true,
                                          1.0f / 60.0f, 0});
    // (B) The other way round; fog hidden, the camera at the bottom right,
    // 25 frames a second and more frames.
    SeedDecorationRandom(2);
    const Outcome b = Play(steps, Showing{true, Player::TYPE_REMOTE_USER, Player::TYPE_LOCAL_USER, false, false,
                                          1.0f / 25.0f, 5});
    // (C) No screen at all.
    const Outcome c = Play(steps, Showing{false, Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER, true, true,
                                          0.0f, 0});

    // The list fought battles and bought units, so the generator was used.
    EXPECT_GT(c.battles, 0);
    EXPECT_GT(c.created, 0);
    for (const Outcome* shown : {&a, &b})
    {
        EXPECT_EQ(shown->battles, c.battles);
        EXPECT_EQ(shown->created, c.created);
        EXPECT_EQ(shown->nextShared, c.nextShared);
        EXPECT_EQ(shown->money[TEAM_ALLIES], c.money[TEAM_ALLIES]);
        EXPECT_EQ(shown->money[TEAM_AXIS], c.money[TEAM_AXIS]);
        EXPECT_TRUE(shown->matchBytes == c.matchBytes) << "the match block differs";
    }
}
