/*
 * Checks CanUnloadUnitFromTransport and GetListOfPossibleUnloadUnitCommands, which judge an Unload
 * command made of a carrier id, a cargo slot and a Direction. StartBoard builds the main scene and
 * keeps the ids of both trucks and the first cargo in fields, so the case tables and later steps
 * can reach them. Directions flattens an offered list into its directions in order, checking along
 * the way that each command names slot 0. The last test takes the first cargo out by hand,
 * updating the ship, the unit and the map together, and then asks for the list again.
 */
#include "check_match.h"
#include "check_tables.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

// Unloading: the carrier, its cargo slot, and the tile the cargo steps onto.

namespace
{
    typedef GameCommand::UnloadUnitFromTransport Unload;

    // EXPECT_EQ inside records a failure but carries on, so every direction is still collected;
    // the order is kept so callers compare the order as well.
    std::vector<int> Directions(const std::vector<Unload>& commands)
    {
        std::vector<int> directions;
        for (const Unload& command : commands)
        {
            EXPECT_EQ(command.GetIndex(), 0);
            directions.push_back(command.GetDirection());
        }
        return directions;
    }

    class UnloadChecksTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            mTables.SetStandard();
            mTables.Install();
        }

        // A truck carrying infantry in the middle of the board, its six
        // neighbours (directions 0 .. 5): lake, mountains, an own tank, an
        // enemy, grass, grass. A second loaded truck stands at the left
        // edge, where two of its neighbours are off limits and one is off
        // the board.
        void StartBoard()
        {
            MatchBuilder match(10, 8);
            mTruck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 4, 3);
            mCargo = match.AddCargo(UNIT_TYPE_INFANTRY, mTruck);
            match.SetTerrain(5, 2, TERRAIN_TYPE_LAKE);
            match.SetTerrain(5, 3, TERRAIN_TYPE_MOUNTAINS);
            match.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 5, 4);
            match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, 4);
            mEdgeTruck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 0, 3);
            match.AddCargo(UNIT_TYPE_INFANTRY, mEdgeTruck);
            mGame = StartCheckMatch(match);
            // An ASSERT inside a void helper returns from the helper only; the failure still marks
            // the test as failed.
            ASSERT_TRUE(mGame);
        }

        CheckTables mTables;
        std::unique_ptr<Game> mGame;
        // The ids stay invalid until StartBoard fills them in.
        UnitId mTruck = INVALID_UNIT_ID;
        UnitId mCargo = INVALID_UNIT_ID;
        UnitId mEdgeTruck = INVALID_UNIT_ID;
    };
}

TEST_F(UnloadChecksTest, TheCargoStepsOnlyOntoAFreeTileOnTheBoardThatItCanEnter)
{
    StartBoard();
    const struct
    {
        // Points at a fixture field, so each row reads the id StartBoard stored.
        UnitId* carrier;
        int direction;
        bool canUnload;
        const char* what;
    } CASES[] = {
        {&mTruck, 0, false, "lake"},
        {&mTruck, 1, true, "mountains, all of the cargo's movement"},
        {&mTruck, 2, false, "own unit"},
        {&mTruck, 3, false, "enemy unit"},
        {&mTruck, 4, true, "grass"},
        {&mTruck, 5, true, "grass"},
        {&mEdgeTruck, 0, true, "grass"},
        {&mEdgeTruck, 1, true, "grass"},
        {&mEdgeTruck, 2, true, "grass"},
        {&mEdgeTruck, 3, false, "off limits"},
        {&mEdgeTruck, 4, false, "off the board"},
        {&mEdgeTruck, 5, false, "off limits"},
    };
    for (const auto& testCase : CASES)
    {
        // Every row asks for slot 0, the truck's single cargo; the int is cast to Direction to
        // build the command.
        EXPECT_EQ(mGame->CanUnloadUnitFromTransport(Unload(*testCase.carrier, 0, Direction(testCase.direction))),
                  testCase.canUnload)
            << "carrier " << *testCase.carrier << " direction " << testCase.direction << ": " << testCase.what;
    }
}

