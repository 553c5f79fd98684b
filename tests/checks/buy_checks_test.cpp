/*
 * Checks the buy rules of a Game: whether the current team's money covers a unit type, and whether
 * a buy command names a tile on the board holding an own, unoccupied building that builds that
 * type. The fixture lays out one building per case along row 3 of a 10 x 8 board and starts the
 * match through StartCheckMatch, so each team begins with 1000. Costs come from the standard
 * CheckTables: infantry 100, machine gun 200, tank 300, transport ship 350, battleship 800. Tests
 * that need another board or turn build their own match and replace mGame.
 */
#include "check_match.h"
#include "check_tables.h"

#include "game/match_bounds.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

// Buying: the right building of the team's own, the money, a free tile, and
// only tiles and types that exist.

namespace
{
    class BuyChecksTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The values are filled in before Install makes them the program-wide tables.
            mTables.SetStandard();
            mTables.Install();

            // Row 3 holds, from column 1: own factory, own airport, own
            // seaport, enemy factory, neutral factory, own factory with a
            // unit on it, own city, grass.
            MatchBuilder match(10, 8);
            match.SetTerrain(1, 3, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
            match.SetTerrain(2, 3, TERRAIN_TYPE_AIRPORT, TEAM_ALLIES);
            match.SetTerrain(3, 3, TERRAIN_TYPE_SEAPORT, TEAM_ALLIES);
            match.SetTerrain(4, 3, TERRAIN_TYPE_FACTORY, TEAM_AXIS);
            match.SetTerrain(5, 3, TERRAIN_TYPE_FACTORY, TEAM_NOBODY);
            match.SetTerrain(6, 3, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
            // The tank makes the factory at column 6 occupied, which is its only difference from
            // the factory at column 1.
            match.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 6, 3);
            match.SetTerrain(7, 3, TERRAIN_TYPE_CITY, TEAM_ALLIES);
            mGame = StartCheckMatch(match);
            // A null game means the fixture mission did not load; the assertion ends SetUp before
            // any test touches mGame.
            ASSERT_TRUE(mGame);
        }

        CheckTables mTables;
        std::unique_ptr<Game> mGame;
    };
}

TEST_F(BuyChecksTest, TheCurrentTeamAffordsWhatItsMoneyCovers)
{
    // Allies is the current team here. 300 covers infantry at 100 and a tank at exactly 300, so an
    // equal sum is enough, but it does not cover a transport ship at 350.
    mGame->GetPlayer(TEAM_ALLIES)->SetMoney(300);
    mGame->GetPlayer(TEAM_AXIS)->SetMoney(5000);
    EXPECT_TRUE(mGame->CanAffordToBuyUnit(UNIT_TYPE_INFANTRY));
    EXPECT_TRUE(mGame->CanAffordToBuyUnit(UNIT_TYPE_TANK));
    EXPECT_FALSE(mGame->CanAffordToBuyUnit(UNIT_TYPE_TRANSPORT_SHIP));
    // The other team's money does not pay for this team's units.
    EXPECT_FALSE(mGame->CanAffordToBuyUnit(UNIT_TYPE_BATTLESHIP));
    // Values just outside the type range and both int extremes must be refused, not used to look
    // up a cost.
    for (int type : {-1, static_cast<int>(UNIT_TYPE_COUNT), INT_MAX, INT_MIN})
        EXPECT_FALSE(mGame->CanAffordToBuyUnit(static_cast<UnitType>(type))) << type;
}

TEST_F(BuyChecksTest, AUnitIsBoughtAtAnOwnFreeBuildingThatBuildsItsKind)
{
    const struct
    {
        int tileX;
        int tileY;
        UnitType type;
        bool canBuy;
        const char* what;
    } CASES[] = {
        {1, 3, UNIT_TYPE_INFANTRY, true, "infantry at the own factory"},
        {1, 3, UNIT_TYPE_MACHINE_GUN, true, "machine gun at the own factory"},
        {1, 3, UNIT_TYPE_FIGHTER, false, "fighter at a factory"},
        {2, 3, UNIT_TYPE_FIGHTER, true, "fighter at the own airport"},
        {2, 3, UNIT_TYPE_TANK, false, "tank at an airport"},
        {3, 3, UNIT_TYPE_BATTLESHIP, true, "battleship at the own seaport"},
        {3, 3, UNIT_TYPE_INFANTRY, false, "infantry at a seaport"},
        {4, 3, UNIT_TYPE_INFANTRY, false, "infantry at the enemy's factory"},
        {5, 3, UNIT_TYPE_INFANTRY, false, "infantry at a factory nobody holds"},
        {6, 3, UNIT_TYPE_INFANTRY, false, "infantry at an own factory with a unit on it"},
        {7, 3, UNIT_TYPE_INFANTRY, false, "infantry at an own city"},
        {8, 3, UNIT_TYPE_INFANTRY, false, "infantry on grass"},
    };
    for (const auto& testCase : CASES)
    {
        // The case text is printed on failure, since every case runs through this one line.
        EXPECT_EQ(mGame->CanBuyUnit(GameCommand::BuyUnit(testCase.tileX, testCase.tileY, testCase.type)),
                  testCase.canBuy)
            << testCase.what;
    }
}

