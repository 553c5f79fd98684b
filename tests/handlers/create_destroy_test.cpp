#include "support/game_event_log.h"
#include "support/match_builder.h"
#include "support/shipped_content.h"

#include "game/game.h"
#include "game/map.h"
#include "game/match_bounds.h"
#include "game/unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
    ::testing::Environment* const shippedTables =
        ::testing::AddGlobalTestEnvironment(new ShippedTablesEnvironment());

    typedef std::vector<std::string> Lines;

    // The board every case starts from (ids in order of creation):
    //   0 allied infantry at (2,2)
    //   1 allied truck at (3,3), carrying 2 and 3, allied infantry
    //   4 axis tank at (5,5)
    //   5 axis infantry at (6,5), on an allied city worn down to 4
    const UnitId ALLIED_INFANTRY = 0;
    const UnitId TRUCK = 1;
    const UnitId CARGO_FIRST = 2;
    const UnitId CARGO_SECOND = 3;
    const UnitId AXIS_TANK = 4;
    const UnitId AXIS_INFANTRY = 5;

    std::unique_ptr<Game> StartBoard(int nextUnitId = -1)
    {
        MatchBuilder board(8, 8);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
        const UnitId truck = board.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 3, 3);
        board.AddCargo(UNIT_TYPE_INFANTRY, truck);
        board.AddCargo(UNIT_TYPE_INFANTRY, truck);
        board.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 5, 5);
        board.GetMap().SetTerrainType(6, 5, TERRAIN_TYPE_CITY);
        board.GetMap().SetOwner(6, 5, TEAM_ALLIES);
        board.GetMap().SetHealth(6, 5, 4);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 6, 5);
        if (nextUnitId >= 0)
            board.SetNextUnitId(nextUnitId);
        return board.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER);
    }

    std::vector<UnitId> UnitIds(const Game& game)
    {
        std::vector<UnitId> ids;
        for (int index = 0; index < game.GetUnitCount(); ++index)
            ids.push_back(game.GetUnitByIndex(index)->GetUnitId());
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    std::vector<UnitId> CargoIds(const Unit& carrier)
    {
        std::vector<UnitId> ids;
        for (int slot = 0; slot < carrier.GetTransportUnitsCount(); ++slot)
            ids.push_back(carrier.GetTransportUnit(slot));
        return ids;
    }

    struct CreateCase
    {
        const char* mWhat;
        int mUnitType;
        int mTeam;
        int mTileX;
        int mTileY;
        Lines mEvents;
        std::vector<UnitId> mUnitsAfter;
    };

    class CreateUnitTest : public ::testing::TestWithParam<CreateCase>
    {
    };

    struct DestroyCase
    {
        const char* mWhat;
        std::vector<GameCommand::DestroyUnit> mCommands;
        Lines mEvents;
        std::vector<UnitId> mUnitsAfter;
        std::function<void(Game&)> mCheckAfter;
    };

    class DestroyUnitTest : public ::testing::TestWithParam<DestroyCase>
    {
    };

    const std::vector<UnitId> ALL_UNITS = {0, 1, 2, 3, 4, 5};
}

TEST_P(CreateUnitTest, QueuesItsEventsAndPlacesTheUnit)
{
    const CreateCase& c = GetParam();
    std::unique_ptr<Game> game = StartBoard();
    ASSERT_TRUE(game);
    GameEventLog log(*game);
    Settle(*game, log);

    const Lines events = Apply(*game, log,
                               GameCommand::CreateUnit(static_cast<UnitType>(c.mUnitType), static_cast<Team>(c.mTeam),
                                                       c.mTileX, c.mTileY));

    EXPECT_EQ(events, c.mEvents) << c.mWhat;
    EXPECT_EQ(UnitIds(*game), c.mUnitsAfter) << c.mWhat;
    // Replacing a unit never counts as a loss.
    EXPECT_EQ(game->GetGameStats().GetKillsDoneBy(TEAM_ALLIES), 0);
    EXPECT_EQ(game->GetGameStats().GetKillsDoneBy(TEAM_AXIS), 0);
    EXPECT_EQ(game->GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);
    if (c.mEvents.empty())
        return;
    const Unit* created = game->GetUnit(6);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(game->GetUnit(c.mTileX, c.mTileY), created);
    EXPECT_EQ(created->GetUnitType(), c.mUnitType);
    EXPECT_EQ(created->GetTeam(), c.mTeam);
    EXPECT_EQ(created->GetHealth(), Unit::GetMaxHealth());
    EXPECT_FALSE(created->IsInTransport());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CreateUnitTest,
    ::testing::Values(
        CreateCase{"free tile", UNIT_TYPE_ARTILLERY, TEAM_AXIS, 1, 4, {"UnitCreated 6"}, {0, 1, 2, 3, 4, 5, 6}},
        CreateCase{"last type in the far corner", UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, 7, 7, {"UnitCreated 6"},
                   {0, 1, 2, 3, 4, 5, 6}},
        CreateCase{"over an enemy", UNIT_TYPE_SNIPER, TEAM_ALLIES, 5, 5, {"UnitDestroyed 4", "UnitCreated 6"},
                   {0, 1, 2, 3, 5, 6}},
        CreateCase{"over a loaded truck", UNIT_TYPE_TANK, TEAM_AXIS, 3, 3, {"UnitDestroyed 1", "UnitCreated 6"},
                   {0, 4, 5, 6}},
        CreateCase{"column -1", UNIT_TYPE_TANK, TEAM_AXIS, -1, 4, {}, ALL_UNITS},
        CreateCase{"column past the edge", UNIT_TYPE_TANK, TEAM_AXIS, 8, 4, {}, ALL_UNITS},
        CreateCase{"row -1", UNIT_TYPE_TANK, TEAM_AXIS, 1, -1, {}, ALL_UNITS},
        CreateCase{"row past the edge", UNIT_TYPE_TANK, TEAM_AXIS, 1, 8, {}, ALL_UNITS},
        CreateCase{"far off the map", UNIT_TYPE_TANK, TEAM_AXIS, INT_MIN, INT_MAX, {}, ALL_UNITS},
        CreateCase{"type -1", -1, TEAM_AXIS, 1, 4, {}, ALL_UNITS},
        CreateCase{"type past the last", UNIT_TYPE_COUNT, TEAM_AXIS, 1, 4, {}, ALL_UNITS},
        CreateCase{"nobody's team", UNIT_TYPE_TANK, 2, 1, 4, {}, ALL_UNITS},
        CreateCase{"team -1", UNIT_TYPE_TANK, -1, 1, 4, {}, ALL_UNITS}));

