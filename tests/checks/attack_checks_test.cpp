/*
 * Checks when one unit may attack another through two Game queries. CanAttackUnit takes the
 * attacker, the defender and a counterattack flag, or a GameCommand, and also weighs whose turn it
 * is and what the attacker has done this turn. CanUnitAttack asks only about teams, fog and
 * whether a gun reaches. Each test installs the standard unit tables in SetUp and builds a small
 * match on a 10 by 8 map with MatchBuilder. StartCheckMatch turns that into a Game whose units are
 * then looked up by the ids the builder returned. Start may be called several times in one test,
 * and each call replaces the game and both ids.
 */
#include "check_match.h"
#include "check_tables.h"

#include "game/team.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

// Attacks: whose turn, what the attacker has done, the distance, the guns
// that reach, the machine gun's cone, the fog, and units in transports.

namespace
{
    // Every Shot places its attacker here, so the defender coordinates alone set distance and
    // direction.
    const int ATTACKER_X = 4;
    const int ATTACKER_Y = 3;

    // One attack case: the two unit types, the attacker's team (the defender gets the other team),
    // the defender's tile, whether the check is asked as a counterattack, and the expected answer.
    struct Shot
    {
        const char* what;
        UnitType attackerType;
        Team attackerTeam;
        UnitType defenderType;
        int defenderX;
        int defenderY;
        bool counterattack;
        bool canAttack;
    };

    class AttackChecksTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The tables must be installed before any match is started, because the unit types'
            // guns and ranges come from them.
            mTables.SetStandard();
            mTables.Install();
        }

        // The attacker at (4, 3) and the defender, of the other team, where
        // the case puts it; the allies play.
        void Start(const Shot& shot, const GameOptions& options = GameOptions())
        {
            // The builder holds only the two units of this case, so no third unit can block or
            // change the answer.
            MatchBuilder match(10, 8);
            mAttacker = match.AddUnit(shot.attackerType, shot.attackerTeam, ATTACKER_X, ATTACKER_Y);
            mDefender = match.AddUnit(shot.defenderType, GetOppositeTeam(shot.attackerTeam), shot.defenderX,
                                      shot.defenderY);
            mGame = StartCheckMatch(match, options);
        }

        bool Check(const Shot& shot)
        {
            // Units are fetched by id from the current game, so Check always refers to the match
            // built by the latest Start.
            return mGame->CanAttackUnit(mGame->GetUnit(mAttacker), mGame->GetUnit(mDefender), shot.counterattack);
        }

        CheckTables mTables;
        std::unique_ptr<Game> mGame;
        UnitId mAttacker = INVALID_UNIT_ID;
        UnitId mDefender = INVALID_UNIT_ID;
    };

    // Worked rows: artillery on the same row is refused at (5, 3), allowed at (6, 3) and (7, 3),
    // and refused at (8, 3). The axis rows are refused out of turn unless asked as a
    // counterattack, and even then only some neighbour cases pass. The machine-gun rows expect
    // infantry at (5, 4) and at (3, 5) to be hit. Infantry directly right, infantry directly
    // above, infantry two columns right, and a tank at (5, 4) are all refused.
    const Shot FRESH_SHOTS[] = {
        {"infantry at a neighbour", UNIT_TYPE_INFANTRY, TEAM_ALLIES, UNIT_TYPE_INFANTRY, 5, 3, false, true},
        {"infantry two tiles away", UNIT_TYPE_INFANTRY, TEAM_ALLIES, UNIT_TYPE_INFANTRY, 6, 3, false, false},
        {"infantry at a tank", UNIT_TYPE_INFANTRY, TEAM_ALLIES, UNIT_TYPE_TANK, 5, 3, false, true},
        {"infantry at a zeppelin it cannot hit", UNIT_TYPE_INFANTRY, TEAM_ALLIES, UNIT_TYPE_ZEPPELIN, 5, 3, false,
         false},
        {"truck without guns", UNIT_TYPE_TRUCK, TEAM_ALLIES, UNIT_TYPE_INFANTRY, 5, 3, false, false},
        {"artillery at a neighbour, inside its least range", UNIT_TYPE_ARTILLERY, TEAM_ALLIES, UNIT_TYPE_TANK, 5,
         3, false, false},
        {"artillery at 2", UNIT_TYPE_ARTILLERY, TEAM_ALLIES, UNIT_TYPE_TANK, 6, 3, false, true},
        {"artillery at 3", UNIT_TYPE_ARTILLERY, TEAM_ALLIES, UNIT_TYPE_TANK, 7, 3, false, true},
        {"artillery at 4", UNIT_TYPE_ARTILLERY, TEAM_ALLIES, UNIT_TYPE_TANK, 8, 3, false, false},
        {"the enemy's infantry out of its turn", UNIT_TYPE_INFANTRY, TEAM_AXIS, UNIT_TYPE_INFANTRY, 5, 3, false,
         false},
        {"the enemy's infantry firing back", UNIT_TYPE_INFANTRY, TEAM_AXIS, UNIT_TYPE_INFANTRY, 5, 3, true, true},
        {"the enemy's zeppelin firing back with its endless gun", UNIT_TYPE_ZEPPELIN, TEAM_AXIS,
         UNIT_TYPE_INFANTRY, 5, 3, true, true},
        {"the enemy's tank, whose shells never fire back", UNIT_TYPE_TANK, TEAM_AXIS, UNIT_TYPE_INFANTRY, 5, 3,
         true, false},
        {"the enemy's artillery firing back at 2", UNIT_TYPE_ARTILLERY, TEAM_AXIS, UNIT_TYPE_INFANTRY, 6, 3, true,
         false},
        {"the enemy's zeppelin firing back at 2", UNIT_TYPE_ZEPPELIN, TEAM_AXIS, UNIT_TYPE_INFANTRY, 6, 3, true,
         false},
        {"machine gun into its cone at 1", UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, UNIT_TYPE_INFANTRY, 5, 4, false,
         true},
        {"machine gun into its cone at 2", UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, UNIT_TYPE_INFANTRY, 3, 5, false,
         true},
        {"machine gun at a neighbour beside it", UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, UNIT_TYPE_INFANTRY, 5, 3,
         false, false},
        {"machine gun at a neighbour above it", UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, UNIT_TYPE_INFANTRY, 4, 2,
         false, false},
        {"machine gun at 2 outside its cone", UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, UNIT_TYPE_INFANTRY, 6, 3, false,
         false},
        {"machine gun into its cone at a tank it cannot hurt", UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, UNIT_TYPE_TANK,
         5, 4, false, false},
    };
}

