/*
 * Checks two ways a screen state touches a match. GameControl lets a state send commands and chat
 * and hear the game's events. TerrainPainter edits terrain and owners. StateStandIn holds a
 * GameControl as a state does and records, in order, the unit moves and chat lines it hears.
 * StartLocalMatch builds a 10 by 8 match from the versus fixture mission with one unit per side
 * and runs 20 updates. The painter tests use a blank map made for editing, and the last test
 * requires the painter to refuse a network match's host game.
 */
#include "network_match.h"

#include "support/match_builder.h"

#include "game/game_control.h"
#include "game/terrain_painter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
    // Holds the match the way a state of the battle screen does.
    class StateStandIn : public EventListener<StateStandIn>
    {
    public:
        // Registers for unit moves and chat through the control, not through the game's queues
        // directly.
        explicit StateStandIn(GameControl control) : mControl(control)
        {
            mControl.ListenToGameEvent<GameEvent::UnitMoved>(this);
            mControl.ListenToChatEvent<ChatEvent::Say>(this);
        }

        void ReceiveEvent(const GameEvent::UnitMoved& moved)
        {
            mHeard.push_back("moved " + std::to_string(moved.GetUnitId()));
        }
        void ReceiveEvent(const ChatEvent::Say& say) { mHeard.push_back("said " + say.GetMsg()); }

        GameControl mControl;
        std::vector<std::string> mHeard;
    };

    std::unique_ptr<Game> StartLocalMatch()
    {
        std::unique_ptr<MissionInfo> mission = LoadFixtureMission("match/versus.mis");
        if (!mission)
            return nullptr;
        MatchBuilder match(10, 8);
        match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
        match.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 6, 5);
        std::unique_ptr<Game> game = match.Start(*mission);
        // Twenty updates take the match into its first turn; the first test asserts
        // STATE_TURN_IN_PROGRESS before it sends commands.
        for (int frame = 0; game && frame < 20; ++frame)
            game->Update(true);
        return game;
    }

    TEST(GameControlTest, AStateMovesAUnitByCommandAndHearsOfItAndOfChat)
    {
        std::unique_ptr<Game> game = StartLocalMatch();
        ASSERT_TRUE(game);
        ASSERT_EQ(game->GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);
        StateStandIn state{GameControl(*game)};

        // Unit id 0 is the allied infantry placed at 2,2. After FlushCommands the tile 2,2 is
        // empty and the same unit stands at 3,2.
        state.mControl.AddCommand(GameCommand::MoveUnit(0, 3, 2));
        state.mControl.FlushCommands();
        EXPECT_EQ(state.mControl.GetGame().GetUnit(2, 2), nullptr);
        const Unit* moved = state.mControl.GetGame().GetUnit(3, 2);
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved->GetUnitId(), 0);

        state.mControl.AddChatEvent(ChatEvent::Say("ready", TEAM_ALLIES));
        game->Update(true);
        // After one update both have been heard, the move first.
        EXPECT_EQ(state.mHeard, (std::vector<std::string>{"moved 0", "said ready"}));
    }

    TEST(TerrainPainterTest, PaintsTheTerrainAndOwnersOfAMatchMadeForEditing)
    {
        std::unique_ptr<Game> game(Game::CreateNewMap(10, 8));
        TerrainPainter painter(*game);
        // Reads through a const Game, so the test only observes the map the painter changes.
        const Map& map = *static_cast<const Game&>(*game).GetMap();

        EXPECT_TRUE(painter.SetTerrainType(3, 4, TERRAIN_TYPE_CITY));
        EXPECT_TRUE(painter.SetOwner(3, 4, TEAM_AXIS));
        EXPECT_EQ(map.GetTerrainType(3, 4), TERRAIN_TYPE_CITY);
        EXPECT_EQ(map.GetOwner(3, 4), TEAM_AXIS);
        // Terrain that cannot be owned takes no owner.
        EXPECT_TRUE(painter.SetTerrainType(3, 4, TERRAIN_TYPE_FOREST));
        EXPECT_TRUE(painter.SetOwner(3, 4, TEAM_AXIS));
        // SetOwner still reports success, but the owner stays TEAM_NOBODY.
        EXPECT_EQ(map.GetOwner(3, 4), TEAM_NOBODY);
    }

    TEST(TerrainPainterTest, RefusesTilesOffTheMapAndValuesThatAreNoTerrainOrSide)
    {
        std::unique_ptr<Game> game(Game::CreateNewMap(10, 8));
        TerrainPainter painter(*game);
        const Map& map = *static_cast<const Game&>(*game).GetMap();
        // One step past each edge of the 10 by 8 board: x of -1 and 10, y of -1 and 8.
        const int offMap[][2] = {{-1, 0}, {10, 0}, {0, -1}, {0, 8}};
        for (const auto& tile : offMap)
        {
            EXPECT_FALSE(painter.SetTerrainType(tile[0], tile[1], TERRAIN_TYPE_CITY)) << tile[0] << "," << tile[1];
            EXPECT_FALSE(painter.SetOwner(tile[0], tile[1], TEAM_AXIS)) << tile[0] << "," << tile[1];
        }
        // 9,7 is the last tile on the board, so the refusals below come from the values alone, not
        // from the position.
        ASSERT_TRUE(painter.SetTerrainType(9, 7, TERRAIN_TYPE_CITY));
        EXPECT_FALSE(painter.SetTerrainType(9, 7, static_cast<TerrainType>(TERRAIN_TYPE_COUNT)));
        EXPECT_FALSE(painter.SetTerrainType(9, 7, static_cast<TerrainType>(-1)));
        // Team 3 is none of the sides.
        EXPECT_FALSE(painter.SetOwner(9, 7, static_cast<Team>(3)));
        EXPECT_EQ(map.GetTerrainType(9, 7), TERRAIN_TYPE_CITY);
        // The refused calls left the city, and its lack of an owner, as they were.
        EXPECT_EQ(map.GetOwner(9, 7), TEAM_NOBODY);
    }
}

// The other computer would never learn of a painted tile.
TEST_F(NetworkMatchTest, ThePainterLeavesANetworkMatchAlone)
{
    // Host() is the host's game in a NetworkMatchTest. Every painter call, saving included, must
    // fail and leave tile 4,4 unchanged.
    TerrainPainter painter(Host());
    const Map& map = *static_cast<const Game&>(Host()).GetMap();
    const TerrainType terrain = map.GetTerrainType(4, 4);
    EXPECT_FALSE(painter.SetTerrainType(4, 4, TERRAIN_TYPE_CITY));
    EXPECT_FALSE(painter.SetOwner(4, 4, TEAM_AXIS));
    EXPECT_FALSE(painter.SaveMap());
    EXPECT_EQ(map.GetTerrainType(4, 4), terrain);
}
