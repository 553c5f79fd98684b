/*
 * Checks CanMergeUnits and CanLoadUnitForTransport, both of which can hand out the path the mover
 * would take. The Merge and Board helpers run each check twice, once without a path slot and once
 * through WithPath, and require both answers to agree; the handed-out path is kept in mPath so
 * tests can compare its tiles. Boards are 10 x 8 grass unless a test sets terrain, and movement
 * comes from the standard tables or a per-unit override.
 */
#include "check_match.h"
#include "check_tables.h"

#include "game/path.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <utility>
#include <vector>

// Merging two units of a kind and boarding a transport: both need the mover
// to reach the other unit with the movement it has.

namespace
{
    typedef std::vector<std::pair<int, int>> Tiles;

    // Index 0 is the mover's own tile, as the expected paths below show; z gives the row.
    Tiles PathTiles(const Path& path)
    {
        Tiles tiles;
        for (int index = 0; index < path.GetPathLength(); ++index)
            tiles.emplace_back(path.GetX(index), path.GetZ(index));
        return tiles;
    }

    class MergeAndBoardChecksTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            mTables.SetStandard();
            mTables.Install();
        }

        // Runs a check that hands out a path, and holds that path. The slot
        // starts out pointing elsewhere, to see that the check always sets
        // it, and that it gets a path exactly when the check passes.
        template <typename Check>
        bool WithPath(Check check)
        {
            Path elsewhere;
            Path* slot = &elsewhere;
            // The check gets the slot's address so it can point the slot at a path or clear it.
            const bool result = check(&slot);
            // A slot still pointing at the local shows the check never wrote it.
            EXPECT_NE(slot, &elsewhere);
            // mPath only takes over a pointer the check wrote, never the local's address, and
            // deletes the path it held before.
            mPath.reset(slot == &elsewhere ? nullptr : slot);
            EXPECT_EQ(mPath != nullptr, result);
            return result;
        }

        bool Merge(UnitId from, UnitId to)
        {
            const GameCommand::MergeUnits command(from, to);
            // The call without a slot must give the same answer as the call that asks for a path.
            EXPECT_EQ(mGame->CanMergeUnits(command, nullptr),
                      WithPath([&](Path** slot) { return mGame->CanMergeUnits(command, slot); }));
            // The answer is read from mPath, which WithPath ties to the check's result.
            return mPath != nullptr;
        }

        bool Board(UnitId from, UnitId to)
        {
            const GameCommand::LoadUnitForTransport command(from, to);
            EXPECT_EQ(mGame->CanLoadUnitForTransport(command, nullptr),
                      WithPath([&](Path** slot) { return mGame->CanLoadUnitForTransport(command, slot); }));
            return mPath != nullptr;
        }

        Unit* GetUnit(UnitId unitId) { return mGame->GetUnit(unitId); }

        CheckTables mTables;
        std::unique_ptr<Game> mGame;
        // Holds the last path a passing check handed out; null after a refusal.
        std::unique_ptr<Path> mPath;
    };
}

// --- Merging -----------------------------------------------------------------

TEST_F(MergeAndBoardChecksTest, AUnitMergesIntoADamagedOneOfItsKindWithinReach)
{
    // Infantry moves 3 on grass. The damaged target stands three tiles to
    // the right; a second one stands four tiles away.
    MatchBuilder match(10, 8);
    const UnitId mover = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 3);
    const UnitId target = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 5, 3);
    const UnitId farTarget = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 5, 5);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    // Health is lowered so the merges are not refused as two whole units.
    GetUnit(target)->SetHealth(6);
    GetUnit(farTarget)->SetHealth(6);

    ASSERT_TRUE(Merge(mover, target));
    // The path holds the start tile and three steps, one point each on grass.
    EXPECT_EQ(PathTiles(*mPath), (Tiles{{2, 3}, {3, 3}, {4, 3}, {5, 3}}));
    // Roles swapped: the damaged target merges into the whole mover, so one damaged unit is
    // enough.
    EXPECT_TRUE(Merge(target, mover)) << "a damaged unit merges into a whole one";
    // Asserted so that the refusal below rests on a distance of 4 against a movement of 3.
    ASSERT_EQ(mGame->GetMap()->GetDistance(2, 3, 5, 5), 4);
    EXPECT_FALSE(Merge(mover, farTarget));
}