TEST_F(AttackChecksTest, FreshUnitsFireWhereTheirGunsReach)
{
    for (const Shot& shot : FRESH_SHOTS)
    {
        // A fresh game for each row, so flags set on units in one case never leak into the next.
        Start(shot);
        ASSERT_TRUE(mGame);
        EXPECT_EQ(Check(shot), shot.canAttack) << shot.what;
    }
}

TEST_F(AttackChecksTest, AfterAMoveOnlyNeighboursCanBeAttacked)
{
    const Shot neighbour = {"", UNIT_TYPE_INFANTRY, TEAM_ALLIES, UNIT_TYPE_INFANTRY, 5, 3, false, true};
    Start(neighbour);
    ASSERT_TRUE(mGame);
    // After moving, infantry may still strike its neighbour, but artillery two tiles away, which a
    // fresh artillery may hit, is refused.
    mGame->GetUnit(mAttacker)->SetHasMovedThisTurn(true);
    EXPECT_TRUE(Check(neighbour));

    const Shot ranged = {"", UNIT_TYPE_ARTILLERY, TEAM_ALLIES, UNIT_TYPE_INFANTRY, 6, 3, false, false};
    Start(ranged);
    ASSERT_TRUE(mGame);
    mGame->GetUnit(mAttacker)->SetHasMovedThisTurn(true);
    EXPECT_FALSE(Check(ranged));
}