TEST_F(UnloadChecksTest, TerrainDearerThanTheCargosMovementIsRefused)
{
    StartBoard();
    // With movement 2 the mountains at (5, 3) cost more than the infantry has, so stepping right
    // is refused while grass to the left stays open.
    mGame->GetUnit(mCargo)->SetMovementRangeOverride(2);
    EXPECT_FALSE(mGame->CanUnloadUnitFromTransport(Unload(mTruck, 0, DIRECTION_RIGHT)));
    EXPECT_TRUE(mGame->CanUnloadUnitFromTransport(Unload(mTruck, 0, DIRECTION_LEFT)));
}

TEST_F(UnloadChecksTest, ACarrierThatMovedMayUnloadButADoneOneMayNot)
{
    StartBoard();
    Unit* truck = mGame->GetUnit(mTruck);
    // Moving the carrier leaves unloading allowed; only the done flag below takes it away.
    truck->SetHasMovedThisTurn(true);
    EXPECT_TRUE(mGame->CanUnloadUnitFromTransport(Unload(mTruck, 0, DIRECTION_LEFT)));
    truck->SetIsDoneTurn(true);
    EXPECT_FALSE(mGame->CanUnloadUnitFromTransport(Unload(mTruck, 0, DIRECTION_LEFT)));
}

TEST_F(UnloadChecksTest, OutOfRangeCarriersSlotsAndDirectionsAreRefused)
{
    StartBoard();
    for (UnitId carrier : {INVALID_UNIT_ID, 999, INT_MAX, INT_MIN})
        EXPECT_FALSE(mGame->CanUnloadUnitFromTransport(Unload(carrier, 0, DIRECTION_LEFT))) << carrier;
    // The truck holds one unit, so any slot but 0 is refused, as is any direction outside 0 .. 5.
    for (int slot : {1, -1, INT_MAX, INT_MIN})
        EXPECT_FALSE(mGame->CanUnloadUnitFromTransport(Unload(mTruck, slot, DIRECTION_LEFT))) << slot;
    for (int direction : {-1, 6, 7, INT_MAX, INT_MIN})
        EXPECT_FALSE(mGame->CanUnloadUnitFromTransport(Unload(mTruck, 0, Direction(direction)))) << direction;
    // A unit that carries nothing has no slot 0.
    const UnitId tank = mGame->GetMap()->GetUnitId(5, 4);
    EXPECT_FALSE(mGame->CanUnloadUnitFromTransport(Unload(tank, 0, DIRECTION_RIGHT)));
}

TEST_F(UnloadChecksTest, OnlyTheCurrentTeamUnloadsItsCarriers)
{
    MatchBuilder match(10, 8);
    const UnitId enemyTruck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_AXIS, 4, 3);
    match.AddCargo(UNIT_TYPE_INFANTRY, enemyTruck);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    // The axis truck is loaded and surrounded by grass, so the team is the only reason to refuse.
    EXPECT_FALSE(mGame->CanUnloadUnitFromTransport(Unload(enemyTruck, 0, DIRECTION_LEFT)));
}

TEST_F(UnloadChecksTest, ACarrierInsideAnotherCannotUnload)
{
    // The truck rides in the ship; its infantry cannot step out of it onto
    // the truck's neighbours while the truck is off the board.
    MatchBuilder match(10, 8);
    // The ship needs the lake; the inner truck never stands on the board.
    match.SetTerrain(4, 3, TERRAIN_TYPE_LAKE);
    const UnitId ship = match.AddUnit(UNIT_TYPE_TRANSPORT_SHIP, TEAM_ALLIES, 4, 3);
    const UnitId truck = match.AddCargo(UNIT_TYPE_TRUCK, ship);
    match.AddCargo(UNIT_TYPE_INFANTRY, truck);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    // The ship itself may drop its truck onto the grass at (3, 3), so the refusals below come from
    // the truck being carried.
    EXPECT_TRUE(mGame->CanUnloadUnitFromTransport(Unload(ship, 0, DIRECTION_LEFT)));
    for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
        EXPECT_FALSE(mGame->CanUnloadUnitFromTransport(Unload(truck, 0, Direction(direction)))) << direction;
    std::vector<Unload> commands;
    mGame->GetListOfPossibleUnloadUnitCommands(truck, commands);
    EXPECT_TRUE(commands.empty());
}