TEST_F(MergeAndBoardChecksTest, TwoWholeUnitsDoNotMerge)
{
    MatchBuilder match(10, 8);
    const UnitId mover = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 3);
    const UnitId target = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 5, 3);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    // Both are whole; lowering the mover's health to 9 alone is enough to allow the merge.
    EXPECT_FALSE(Merge(mover, target));
    GetUnit(mover)->SetHealth(9);
    EXPECT_TRUE(Merge(mover, target));
}

TEST_F(MergeAndBoardChecksTest, OnlyTwoFreshUnitsOfOneKindOfTheCurrentTeamMerge)
{
    MatchBuilder match(10, 8);
    const UnitId mover = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 3);
    const UnitId target = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 5, 3);
    const UnitId tank = match.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 4, 4);
    const UnitId enemy = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 3, 3);
    const UnitId enemyPartner = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 3, 4);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    // All are damaged, so health is never the reason for a refusal below.
    for (UnitId unitId : {mover, target, tank, enemy, enemyPartner})
        GetUnit(unitId)->SetHealth(5);

    EXPECT_TRUE(Merge(mover, target));
    EXPECT_FALSE(Merge(mover, mover)) << "itself";
    EXPECT_FALSE(Merge(tank, mover)) << "another kind";
    EXPECT_FALSE(Merge(mover, enemy)) << "into an enemy";
    EXPECT_FALSE(Merge(enemy, enemyPartner)) << "the enemy's units";
    // Unknown ids are refused in either position, including both int extremes.
    for (UnitId bad : {INVALID_UNIT_ID, 99, INT_MAX, INT_MIN})
    {
        EXPECT_FALSE(Merge(mover, bad)) << bad;
        EXPECT_FALSE(Merge(bad, target)) << bad;
    }

    GetUnit(target)->SetIsDoneTurn(true);
    EXPECT_TRUE(Merge(mover, target)) << "the target may be done";
    // Having moved refuses the mover even though it still stands where it started.
    GetUnit(mover)->SetHasMovedThisTurn(true);
    EXPECT_FALSE(Merge(mover, target)) << "a mover that moved";
    // The moved flag is cleared before the done flag is set, so each refusal has a single cause.
    GetUnit(mover)->SetHasMovedThisTurn(false);
    GetUnit(mover)->SetIsDoneTurn(true);
    EXPECT_FALSE(Merge(mover, target)) << "a done mover";
}

TEST_F(MergeAndBoardChecksTest, TheWayToTheTargetMustFitTheMoversMovement)
{
    // Forest around the mover: two tiles away the target costs 2 + 1.
    MatchBuilder match(10, 8);
    const UnitId mover = match.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 4, 3);
    const UnitId target = match.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 6, 3);
    // The six forest tiles surround the mover, so every first step costs 2 and the step onto the
    // target's grass tile costs 1.
    for (const auto& tile : Tiles{{5, 2}, {5, 3}, {5, 4}, {4, 4}, {3, 3}, {4, 2}})
        match.SetTerrain(tile.first, tile.second, TERRAIN_TYPE_FOREST);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    GetUnit(target)->SetHealth(5);

    // 3 points cover the 2 + 1; with 2 the target lies out of reach.
    GetUnit(mover)->SetMovementRangeOverride(3);
    EXPECT_TRUE(Merge(mover, target));
    GetUnit(mover)->SetMovementRangeOverride(2);
    EXPECT_FALSE(Merge(mover, target));
}

TEST_F(MergeAndBoardChecksTest, TerrainTheMoverCannotCrossKeepsItFromTheTarget)
{
    // A lake across the whole board between two tanks two tiles apart.
    MatchBuilder match(10, 8);
    const UnitId mover = match.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 3, 3);
    const UnitId target = match.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 5, 3);
    // Column 4 is lake in every row and tanks have no lake cost, so there is no way around.
    for (int tileY = 0; tileY < 8; ++tileY)
        match.SetTerrain(4, tileY, TERRAIN_TYPE_LAKE);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    GetUnit(target)->SetHealth(5);
    // The target is damaged, so only the lake can be the reason for the refusal.
    EXPECT_FALSE(Merge(mover, target));
}