TEST_F(BuyChecksTest, BuyingNeedsTheMoney)
{
    // The battleship costs 800 at the own seaport at 3, 3: one short is refused, the exact sum is
    // allowed.
    mGame->GetPlayer(TEAM_ALLIES)->SetMoney(799);
    EXPECT_FALSE(mGame->CanBuyUnit(GameCommand::BuyUnit(3, 3, UNIT_TYPE_BATTLESHIP)));
    mGame->GetPlayer(TEAM_ALLIES)->SetMoney(800);
    EXPECT_TRUE(mGame->CanBuyUnit(GameCommand::BuyUnit(3, 3, UNIT_TYPE_BATTLESHIP)));
}

TEST_F(BuyChecksTest, TilesOffTheBoardAndUnknownTypesAreRefused)
{
    // Columns run 0 to 9 and rows 0 to 7 on this board, so each pair steps one past an edge or
    // uses an int extreme.
    const int BAD_TILES[][2] = {{-1, 3}, {10, 3}, {1, -1}, {1, 8}, {INT_MIN, 3}, {1, INT_MAX}};
    for (const auto& tile : BAD_TILES)
    {
        EXPECT_FALSE(mGame->CanBuyUnit(GameCommand::BuyUnit(tile[0], tile[1], UNIT_TYPE_INFANTRY)))
            << tile[0] << ", " << tile[1];
    }
    for (int type : {-1, static_cast<int>(UNIT_TYPE_COUNT), INT_MAX, INT_MIN})
    {
        // The tile is the own factory at 1, 3, so only the type can be at fault.
        EXPECT_FALSE(mGame->CanBuyUnit(GameCommand::BuyUnit(1, 3, static_cast<UnitType>(type)))) << type;
    }
}

TEST_F(BuyChecksTest, TheEnemyBuysAtItsOwnBuildingsInItsOwnTurn)
{
    MatchBuilder match(10, 8);
    match.SetTerrain(1, 3, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
    match.SetTerrain(4, 3, TERRAIN_TYPE_FACTORY, TEAM_AXIS);
    // With Axis as the current team only Axis's factory counts as its own, and the Allies factory
    // is refused.
    match.SetCurrentTeam(TEAM_AXIS);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    EXPECT_TRUE(mGame->CanBuyUnit(GameCommand::BuyUnit(4, 3, UNIT_TYPE_INFANTRY)));
    EXPECT_FALSE(mGame->CanBuyUnit(GameCommand::BuyUnit(1, 3, UNIT_TYPE_INFANTRY)));
}

// A bought unit takes the next id. Once the ids have run out no buy could
// make a unit, so none is allowed: the buy window offers nothing and the
// computer opponent stops trying.
TEST_F(BuyChecksTest, NothingIsBoughtOnceTheIdsHaveRunOut)
{
    // One below the bound still leaves an id to hand out; at the bound none is left.
    for (int nextUnitId : {MatchBounds::MAX_NEXT_UNIT_ID - 1, MatchBounds::MAX_NEXT_UNIT_ID})
    {
        MatchBuilder match(10, 8);
        match.SetTerrain(1, 3, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
        match.SetNextUnitId(nextUnitId);
        mGame = StartCheckMatch(match);
        ASSERT_TRUE(mGame);
        EXPECT_EQ(mGame->CanBuyUnit(GameCommand::BuyUnit(1, 3, UNIT_TYPE_INFANTRY)),
                  nextUnitId < MatchBounds::MAX_NEXT_UNIT_ID)
            << nextUnitId;
    }
}
