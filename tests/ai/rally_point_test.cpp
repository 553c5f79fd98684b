/*
 * Checks the opponent's long-range goals and its transport moves on small boards built with
 * AiBoard. Each test places terrain and units, loads a Game from the board, then does one of three
 * things: asks a RallyPointChooser backed by a TargetSearch for a path, asks the TargetSearch
 * directly, or lets TransportActions write commands into a CommandRecorder whose lines are
 * compared. The fixture's board must be filled before Load, and RallyEnd and DistanceTo read the
 * loaded game, so they are only called after it.
 */
#include "ai_board.h"

#include "ai/rally_point_chooser.h"
#include "ai/target_search.h"
#include "ai/transport_actions.h"
#include "game/map.h"
#include "game/path.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The goals a unit heads for beyond this turn's reach, and the boarding and
// unloading of transports.

namespace
{
    // Turns a path's end tile into "x,y" text, or "none" for a null path, so that one string
    // comparison covers both a goal and its absence. The path's Z is the tile coordinate that
    // units call Y, as the start checks in RallyEnd compare.
    std::string EndOf(const Path* path)
    {
        if (!path)
            return "none";
        return std::to_string(path->GetEndX()) + "," + std::to_string(path->GetEndZ());
    }

    class RallyPointTest : public ::testing::Test
    {
    protected:
        void Load()
        {
            mGame = mBoard.Load();
            ASSERT_TRUE(mGame);
        }

        // Builds a new search and chooser on each call, so two units asked in one test share no
        // search. It returns the end of the chosen path and, when there is one, checks that the
        // path starts on the unit's own tile.
        std::string RallyEnd(UnitId unitId) const
        {
            TargetSearch search(mGame.get());
            RallyPointChooser chooser(mGame.get(), &search);
            const std::unique_ptr<Path> path = chooser.ChooseRallyPoint(mGame->GetUnit(unitId));
            if (path)
            {
                EXPECT_EQ(path->GetStartX(), mGame->GetUnit(unitId)->GetTileX());
                EXPECT_EQ(path->GetStartZ(), mGame->GetUnit(unitId)->GetTileY());
            }
            return EndOf(path.get());
        }

        // From the tile to a goal written "x,y".
        int DistanceTo(int tileX, int tileY, const std::string& goal) const
        {
            // Splits the goal at its first comma: "9,4" gives 9 and 4. A "none" goal would make
            // std::stoi throw, so callers assert that a goal exists first.
            const size_t comma = goal.find(',');
            return mGame->GetMap()->GetDistance(tileX, tileY, std::stoi(goal.substr(0, comma)),
                                                std::stoi(goal.substr(comma + 1)));
        }

        AiBoard mBoard{14, 10};
        std::unique_ptr<Game> mGame;
    };

    TEST_F(RallyPointTest, CapitalIsInDangerFromAnEnemyCapturerWithinFiveTiles)
    {
        struct DangerCase
        {
            UnitType enemyType;
            int enemyX;
            bool inDanger;
        };
        const DangerCase cases[] = {
            {UNIT_TYPE_INFANTRY, 7, true},   // 5 tiles
            {UNIT_TYPE_INFANTRY, 8, false},  // 6 tiles
            {UNIT_TYPE_TANK, 3, false},      // next to it, but tanks cannot capture
        };
        for (const DangerCase& danger : cases)
        {
            // Each case builds its own default-sized board, so no case sees an earlier case's
            // enemy; the axis side owns no capital, so its capital is never in danger.
            AiBoard board;
            board.SetTerrain(2, 4, TERRAIN_TYPE_CAPITAL_CITY, TEAM_ALLIES);
            board.Add(danger.enemyType, TEAM_AXIS, danger.enemyX, 4);
            std::unique_ptr<Game> game = board.Load();
            ASSERT_TRUE(game);
            TargetSearch search(game.get());
            EXPECT_EQ(search.CapitalInDanger(TEAM_ALLIES), danger.inDanger) << danger.enemyType << " at " << danger.enemyX;
            EXPECT_FALSE(search.CapitalInDanger(TEAM_AXIS)) << "no capital";
        }
    }