// A long match may bring the id counter to its end; no unit may then get
// an id beyond it.
TEST(CreateUnitLimitsTest, NoUnitOnceTheIdsHaveRunOut)
{
    std::unique_ptr<Game> game = StartBoard(MatchBounds::MAX_NEXT_UNIT_ID);
    ASSERT_TRUE(game);
    GameEventLog log(*game);
    Settle(*game, log);

    EXPECT_EQ(Apply(*game, log, GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_AXIS, 1, 4)), Lines());
    EXPECT_EQ(UnitIds(*game), ALL_UNITS);
    EXPECT_EQ(game->GetUnit(1, 4), nullptr);
}

TEST(CreateUnitLimitsTest, LastIdIsHandedOut)
{
    std::unique_ptr<Game> game = StartBoard(MatchBounds::MAX_NEXT_UNIT_ID - 1);
    ASSERT_TRUE(game);
    GameEventLog log(*game);
    Settle(*game, log);

    EXPECT_EQ(Apply(*game, log, GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_AXIS, 1, 4)),
              Lines({"UnitCreated " + std::to_string(MatchBounds::MAX_NEXT_UNIT_ID - 1)}));
    EXPECT_EQ(Apply(*game, log, GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_AXIS, 1, 5)), Lines());
}

TEST_P(DestroyUnitTest, QueuesItsEventsAndTakesTheUnitsAway)
{
    const DestroyCase& c = GetParam();
    std::unique_ptr<Game> game = StartBoard();
    ASSERT_TRUE(game);
    GameEventLog log(*game);
    Settle(*game, log);

    Lines events;
    for (const GameCommand::DestroyUnit& command : c.mCommands)
    {
        const Lines more = Apply(*game, log, command);
        events.insert(events.end(), more.begin(), more.end());
    }

    EXPECT_EQ(events, c.mEvents) << c.mWhat;
    EXPECT_EQ(UnitIds(*game), c.mUnitsAfter) << c.mWhat;
    if (c.mCheckAfter)
        c.mCheckAfter(*game);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DestroyUnitTest,
    ::testing::Values(
        DestroyCase{"no such unit", {GameCommand::DestroyUnit(99, true)}, {}, ALL_UNITS, nullptr},
        DestroyCase{"invalid id", {GameCommand::DestroyUnit(INVALID_UNIT_ID, true)}, {}, ALL_UNITS, nullptr},
        DestroyCase{"capturer, not counted",
                    {GameCommand::DestroyUnit(AXIS_INFANTRY, false)},
                    {"UnitDestroyed 5", "BuildingCaptureEnd 6 5"},
                    {0, 1, 2, 3, 4},
                    [](Game& game) {
                        EXPECT_EQ(game.GetMap()->GetUnitId(6, 5), INVALID_UNIT_ID);
                        EXPECT_EQ(game.GetMap()->GetHealth(6, 5), 10) << "the capture is lost with the unit";
                        EXPECT_EQ(game.GetGameStats().GetKillsDoneBy(TEAM_ALLIES), 0);
                        EXPECT_EQ(game.GetGameStats().GetDamageDoneBy(TEAM_ALLIES), 0);
                    }},
        DestroyCase{"counted loss",
                    {GameCommand::DestroyUnit(AXIS_TANK, true)},
                    {"UnitDestroyed 4"},
                    {0, 1, 2, 3, 5},
                    [](Game& game) {
                        EXPECT_EQ(game.GetMap()->GetUnitId(5, 5), INVALID_UNIT_ID);
                        EXPECT_EQ(game.GetGameStats().GetKillsDoneBy(TEAM_ALLIES), 1);
                        EXPECT_EQ(game.GetGameStats().GetDamageDoneBy(TEAM_ALLIES), Unit::GetCost(UNIT_TYPE_TANK));
                        EXPECT_EQ(game.GetGameStats().GetKillsDoneBy(TEAM_AXIS), 0);
                        EXPECT_EQ(game.GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);
                    }},
        DestroyCase{"carrier takes its cargo along, counted as one",
                    {GameCommand::DestroyUnit(TRUCK, true)},
                    {"UnitDestroyed 1"},
                    {0, 4, 5},
                    [](Game& game) {
                        EXPECT_EQ(game.GetMap()->GetUnitId(3, 3), INVALID_UNIT_ID);
                        EXPECT_EQ(game.GetGameStats().GetKillsDoneBy(TEAM_AXIS), 1);
                        EXPECT_EQ(game.GetGameStats().GetDamageDoneBy(TEAM_AXIS), Unit::GetCost(UNIT_TYPE_TRUCK));
                    }},
        DestroyCase{"carried unit leaves its carrier where it stands",
                    {GameCommand::DestroyUnit(CARGO_FIRST, true)},
                    {"UnitDestroyed 2"},
                    {0, 1, 3, 4, 5},
                    [](Game& game) {
                        EXPECT_EQ(game.GetMap()->GetUnitId(3, 3), TRUCK);
                        EXPECT_EQ(CargoIds(*game.GetUnit(TRUCK)), std::vector<UnitId>({CARGO_SECOND}));
                        EXPECT_EQ(game.GetGameStats().GetKillsDoneBy(TEAM_AXIS), 1);
                    }},
        DestroyCase{"both carried units, then the empty carrier",
                    {GameCommand::DestroyUnit(CARGO_SECOND, false), GameCommand::DestroyUnit(CARGO_FIRST, false),
                     GameCommand::DestroyUnit(TRUCK, false)},
                    {"UnitDestroyed 3", "UnitDestroyed 2", "UnitDestroyed 1"},
                    {0, 4, 5},
                    [](Game& game) { EXPECT_EQ(game.GetMap()->GetUnitId(3, 3), INVALID_UNIT_ID); }},
        DestroyCase{"last units of a side without game over",
                    {GameCommand::DestroyUnit(AXIS_TANK, false), GameCommand::DestroyUnit(AXIS_INFANTRY, false)},
                    {"UnitDestroyed 4", "UnitDestroyed 5", "BuildingCaptureEnd 6 5"},
                    {0, 1, 2, 3},
                    [](Game& game) { EXPECT_EQ(game.GetCurrentState(), Game::STATE_TURN_IN_PROGRESS); }},
        DestroyCase{"last units of a side with game over",
                    {GameCommand::DestroyUnit(AXIS_TANK, true), GameCommand::DestroyUnit(AXIS_INFANTRY, true)},
                    {"UnitDestroyed 4", "UnitDestroyed 5", "BuildingCaptureEnd 6 5", "MissionOver 0 3 2 5 1 2 0"},
                    {0, 1, 2, 3},
                    [](Game& game) { EXPECT_EQ(game.GetCurrentState(), Game::STATE_MISSION_OVER); }}));