TEST_F(UnloadChecksTest, TheOfferedUnloadsAreThoseOfSlotZeroInDirectionOrder)
{
    StartBoard();
    // Filled with three nonsense commands first; the expected result shows the call replaces the
    // vector's contents rather than appending to them.
    std::vector<Unload> commands(3, Unload(INT_MAX, INT_MAX, DIRECTION_NONE));
    mGame->GetListOfPossibleUnloadUnitCommands(mTruck, commands);
    // Directions 1, 4 and 5 are the mountains and the two grass tiles; lake, own tank and enemy
    // are left out.
    EXPECT_EQ(Directions(commands), (std::vector<int>{1, 4, 5}));
    for (const Unload& command : commands)
        EXPECT_EQ(command.GetFromUnitId(), mTruck);

    mGame->GetListOfPossibleUnloadUnitCommands(mEdgeTruck, commands);
    EXPECT_EQ(Directions(commands), (std::vector<int>{0, 1, 2}));

    // The cargo itself, an invalid id and the empty tank all give an empty list, clearing what the
    // vector held before.
    for (UnitId nothingToUnload : {mCargo, INVALID_UNIT_ID, mGame->GetMap()->GetUnitId(5, 4)})
    {
        mGame->GetListOfPossibleUnloadUnitCommands(nothingToUnload, commands);
        EXPECT_TRUE(commands.empty()) << nothingToUnload;
    }
}

TEST_F(UnloadChecksTest, AShipWithThreeUnitsOffersItsFirstAndThenTheNextOne)
{
    // The ship on the lake; around it (directions 0 .. 5) lake, mountains,
    // forest, grass, lake, river. Infantry can step onto all four land
    // tiles, a tank only onto forest and grass.
    MatchBuilder match(10, 8);
    // The six neighbours of (4, 3) are set here; the truck added last sits in slot 2 and is never
    // unloaded in this test.
    match.SetTerrain(4, 3, TERRAIN_TYPE_LAKE);
    match.SetTerrain(5, 2, TERRAIN_TYPE_LAKE);
    match.SetTerrain(5, 3, TERRAIN_TYPE_MOUNTAINS);
    match.SetTerrain(5, 4, TERRAIN_TYPE_FOREST);
    match.SetTerrain(3, 3, TERRAIN_TYPE_LAKE);
    match.SetTerrain(4, 2, TERRAIN_TYPE_RIVER);
    const UnitId ship = match.AddUnit(UNIT_TYPE_TRANSPORT_SHIP, TEAM_ALLIES, 4, 3);
    const UnitId infantry = match.AddCargo(UNIT_TYPE_INFANTRY, ship);
    const UnitId tank = match.AddCargo(UNIT_TYPE_TANK, ship);
    match.AddCargo(UNIT_TYPE_TRUCK, ship);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);

    std::vector<Unload> commands;
    mGame->GetListOfPossibleUnloadUnitCommands(ship, commands);
    // Only slot 0, the infantry, is offered: mountains, forest, grass and river, without the two
    // lakes.
    EXPECT_EQ(Directions(commands), (std::vector<int>{1, 2, 3, 5}));
    // A later slot may be named directly; it is judged by its own unit.
    EXPECT_TRUE(mGame->CanUnloadUnitFromTransport(Unload(ship, 1, DIRECTION_DOWN_LEFT)));
    EXPECT_FALSE(mGame->CanUnloadUnitFromTransport(Unload(ship, 1, DIRECTION_RIGHT)));

    // The infantry steps down-left, as the unload would place it.
    Unit* shipUnit = mGame->GetUnit(ship);
    Unit* infantryUnit = mGame->GetUnit(infantry);
    // The ship gives up slot 0 and returns the infantry's id; the unit's flag, its tile and the
    // map entry are then set by hand so all three agree.
    ASSERT_EQ(shipUnit->UnloadUnitFromTransport(0), infantry);
    infantryUnit->SetIsInTransport(false);
    infantryUnit->SetTileX(4);
    infantryUnit->SetTileY(4);
    mGame->GetMap()->SetUnitId(4, 4, infantry);

    // Removing slot 0 moves the tank up into it.
    ASSERT_EQ(shipUnit->GetTransportUnit(0), tank);
    mGame->GetListOfPossibleUnloadUnitCommands(ship, commands);
    // The grass at (4, 4) is now held by the infantry, leaving forest as the tank's only step.
    EXPECT_EQ(Directions(commands), (std::vector<int>{2}));
}