    TEST_F(RallyPointTest, InfantryGoesForANeutralCityEvenWithItsCapitalInDanger)
    {
        // The axis infantry at (4, 4) stands two tiles from the allied capital, so the capital is
        // in danger, yet the infantry next to the neutral city still takes the city as its goal.
        mBoard.SetTerrain(2, 4, TERRAIN_TYPE_CAPITAL_CITY, TEAM_ALLIES);
        mBoard.SetTerrain(9, 4, TERRAIN_TYPE_CITY);
        const UnitId infantry = mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 8, 4);
        mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, 4);
        const UnitId tank = mBoard.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 8, 6);
        Load();
        EXPECT_EQ(RallyEnd(infantry), "9,4");
        // The tank cannot capture: it heads home.
        EXPECT_EQ(RallyEnd(tank), "2,4");
    }

    TEST_F(RallyPointTest, ACityHeldByAnotherOwnCapturerIsNoGoalButTheEnemyCapitalStaysOne)
    {
        mBoard.SetTerrain(6, 4, TERRAIN_TYPE_CITY);
        mBoard.SetTerrain(12, 4, TERRAIN_TYPE_CAPITAL_CITY, TEAM_AXIS);
        // Added first, this infantry gets id 0, which the capture search below asks about. It
        // already stands on the city at (6, 4), so the second infantry passes over that city and
        // heads for the axis capital.
        mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 6, 4);
        const UnitId second = mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 4);
        Load();
        EXPECT_EQ(RallyEnd(second), "12,4");
        Path path;
        TargetSearch search(mGame.get());
        ASSERT_TRUE(search.FindBuildingToCapture(mGame->GetUnit(0), path));
        EXPECT_EQ(EndOf(&path), "6,4") << "the holder keeps its own city as its goal";
    }

    // A building stays the enemy's while a unit of theirs holds it; one
    // whose holder the infantry cannot hurt is no goal, so that it does not
    // stand in the way of those who can drive the holder off.
    TEST_F(RallyPointTest, ABuildingHeldByAnEnemyTheInfantryCannotHitIsNoGoal)
    {
        const struct
        {
            UnitType holder;
            bool goal;
        } cases[] = {{UNIT_TYPE_BOMBER, false}, {UNIT_TYPE_FIGHTER, false}, {UNIT_TYPE_INFANTRY, true},
                     {UNIT_TYPE_TANK, true}};
        for (const auto& held : cases)
        {
            AiBoard board(14, 10);
            board.SetTerrain(12, 4, TERRAIN_TYPE_CAPITAL_CITY, TEAM_AXIS);
            board.Add(held.holder, TEAM_AXIS, 12, 4);
            const UnitId infantry = board.Add(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 4);
            std::unique_ptr<Game> game = board.Load();
            ASSERT_TRUE(game);
            TargetSearch search(game.get());
            Path path;
            EXPECT_EQ(search.FindBuildingToCapture(game->GetUnit(infantry), path), held.goal) << held.holder;
        }
    }

    TEST_F(RallyPointTest, AWornVeteranHeadsForRepairAndAWornRecruitForTheEnemy)
    {
        mBoard.SetTerrain(3, 2, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
        mBoard.SetTerrain(10, 2, TERRAIN_TYPE_AIRPORT, TEAM_ALLIES);
        // Both tanks are down to health 2 and differ only in experience: 2 sends the veteran for
        // repair, 1 sends the recruit at the enemy.
        const UnitId veteran = mBoard.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 6, 5, 2);
        mBoard.GetUnit(veteran).SetExperience(2);
        const UnitId recruit = mBoard.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 6, 7, 2);
        mBoard.GetUnit(recruit).SetExperience(1);
        mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_AXIS, 11, 6);
        Load();
        EXPECT_EQ(RallyEnd(veteran), "3,2") << "tanks are repaired at factories, not airports";
        const std::string recruitGoal = RallyEnd(recruit);
        ASSERT_NE(recruitGoal, "none");
        // The recruit's goal is a tile next to the enemy infantry rather than the enemy's own
        // tile, so the check is a distance of 1 and not an exact goal.
        EXPECT_EQ(DistanceTo(11, 6, recruitGoal), 1) << recruitGoal;
    }

    TEST_F(RallyPointTest, AWornVeteranOnAnOwnRepairBuildingStays)
    {
        mBoard.SetTerrain(6, 5, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
        // On its own factory the veteran gets a path of length 1 that ends where it stands:
        // staying is a one-tile path, not a null one.
        const UnitId veteran = mBoard.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 6, 5, 9);
        mBoard.GetUnit(veteran).SetExperience(3);
        mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_AXIS, 11, 6);
        Load();
        TargetSearch search(mGame.get());
        RallyPointChooser chooser(mGame.get(), &search);
        const std::unique_ptr<Path> path = chooser.ChooseRallyPoint(mGame->GetUnit(veteran));
        ASSERT_TRUE(path);
        EXPECT_EQ(path->GetPathLength(), 1);
        EXPECT_EQ(EndOf(path.get()), "6,5");
    }

    TEST_F(RallyPointTest, AUnitWhoseEveryGoalIsOutOfReachHasNone)
    {
        // Mountains wall the tank in; the enemy is beyond them.
        for (int y = 0; y < 10; ++y)
            mBoard.SetTerrain(6, y, TERRAIN_TYPE_MOUNTAINS);
        // The tank stands left of the mountain column at x 6 and the enemy right of it; with no
        // goal reachable, the chooser returns no path at all.
        const UnitId tank = mBoard.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 3, 4);
        mBoard.Add(UNIT_TYPE_TANK, TEAM_AXIS, 10, 4);
        Load();
        EXPECT_EQ(RallyEnd(tank), "none");
    }

    TEST_F(RallyPointTest, TransportsHeadForCargoWhenEmptyAndForBuildingsWhenLoaded)
    {
        mBoard.SetTerrain(12, 4, TERRAIN_TYPE_CITY);
        const UnitId empty = mBoard.Add(UNIT_TYPE_TRUCK, TEAM_ALLIES, 2, 4);
        mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 6, 4);
        const UnitId loaded = mBoard.Add(UNIT_TYPE_TRUCK, TEAM_ALLIES, 2, 6);
        mBoard.AddCargo(UNIT_TYPE_INFANTRY, loaded);
        Load();
        // The empty truck's goal must be next to the allied infantry at (6, 4), and the loaded
        // truck's goal next to the city at (12, 4); neither is checked as an exact tile.
        const std::string emptyGoal = RallyEnd(empty);
        ASSERT_NE(emptyGoal, "none");
        EXPECT_EQ(DistanceTo(6, 4, emptyGoal), 1) << emptyGoal;
        const std::string loadedGoal = RallyEnd(loaded);
        ASSERT_NE(loadedGoal, "none");
        EXPECT_EQ(DistanceTo(12, 4, loadedGoal), 1) << loadedGoal;
    }

    TEST_F(RallyPointTest, TheFirstOfEquallyNearUnloadingsIsTaken)
    {
        // Above the truck at (6, 5), both its upper sides, (7, 4) up-right
        // (direction 0) and (6, 4) up-left (direction 5), touch the city.
        mBoard.SetTerrain(6, 3, TERRAIN_TYPE_CITY);
        const UnitId truck = mBoard.Add(UNIT_TYPE_TRUCK, TEAM_ALLIES, 6, 5);
        mBoard.AddCargo(UNIT_TYPE_INFANTRY, truck);
        Load();
        // These two checks confirm the layout the test relies on, so that a failure points at the
        // choice of unloading and not at the map.
        ASSERT_EQ(mGame->GetMap()->GetDistance(7, 4, 6, 3), 1);
        ASSERT_EQ(mGame->GetMap()->GetDistance(6, 4, 6, 3), 1);
        CommandRecorder recorder;
        TransportActions transport(mGame.get(), &recorder);
        EXPECT_TRUE(transport.TryUnloadingFromTransport(mGame->GetUnit(truck)));
        const std::vector<std::string> lines = recorder.Take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "Unload 0 0 0");
    }

    TEST_F(RallyPointTest, CargoStaysAboardWhenNoBuildingIsLeftToTake)
    {
        // The only city is already allied, so there is nothing to capture: unloading is refused
        // and no command is recorded.
        mBoard.SetTerrain(7, 3, TERRAIN_TYPE_CITY, TEAM_ALLIES);
        const UnitId truck = mBoard.Add(UNIT_TYPE_TRUCK, TEAM_ALLIES, 6, 5);
        mBoard.AddCargo(UNIT_TYPE_INFANTRY, truck);
        Load();
        CommandRecorder recorder;
        TransportActions transport(mGame.get(), &recorder);
        EXPECT_FALSE(transport.TryUnloadingFromTransport(mGame->GetUnit(truck)));
        EXPECT_TRUE(recorder.Take().empty());
    }

    TEST_F(RallyPointTest, BoardingSkipsTrucksUnlessAllowedAndCanInsistOnThem)
    {
        mBoard.SetTerrain(4, 4, TERRAIN_TYPE_LAKE);
        const UnitId infantry = mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 5, 4);
        // Ids follow the order of adding: infantry 0, transport ship 1 on the lake, allied truck
        // 2, axis truck 3.
        mBoard.Add(UNIT_TYPE_TRANSPORT_SHIP, TEAM_ALLIES, 4, 4);
        mBoard.Add(UNIT_TYPE_TRUCK, TEAM_ALLIES, 6, 4);
        mBoard.Add(UNIT_TYPE_TRUCK, TEAM_AXIS, 5, 5);
        Load();
        CommandRecorder recorder;
        TransportActions transport(mGame.get(), &recorder);
        const Unit* unit = mGame->GetUnit(infantry);
        // Each call records one Load naming the infantry and a transport, and each Take yields
        // only that call's line. With both flags false the ship is boarded, with both true the
        // allied truck, and with only the first true the ship again as the lower index. The axis
        // truck at (5, 5) is never chosen.
        EXPECT_TRUE(transport.TryLoadingForTransport(unit, false, false));
        EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Load 0 1"});
        EXPECT_TRUE(transport.TryLoadingForTransport(unit, true, true));
        EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Load 0 2"});
        EXPECT_TRUE(transport.TryLoadingForTransport(unit, true, false));
        EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Load 0 1"}) << "the first by index";
    }
}
