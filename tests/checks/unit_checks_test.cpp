/*
 * Checks Game's permission queries for moving, attacking, waiting, waking and undoing a unit, each
 * case on a fresh 10 by 8 match with the unit under test at (4, 3). Place turns a UnitState (team,
 * board or truck, and the moved and done flags) into a started match held in mGame and returns the
 * unit. The table-driven tests call Place once per row, so every row starts from a new game, then
 * ask one query and print the state on failure through operator<<. SetUp installs the standard
 * tables before any test body builds a match.
 */
#include "check_match.h"
#include "check_tables.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

// Moving, firing, waiting and waking units: the flags of the unit, its team
// and whether it rides in a transport decide.

namespace
{
    enum Side
    {
        OWN,
        ENEMY
    };

    enum Where
    {
        ON_MAP,
        CARRIED
    };

    struct UnitState
    {
        Side side;
        Where where;
        bool moved;
        bool done;
    };

    // Builds a readable failure message from the set parts only: {OWN, CARRIED, true, false}
    // prints "own carried moved", while {OWN, ON_MAP, false, false} prints just "own".
    std::ostream& operator<<(std::ostream& out, const UnitState& state)
    {
        return out << (state.side == OWN ? "own" : "enemy") << (state.where == CARRIED ? " carried" : "")
                   << (state.moved ? " moved" : "") << (state.done ? " done" : "");
    }

    class UnitChecksTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            mTables.SetStandard();
            mTables.Install();
        }

        // The unit under test, of team allies or axis while allies play,
        // standing on the board or riding in a truck.
        Unit* Place(const UnitState& state, UnitType type = UNIT_TYPE_INFANTRY)
        {
            MatchBuilder match(10, 8);
            const Team team = state.side == OWN ? TEAM_ALLIES : TEAM_AXIS;
            UnitId unitId = INVALID_UNIT_ID;
            // The truck belongs to the same team and takes the tile; AddCargo returns the rider's
            // id, so the returned unit is the cargo, not its truck.
            if (state.where == CARRIED)
                unitId = match.AddCargo(type, match.AddUnit(UNIT_TYPE_TRUCK, team, 4, 3));
            else
                unitId = match.AddUnit(type, team, 4, 3);
            // Assigning destroys the game of any earlier call, so each table row works on a match
            // of its own.
            mGame = StartCheckMatch(match);
            // A null return lets the caller's ASSERT_TRUE stop the test instead of dereferencing
            // it.
            if (!mGame)
                return nullptr;
            Unit* unit = mGame->GetUnit(unitId);
            // The flags are set after the match has started, so they replace whatever state the
            // start left.
            unit->SetHasMovedThisTurn(state.moved);
            unit->SetIsDoneTurn(state.done);
            return unit;
        }

        CheckTables mTables;
        std::unique_ptr<Game> mGame;
    };
}

TEST_F(UnitChecksTest, OnlyAFreshUnitOfTheCurrentTeamOnTheBoardMayMove)
{
    // Any one spent flag, the other team, or riding in a transport is enough to refuse.
    const struct
    {
        UnitState state;
        bool canMove;
    } CASES[] = {
        {{OWN, ON_MAP, false, false}, true},
        {{OWN, ON_MAP, true, false}, false},
        {{OWN, ON_MAP, false, true}, false},
        {{ENEMY, ON_MAP, false, false}, false},
        // Boarding leaves the turn flags alone; moving the rider would take
        // its carrier off the board.
        {{OWN, CARRIED, false, false}, false},
    };
    for (const auto& testCase : CASES)
    {
        const Unit* unit = Place(testCase.state);
        ASSERT_TRUE(unit);
        EXPECT_EQ(mGame->CanMoveUnit(unit->GetUnitId()), testCase.canMove) << testCase.state;
    }
}

TEST_F(UnitChecksTest, IdsThatNameNoUnitCannotMoveWaitOrBeWoken)
{
    ASSERT_TRUE(Place({OWN, ON_MAP, false, false}));
    // The match holds one unit; each of these ids, down to the extremes INT_MAX and INT_MIN, must
    // be refused by all three queries rather than looked up.
    for (UnitId unitId : {INVALID_UNIT_ID, 1, 2, 999, INT_MAX, INT_MIN})
    {
        EXPECT_FALSE(mGame->CanMoveUnit(unitId)) << unitId;
        EXPECT_FALSE(mGame->CanUnitWait(unitId)) << unitId;
        EXPECT_FALSE(mGame->CanUnfreezeUnit(unitId)) << unitId;
    }
}