TEST_F(AttackChecksTest, AUnitThatAttackedOrIsDoneFiresNoMore)
{
    const Shot shot = {"", UNIT_TYPE_INFANTRY, TEAM_ALLIES, UNIT_TYPE_INFANTRY, 5, 3, false, true};
    Start(shot);
    ASSERT_TRUE(mGame);
    Unit* attacker = mGame->GetUnit(mAttacker);
    attacker->SetHasAttackedThisTurn(true);
    EXPECT_FALSE(Check(shot));
    // The attacked flag is cleared again so that the done flag alone decides the second check.
    attacker->SetHasAttackedThisTurn(false);
    attacker->SetIsDoneTurn(true);
    EXPECT_FALSE(Check(shot));
}

TEST_F(AttackChecksTest, AGunOutOfAmmunitionDoesNotFire)
{
    const Shot shot = {"", UNIT_TYPE_TANK, TEAM_ALLIES, UNIT_TYPE_INFANTRY, 5, 3, false, true};
    Start(shot);
    ASSERT_TRUE(mGame);
    EXPECT_TRUE(Check(shot));
    // With gun 1 emptied, the same shot that passed just before is refused.
    mGame->GetUnit(mAttacker)->SetAmmoGun1(0);
    EXPECT_FALSE(Check(shot));
}

TEST_F(AttackChecksTest, OwnUnitsCannotBeAttacked)
{
    MatchBuilder match(10, 8);
    const UnitId attacker = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 3);
    const UnitId friendly = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 5, 3);
    // This builds its own match because Start always puts the defender on the other team.
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    EXPECT_FALSE(mGame->CanAttackUnit(mGame->GetUnit(attacker), mGame->GetUnit(friendly), false));
    EXPECT_FALSE(mGame->CanAttackUnit(mGame->GetUnit(attacker), mGame->GetUnit(friendly), true));
    EXPECT_FALSE(mGame->CanUnitAttack(mGame->GetUnit(attacker), mGame->GetUnit(friendly)));
    // A command naming the same unit as attacker and defender is refused as well.
    EXPECT_FALSE(mGame->CanAttackUnit(GameCommand::Attack(attacker, attacker), false));
}

TEST_F(AttackChecksTest, AnEnemyInTheFogCannotBeAttacked)
{
    // Artillery sees two tiles and fires three.
    const Shot shot = {"", UNIT_TYPE_ARTILLERY, TEAM_ALLIES, UNIT_TYPE_TANK, 7, 3, false, true};
    GameOptions fog;
    fog.SetFogOfWar(true);
    Start(shot, fog);
    ASSERT_TRUE(mGame);
    // Asserted first so that the refusal below is due to fog and not to range.
    ASSERT_TRUE(mGame->IsInFogOfWar(7, 3, TEAM_ALLIES));
    EXPECT_FALSE(Check(shot));
    EXPECT_FALSE(mGame->CanUnitAttack(mGame->GetUnit(mAttacker), mGame->GetUnit(mDefender)));

    const Shot seen = {"", UNIT_TYPE_ARTILLERY, TEAM_ALLIES, UNIT_TYPE_TANK, 6, 3, false, true};
    Start(seen, fog);
    ASSERT_TRUE(mGame);
    EXPECT_TRUE(Check(seen));

    // Default options have no fog, so the same shot at (7, 3) is allowed.
    Start(shot);
    ASSERT_TRUE(mGame);
    EXPECT_TRUE(Check(shot)) << "without fog";
}

TEST_F(AttackChecksTest, TheStandingCheckAsksOnlyTeamsFogAndGuns)
{
    // Whose turn it is and what the attacker did play no part here.
    const Shot shot = {"", UNIT_TYPE_INFANTRY, TEAM_AXIS, UNIT_TYPE_INFANTRY, 5, 3, false, true};
    Start(shot);
    ASSERT_TRUE(mGame);
    Unit* attacker = mGame->GetUnit(mAttacker);
    // The attacker belongs to the axis, who are not playing, and is marked both done and as having
    // attacked, yet the standing check still allows the shot.
    attacker->SetIsDoneTurn(true);
    attacker->SetHasAttackedThisTurn(true);
    EXPECT_TRUE(mGame->CanUnitAttack(attacker, mGame->GetUnit(mDefender)));

    const Shot far = {"", UNIT_TYPE_INFANTRY, TEAM_AXIS, UNIT_TYPE_INFANTRY, 6, 3, false, false};
    Start(far);
    ASSERT_TRUE(mGame);
    // Distance still counts: infantry two tiles away is refused even by the standing check.
    EXPECT_FALSE(mGame->CanUnitAttack(mGame->GetUnit(mAttacker), mGame->GetUnit(mDefender)));
}