struct WaitCase
{
    const char* mWhat;
    UnitId mUnitId;
    Lines mEvents;
};

class WaitTest : public ::testing::TestWithParam<WaitCase>
{
};

TEST_P(WaitTest, OwnUnitBecomesDone)
{
    const WaitCase& c = GetParam();
    std::unique_ptr<Game> game = StartBoard();
    ASSERT_TRUE(game);
    GameEventLog log(*game);
    Settle(*game, log);

    EXPECT_EQ(Apply(*game, log, GameCommand::Wait(c.mUnitId)), c.mEvents) << c.mWhat;
    for (int index = 0; index < game->GetUnitCount(); ++index)
    {
        const Unit* unit = game->GetUnitByIndex(index);
        EXPECT_EQ(unit->IsDoneTurn(), !c.mEvents.empty() && unit->GetUnitId() == c.mUnitId) << c.mWhat;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WaitTest,
                         ::testing::Values(WaitCase{"own unit", ALLIED_INFANTRY, {"UnitDoneTurn 0 done"}},
                                           WaitCase{"own carrier", TRUCK, {"UnitDoneTurn 1 done"}},
                                           WaitCase{"enemy unit", AXIS_TANK, {}},
                                           WaitCase{"no such unit", 42, {}},
                                           WaitCase{"invalid id", INVALID_UNIT_ID, {}}));

TEST(UndoMoveTest, NothingToUndoAtTurnStart)
{
    std::unique_ptr<Game> game = StartBoard();
    ASSERT_TRUE(game);
    GameEventLog log(*game);
    Settle(*game, log);

    EXPECT_EQ(Apply(*game, log, GameCommand::UndoMove()), Lines());
    EXPECT_EQ(game->GetUnit(ALLIED_INFANTRY)->GetTileX(), 2);
}