TEST_F(UnitChecksTest, AUnitFiresInItsOwnTurnOrBackAtItsAttackerAndAfterAMoveOnlyAtANeighbour)
{
    // A unit that has moved may still fire, but only at distance 0 or 1; the other team fires only
    // when firing back, and done or carried units never fire.
    const struct
    {
        UnitState state;
        int distance;
        bool counterattack;
        bool canAttack;
    } CASES[] = {
        {{OWN, ON_MAP, false, false}, 1, false, true},
        {{OWN, ON_MAP, false, false}, 3, false, true},
        {{OWN, ON_MAP, true, false}, 1, false, true},
        {{OWN, ON_MAP, true, false}, 0, false, true},
        {{OWN, ON_MAP, true, false}, 2, false, false},
        {{OWN, ON_MAP, false, true}, 1, false, false},
        {{ENEMY, ON_MAP, false, false}, 1, false, false},
        {{ENEMY, ON_MAP, false, false}, 1, true, true},
        {{ENEMY, ON_MAP, true, false}, 2, true, false},
        {{ENEMY, ON_MAP, false, true}, 1, true, false},
        {{OWN, CARRIED, false, false}, 1, false, false},
        {{ENEMY, CARRIED, false, false}, 1, true, false},
    };
    for (const auto& testCase : CASES)
    {
        const Unit* unit = Place(testCase.state);
        ASSERT_TRUE(unit);
        // Unlike the other queries, this one takes the unit itself and the distance to the target.
        EXPECT_EQ(mGame->CanUnitAttack(unit, testCase.distance, testCase.counterattack), testCase.canAttack)
            << testCase.state << " at " << testCase.distance << (testCase.counterattack ? " firing back" : "");
    }
}

TEST_F(UnitChecksTest, AnyUnitOfTheCurrentTeamOnTheBoardMayWait)
{
    // Waiting ignores the moved flag; only the team and being on the board decide.
    const struct
    {
        UnitState state;
        bool canWait;
    } CASES[] = {
        {{OWN, ON_MAP, false, false}, true},
        {{OWN, ON_MAP, true, false}, true},
        {{ENEMY, ON_MAP, false, false}, false},
        {{OWN, CARRIED, false, false}, false},
    };
    for (const auto& testCase : CASES)
    {
        const Unit* unit = Place(testCase.state);
        ASSERT_TRUE(unit);
        EXPECT_EQ(mGame->CanUnitWait(unit->GetUnitId()), testCase.canWait) << testCase.state;
    }
}

TEST_F(UnitChecksTest, OnlyALoadedTransportOfTheCurrentTeamOnTheBoardCanBeWoken)
{
    MatchBuilder match(10, 8);
    // The lake lets the ship stand at (3, 3), beside the loaded truck.
    match.SetTerrain(3, 3, TERRAIN_TYPE_LAKE);
    const UnitId loadedTruck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 4, 3);
    match.AddCargo(UNIT_TYPE_INFANTRY, loadedTruck);
    const UnitId emptyTruck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 6, 3);
    const UnitId enemyTruck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_AXIS, 4, 5);
    match.AddCargo(UNIT_TYPE_INFANTRY, enemyTruck);
    const UnitId ship = match.AddUnit(UNIT_TYPE_TRANSPORT_SHIP, TEAM_ALLIES, 3, 3);
    const UnitId shippedTruck = match.AddCargo(UNIT_TYPE_TRUCK, ship);
    // The ship carries a truck which in turn carries infantry, a two-level load.
    match.AddCargo(UNIT_TYPE_INFANTRY, shippedTruck);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    // Every carrier is marked done, so only team, cargo and whether it stands on the board decide
    // whether it may be woken.
    for (UnitId unitId : {loadedTruck, emptyTruck, enemyTruck, ship, shippedTruck})
        mGame->GetUnit(unitId)->SetIsDoneTurn(true);

    EXPECT_TRUE(mGame->CanUnfreezeUnit(loadedTruck));
    EXPECT_TRUE(mGame->CanUnfreezeUnit(ship));
    EXPECT_FALSE(mGame->CanUnfreezeUnit(emptyTruck));
    EXPECT_FALSE(mGame->CanUnfreezeUnit(enemyTruck));
    // The truck could never unload from inside the ship.
    EXPECT_FALSE(mGame->CanUnfreezeUnit(shippedTruck));
}

TEST_F(UnitChecksTest, ANewMatchHasNoMoveToUndo)
{
    const Unit* unit = Place({OWN, ON_MAP, false, false});
    ASSERT_TRUE(unit);
    // Asked with no unit, with the placed unit and with an invalid id, and the recorded undo unit
    // is the invalid id.
    EXPECT_FALSE(mGame->CanUndoMove());
    EXPECT_FALSE(mGame->CanUndoMove(unit->GetUnitId()));
    EXPECT_FALSE(mGame->CanUndoMove(INVALID_UNIT_ID));
    EXPECT_EQ(mGame->GetUndoMoveUnitId(), INVALID_UNIT_ID);
}