TEST_F(MergeAndBoardChecksTest, UnitsInOrCarryingTransportsDoNotMerge)
{
    MatchBuilder match(10, 8);
    const UnitId truck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 4, 3);
    // AddCargo puts the infantry inside the truck, which makes the truck a carrier too.
    const UnitId rider = match.AddCargo(UNIT_TYPE_INFANTRY, truck);
    const UnitId infantry = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 5, 3);
    const UnitId loadedTruck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 4, 4);
    match.AddCargo(UNIT_TYPE_INFANTRY, loadedTruck);
    const UnitId emptyTruck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 3, 3);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    for (UnitId unitId : {truck, rider, infantry, loadedTruck, emptyTruck})
        GetUnit(unitId)->SetHealth(5);

    EXPECT_FALSE(Merge(rider, infantry)) << "a rider merging";
    EXPECT_FALSE(Merge(infantry, rider)) << "merging into a rider";
    // The cargo would be lost with the mover, or kept by a unit that no
    // longer exists.
    EXPECT_FALSE(Merge(loadedTruck, emptyTruck)) << "a carrier merging";
    EXPECT_FALSE(Merge(emptyTruck, loadedTruck)) << "merging into a carrier";
    // truck also counts as a carrier, since it holds rider.
    EXPECT_FALSE(Merge(emptyTruck, truck)) << "merging into a carrier";
}

// --- Boarding ----------------------------------------------------------------

TEST_F(MergeAndBoardChecksTest, AUnitNextToItsCarrierBoardsInOneStep)
{
    MatchBuilder match(10, 8);
    const UnitId infantry = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 3);
    const UnitId truck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 5, 3);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    ASSERT_TRUE(Board(infantry, truck));
    // Two entries: the start tile and the truck's tile, reached by one step to the right.
    EXPECT_EQ(PathTiles(*mPath), (Tiles{{4, 3}, {5, 3}}));
    EXPECT_EQ(mPath->GetDirection(1), DIRECTION_RIGHT);

    // Even with a single point of movement.
    GetUnit(infantry)->SetMovementRangeOverride(1);
    EXPECT_TRUE(Board(infantry, truck));
}

TEST_F(MergeAndBoardChecksTest, TheWayEndsNextToTheCarrierWithAPointLeftForTheStepAboard)
{
    // Infantry moves 3: two steps on grass to the truck's side, the third
    // aboard.
    MatchBuilder match(10, 8);
    const UnitId infantry = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 3);
    const UnitId truck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 5, 3);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    ASSERT_TRUE(Board(infantry, truck));
    // The path ends on the truck's own tile, not beside it.
    EXPECT_EQ(PathTiles(*mPath), (Tiles{{2, 3}, {3, 3}, {4, 3}, {5, 3}}));

    // With 2 points it reaches the truck's side but has none left.
    GetUnit(infantry)->SetMovementRangeOverride(2);
    EXPECT_FALSE(Board(infantry, truck));
}

TEST_F(MergeAndBoardChecksTest, TheStepAboardNeedsAPointOfItsOwn)
{
    // The only tile beside the truck that the infantry reaches in one step
    // is forest, which costs 2.
    MatchBuilder match(10, 8);
    const UnitId infantry = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 3);
    const UnitId truck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 5, 3);
    // Forest at 4, 3 costs 2, leaving the one point the step aboard needs, 3 in all.
    match.SetTerrain(4, 3, TERRAIN_TYPE_FOREST);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    GetUnit(infantry)->SetMovementRangeOverride(3);
    ASSERT_TRUE(Board(infantry, truck));
    EXPECT_EQ(PathTiles(*mPath), (Tiles{{3, 3}, {4, 3}, {5, 3}}));
    GetUnit(infantry)->SetMovementRangeOverride(2);
    // With 2 points the forest step uses them all and none is left to step aboard.
    EXPECT_FALSE(Board(infantry, truck));
}