TEST_F(AttackChecksTest, UnitsInTransportsNeitherAttackNorAreAttacked)
{
    // An allied truck with infantry next to an enemy truck with infantry;
    // the riders stand on their trucks' tiles, one tile apart.
    MatchBuilder match(10, 8);
    // The allied rider shares (4, 3) with enemy infantry at (4, 4) one row below, and the enemy
    // rider shares (5, 3) with allied infantry at (5, 4).
    const UnitId ownTruck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 4, 3);
    const UnitId ownRider = match.AddCargo(UNIT_TYPE_INFANTRY, ownTruck);
    const UnitId enemyTruck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_AXIS, 5, 3);
    const UnitId enemyRider = match.AddCargo(UNIT_TYPE_INFANTRY, enemyTruck);
    const UnitId ownInfantry = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 5, 4);
    const UnitId enemyInfantry = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, 4);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);

    const struct
    {
        UnitId attacker;
        UnitId defender;
        bool counterattack;
        const char* what;
    } CASES[] = {
        {ownRider, enemyInfantry, false, "a rider attacking"},
        {ownInfantry, enemyRider, false, "a rider attacked"},
        {enemyRider, ownInfantry, true, "a rider firing back"},
        {enemyInfantry, ownRider, true, "firing back at a rider"},
    };
    // Each pair is refused by both queries, whether asked as an attack or as a counterattack.
    for (const auto& testCase : CASES)
    {
        const Unit* attacker = mGame->GetUnit(testCase.attacker);
        const Unit* defender = mGame->GetUnit(testCase.defender);
        EXPECT_FALSE(mGame->CanAttackUnit(attacker, defender, testCase.counterattack)) << testCase.what;
        EXPECT_FALSE(mGame->CanUnitAttack(attacker, defender)) << testCase.what;
    }
    // The same units fire at each other once on the board.
    EXPECT_TRUE(mGame->CanAttackUnit(mGame->GetUnit(ownInfantry), mGame->GetUnit(enemyTruck), false));
}

TEST_F(AttackChecksTest, TheCommandCheckLooksUpBothUnits)
{
    const Shot shot = {"", UNIT_TYPE_INFANTRY, TEAM_ALLIES, UNIT_TYPE_INFANTRY, 5, 3, false, true};
    Start(shot);
    ASSERT_TRUE(mGame);
    // Both flag values pass for a valid allied attack on its neighbour.
    EXPECT_TRUE(mGame->CanAttackUnit(GameCommand::Attack(mAttacker, mDefender), false));
    EXPECT_TRUE(mGame->CanAttackUnit(GameCommand::Attack(mAttacker, mDefender), true));
    EXPECT_FALSE(mGame->CanAttackUnit(GameCommand::Attack(mDefender, mAttacker), false))
        << "the command is never a counterattack";
    // Ids that name no unit in this match, including the extremes of int, are refused on either
    // side of the command rather than looked up.
    for (UnitId bad : {INVALID_UNIT_ID, 2, 999, INT_MAX, INT_MIN})
    {
        EXPECT_FALSE(mGame->CanAttackUnit(GameCommand::Attack(bad, mDefender), false)) << bad;
        EXPECT_FALSE(mGame->CanAttackUnit(GameCommand::Attack(mAttacker, bad), false)) << bad;
    }
    // A null attacker or defender is refused in the same way.
    EXPECT_FALSE(mGame->CanAttackUnit(nullptr, mGame->GetUnit(mDefender), false));
    EXPECT_FALSE(mGame->CanAttackUnit(mGame->GetUnit(mAttacker), nullptr, false));
}