TEST_F(MergeAndBoardChecksTest, AUnitWithOnePointThatMustFirstStepBesideTheCarrierCannotBoard)
{
    MatchBuilder match(10, 8);
    const UnitId infantry = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 3);
    const UnitId truck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 5, 3);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    // Two tiles from the truck with one point: the step beside it leaves nothing for the step
    // aboard.
    GetUnit(infantry)->SetMovementRangeOverride(1);
    EXPECT_FALSE(Board(infantry, truck));
}

TEST_F(MergeAndBoardChecksTest, TheCarrierMustTakeTheMoversKindAndHaveRoom)
{
    MatchBuilder match(10, 8);
    const UnitId infantry = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 3);
    const UnitId tank = match.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 4, 4);
    const UnitId truck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 5, 3);
    const UnitId fullTruck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 3, 3);
    match.AddCargo(UNIT_TYPE_INFANTRY, fullTruck);
    match.AddCargo(UNIT_TYPE_INFANTRY, fullTruck);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    EXPECT_TRUE(Board(infantry, truck));
    EXPECT_FALSE(Board(tank, truck)) << "a truck carries no tanks";
    // Two infantry fill the truck's room of 2.
    EXPECT_FALSE(Board(infantry, fullTruck)) << "full";
    EXPECT_FALSE(Board(truck, infantry)) << "infantry carries nothing";
}

TEST_F(MergeAndBoardChecksTest, OnlyAFreshMoverOfTheCurrentTeamBoardsAnOwnCarrier)
{
    MatchBuilder match(10, 8);
    const UnitId infantry = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 3);
    const UnitId truck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 5, 3);
    // The enemy truck stands next to the infantry, so only ownership refuses the boarding.
    const UnitId enemyTruck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_AXIS, 3, 3);
    const UnitId enemyInfantry = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 2, 3);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    EXPECT_FALSE(Board(infantry, enemyTruck));
    EXPECT_FALSE(Board(enemyInfantry, enemyTruck));
    EXPECT_FALSE(Board(truck, truck));
    // Unknown ids are refused both as mover and as carrier.
    for (UnitId bad : {INVALID_UNIT_ID, 99, INT_MAX, INT_MIN})
    {
        EXPECT_FALSE(Board(infantry, bad)) << bad;
        EXPECT_FALSE(Board(bad, truck)) << bad;
    }

    GetUnit(truck)->SetIsDoneTurn(true);
    EXPECT_TRUE(Board(infantry, truck)) << "the carrier may be done";
    GetUnit(infantry)->SetHasMovedThisTurn(true);
    EXPECT_FALSE(Board(infantry, truck)) << "a mover that moved";
    GetUnit(infantry)->SetHasMovedThisTurn(false);
    // The moved flag is cleared first, so only the done flag refuses this case.
    GetUnit(infantry)->SetIsDoneTurn(true);
    EXPECT_FALSE(Board(infantry, truck)) << "a done mover";
}

TEST_F(MergeAndBoardChecksTest, UnitsInTransportsNeitherBoardNorAreBoarded)
{
    // A rider of one truck next to another truck; a truck that rides in a
    // ship next to infantry on the shore.
    MatchBuilder match(10, 8);
    const UnitId truck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 4, 3);
    const UnitId rider = match.AddCargo(UNIT_TYPE_INFANTRY, truck);
    const UnitId otherTruck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 5, 3);
    // The lake tile lets the ship stand at 2, 3, next to the infantry at 3, 3.
    match.SetTerrain(2, 3, TERRAIN_TYPE_LAKE);
    const UnitId ship = match.AddUnit(UNIT_TYPE_TRANSPORT_SHIP, TEAM_ALLIES, 2, 3);
    const UnitId shippedTruck = match.AddCargo(UNIT_TYPE_TRUCK, ship);
    const UnitId infantry = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 3);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);

    EXPECT_FALSE(Board(rider, otherTruck)) << "a rider boarding";
    EXPECT_FALSE(Board(infantry, shippedTruck)) << "boarding a carrier that rides";
    // The same infantry can still board an empty truck that rides in nothing, so the refusal of
    // shippedTruck comes from its riding.
    EXPECT_TRUE(Board(infantry, otherTruck));
}
