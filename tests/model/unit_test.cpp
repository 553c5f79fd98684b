/*
 * Checks Unit against game tables set per test through ScopedTables: starting values, damage,
 * movement range, ammunition, transport, gun choice, zone of control and how a copy behaves. The
 * fixture fills entries for infantry, tank, truck, transport ship and zeppelin and installs them;
 * a test that needs other entries sets them and installs again before building any unit. Units
 * that carry cargo keep only ids and reach the carried units through the UnitRoster they were
 * given, so moving a transport moves whatever the roster finds under those ids.
 */
#include "game/map.h"
#include "game/unit.h"

#include "support/scoped_tables.h"
#include "unit_roster.h"

#include <gtest/gtest.h>

namespace
{
    class UnitTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Infantry: gun 1 at 1 with unlimited ammunition.
            mTables.Set(GameTables::STAT1_GUN1_MIN_RANGE, UNIT_TYPE_INFANTRY, 1);
            // A minimum and maximum range of 1 lets the gun reach only a neighbouring tile.
            // Infantry gets no gun-1 ammunition entry here.
            mTables.Set(GameTables::STAT1_GUN1_MAX_RANGE, UNIT_TYPE_INFANTRY, 1);
            mTables.Set(GameTables::STAT1_MOVEMENT_RANGE, UNIT_TYPE_INFANTRY, 3);
            // Tank: gun 1 at 1 with 4 shots, gun 2 at 1.
            mTables.Set(GameTables::STAT1_GUN1_MIN_RANGE, UNIT_TYPE_TANK, 1);
            mTables.Set(GameTables::STAT1_GUN1_MAX_RANGE, UNIT_TYPE_TANK, 1);
            mTables.Set(GameTables::STAT1_GUN2_MIN_RANGE, UNIT_TYPE_TANK, 1);
            mTables.Set(GameTables::STAT1_GUN2_MAX_RANGE, UNIT_TYPE_TANK, 1);
            // A new tank starts with these 4 shots, and the limit makes its gun 1 one that
            // ChooseGun skips on a counterattack.
            mTables.Set(GameTables::STAT1_GUN1_AMMO, UNIT_TYPE_TANK, 4);
            mTables.Set(GameTables::STAT1_MOVEMENT_RANGE, UNIT_TYPE_TANK, 5);
            // Truck carries two foot soldiers; the transport ship three of
            // anything on the ground; the zeppelin two, paying in shots.
            mTables.Set(GameTables::STAT1_TRANSPORT_CAPACITY, UNIT_TYPE_TRUCK, 2);
            // Can-carry is indexed by carrier then cargo type, and a 1 allows that pairing;
            // capacity bounds how many may board.
            mTables.Set(GameTables::STAT2_CAN_CARRY, UNIT_TYPE_TRUCK, UNIT_TYPE_INFANTRY, 1);
            mTables.Set(GameTables::STAT1_TRANSPORT_CAPACITY, UNIT_TYPE_TRANSPORT_SHIP, 3);
            mTables.Set(GameTables::STAT2_CAN_CARRY, UNIT_TYPE_TRANSPORT_SHIP, UNIT_TYPE_TRUCK, 1);
            mTables.Set(GameTables::STAT2_CAN_CARRY, UNIT_TYPE_TRANSPORT_SHIP, UNIT_TYPE_INFANTRY, 1);
            mTables.Set(GameTables::STAT1_TRANSPORT_CAPACITY, UNIT_TYPE_ZEPPELIN, 2);
            mTables.Set(GameTables::STAT2_CAN_CARRY, UNIT_TYPE_ZEPPELIN, UNIT_TYPE_INFANTRY, 1);
            // The zeppelin's 3 shots are the base that boarding reduces, one per unit aboard.
            mTables.Set(GameTables::STAT1_GUN1_AMMO, UNIT_TYPE_ZEPPELIN, 3);
            // Installed once after all entries; a test that sets more must install again.
            mTables.Install();
        }

        // Members are destroyed in reverse order, so the roster and the units it owns go before
        // mTables.
        ScopedTables mTables;
        UnitRoster mRoster;
    };
}

TEST_F(UnitTest, NewUnitFacesTheEnemyWithFullHealthAndAmmunition)
{
    const Unit axisTank(&mRoster, 4, UNIT_TYPE_TANK, TEAM_AXIS, 2, 3);
    EXPECT_EQ(axisTank.GetUnitId(), 4);
    EXPECT_EQ(axisTank.GetUnitType(), UNIT_TYPE_TANK);
    EXPECT_EQ(axisTank.GetTeam(), TEAM_AXIS);
    EXPECT_EQ(axisTank.GetTileX(), 2);
    EXPECT_EQ(axisTank.GetTileY(), 3);
    // Facing depends on team: the axis tank faces left and the allied infantry below faces right.
    EXPECT_EQ(axisTank.GetFaceDir(), Unit::FACE_DIR_LEFT);
    EXPECT_EQ(axisTank.GetHealth(), 10);
    EXPECT_EQ(axisTank.GetSuppression(), 0);
    EXPECT_EQ(axisTank.GetExperience(), 0);
    EXPECT_EQ(axisTank.GetAmmoGun1(), 4);
    EXPECT_FALSE(axisTank.HasMovedThisTurn());
    EXPECT_FALSE(axisTank.HasAttackedThisTurn());
    EXPECT_FALSE(axisTank.IsDoneTurn());
    EXPECT_FALSE(axisTank.IsInTransport());
    EXPECT_EQ(axisTank.GetTransportUnitsCount(), 0);
    EXPECT_EQ(axisTank.GetDamageMultiplier(), 1);
    // Health starts at the maximum 10, ammunition at the table's 4 and movement range at the
    // table's 5.
    EXPECT_EQ(axisTank.GetMovementRange(), 5);

    const Unit alliedInfantry(&mRoster, 5, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 0, 0);
    EXPECT_EQ(alliedInfantry.GetFaceDir(), Unit::FACE_DIR_RIGHT);
    EXPECT_EQ(Unit::GetMaxHealth(), 10);
    EXPECT_EQ(Unit::GetMaxExperience(), 5);
}

TEST_F(UnitTest, DamageTakesHealthAndSuppressionDownToZero)
{
    struct Case
    {
        int health, suppression, amount, healthAfter, suppressionAfter;
    };
    // Fields are health, suppression, damage amount, then the health and suppression expected
    // after. Damage takes the amount from both and stops at zero: 6 and 2 hit for 4 become 2 and
    // 0, while 5 and 5 hit for 2 become 3 and 3.
    const Case cases[] = {
        {6, 2, 4, 2, 0}, {3, 0, 10, 0, 0}, {5, 5, 2, 3, 3}, {10, 4, 0, 10, 4},
    };
    for (const Case& c : cases)
    {
        Unit unit(&mRoster, 1, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1);
        unit.SetHealth(c.health);
        unit.SetSuppression(c.suppression);
        unit.Damage(c.amount);
        EXPECT_EQ(unit.GetHealth(), c.healthAfter);
        EXPECT_EQ(unit.GetSuppression(), c.suppressionAfter);
    }
}

TEST_F(UnitTest, MovementRangeOverrideReplacesTheTypeRange)
{
    Unit tank(&mRoster, 1, UNIT_TYPE_TANK, TEAM_ALLIES, 1, 1);
    tank.SetMovementRangeOverride(2);
    EXPECT_EQ(tank.GetMovementRange(), 2);
    // The override replaces the type's range even when larger, 10 against 5, and clearing returns
    // to 5.
    tank.SetMovementRangeOverride(10);
    EXPECT_EQ(tank.GetMovementRange(), 10);
    tank.ClearMovementRangeOverride();
    EXPECT_EQ(tank.GetMovementRange(), 5);
    // The static overload reads the type's range only and ignores any override.
    EXPECT_EQ(Unit::GetMovementRange(UNIT_TYPE_TANK), 5);
    // Zero is not a valid override; ClearMovementRangeOverride is the way back to the type's
    // range.
    EXPECT_DEATH(tank.SetMovementRangeOverride(0), "failed assertion `movementRangeOverride > 0'");
}

TEST_F(UnitTest, DamageMultiplierIsKeptUntilCleared)
{
    Unit tank(&mRoster, 1, UNIT_TYPE_TANK, TEAM_ALLIES, 1, 1);
    tank.SetDamageMultiplier(2);
    EXPECT_EQ(tank.GetDamageMultiplier(), 2);
    tank.ClearDamageMultiplier();
    EXPECT_EQ(tank.GetDamageMultiplier(), 1);
}

TEST_F(UnitTest, AmmunitionLimitsOfGunOne)
{
    Unit tank(&mRoster, 1, UNIT_TYPE_TANK, TEAM_ALLIES, 1, 1);
    // With a table ammunition of 4 the tank's gun is limited, and it is out of ammunition at 0
    // shots.
    EXPECT_FALSE(tank.HasUnlimitedAmmoGun1());
    EXPECT_FALSE(tank.IsOutOfAmmo());
    tank.SetAmmoGun1(0);
    EXPECT_TRUE(tank.IsOutOfAmmo());

    // Infantry's gun 1 never runs out, whatever its counter says.
    Unit infantry(&mRoster, 2, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1);
    EXPECT_TRUE(infantry.HasUnlimitedAmmoGun1());
    EXPECT_TRUE(Unit::HasUnlimitedAmmoGun1(UNIT_TYPE_INFANTRY));
    infantry.SetAmmoGun1(0);
    // For an unlimited gun IsOutOfAmmo stays false even at 0 shots.
    EXPECT_FALSE(infantry.IsOutOfAmmo());
}

TEST_F(UnitTest, ZeppelinGivesUpOneShotPerUnitAboard)
{
    Unit zeppelin(&mRoster, 1, UNIT_TYPE_ZEPPELIN, TEAM_ALLIES, 3, 3);
    Unit* first = mRoster.Add(2, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 3);
    Unit* second = mRoster.Add(3, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 3);
    EXPECT_EQ(zeppelin.GetMaxAmmoGun1(), 3);
    zeppelin.LoadUnitForTransport(first);
    // Boarding one unit lowers the maximum from 3 to 2 and brings the 3 shots down to it.
    EXPECT_EQ(zeppelin.GetMaxAmmoGun1(), 2);
    EXPECT_EQ(zeppelin.GetAmmoGun1(), 2);

    zeppelin.UnloadUnitFromTransport(0);
    zeppelin.SetAmmoGun1(3);
    zeppelin.LoadUnitForTransport(first);
    zeppelin.SetAmmoGun1(3);
    zeppelin.LoadUnitForTransport(second);
    // Ammunition is capped at the new maximum, not reduced by one: after refilling to 3, the
    // second boarding leaves 1 shot, which is 3 minus the 2 aboard.
    EXPECT_EQ(zeppelin.GetMaxAmmoGun1(), 1);
    EXPECT_EQ(zeppelin.GetAmmoGun1(), 1);

    // Other transports keep their shots.
    Unit truck(&mRoster, 4, UNIT_TYPE_TRUCK, TEAM_ALLIES, 3, 3);
    truck.SetAmmoGun1(7);
    truck.LoadUnitForTransport(first);
    // Only the zeppelin pays; the truck keeps the 7 shots it was given.
    EXPECT_EQ(truck.GetAmmoGun1(), 7);
}

TEST_F(UnitTest, TransportNeedsTheRightTypeAndRoom)
{
    Unit truck(&mRoster, 1, UNIT_TYPE_TRUCK, TEAM_ALLIES, 3, 3);
    // CanTransport needs both a can-carry entry for the cargo type and a free slot: after two
    // infantry board, the truck's capacity of 2 is used up.
    EXPECT_TRUE(truck.CanTransport(UNIT_TYPE_INFANTRY));
    EXPECT_FALSE(truck.CanTransport(UNIT_TYPE_TANK));
    truck.LoadUnitForTransport(mRoster.Add(7, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 3));
    EXPECT_TRUE(truck.CanTransport(UNIT_TYPE_INFANTRY));
    truck.LoadUnitForTransport(mRoster.Add(9, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 3));
    EXPECT_FALSE(truck.CanTransport(UNIT_TYPE_INFANTRY));

    const Unit tank(&mRoster, 2, UNIT_TYPE_TANK, TEAM_ALLIES, 3, 3);
    // The tank has no capacity entry, so it carries nothing.
    EXPECT_FALSE(tank.CanTransport(UNIT_TYPE_INFANTRY));
}

TEST_F(UnitTest, CargoSlotsKeepBoardingOrder)
{
    Unit truck(&mRoster, 1, UNIT_TYPE_TRUCK, TEAM_ALLIES, 3, 3);
    truck.LoadUnitForTransport(mRoster.Add(7, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 3));
    truck.LoadUnitForTransport(mRoster.Add(9, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 3));
    EXPECT_EQ(truck.GetTransportUnitsCount(), 2);
    EXPECT_EQ(truck.GetTransportUnit(0), 7);
    EXPECT_EQ(truck.GetTransportUnit(1), 9);
    // Reading a slot outside 0..count-1 gives INVALID_UNIT_ID, while unloading such a slot
    // asserts.
    EXPECT_EQ(truck.GetTransportUnit(5), INVALID_UNIT_ID);
    EXPECT_EQ(truck.GetTransportUnit(-1), INVALID_UNIT_ID);
    EXPECT_DEATH(truck.UnloadUnitFromTransport(2), "failed assertion `slot >= 0 && slot < GetTransportUnitsCount\\(\\)'");
    // Unloading returns the id that left and shifts later cargo down, so 9 moves to slot 0.
    EXPECT_EQ(truck.UnloadUnitFromTransport(0), 7);
    EXPECT_EQ(truck.GetTransportUnitsCount(), 1);
    EXPECT_EQ(truck.GetTransportUnit(0), 9);
}

TEST_F(UnitTest, MovingATransportMovesItsCargoAllTheWayDown)
{
    // All four units are in the roster, which the transports use to find their cargo by id.
    Unit* ship = mRoster.Add(1, UNIT_TYPE_TRANSPORT_SHIP, TEAM_ALLIES, 2, 2);
    Unit* truck = mRoster.Add(2, UNIT_TYPE_TRUCK, TEAM_ALLIES, 2, 2);
    Unit* infantry = mRoster.Add(3, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
    Unit* bystander = mRoster.Add(4, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
    truck->LoadUnitForTransport(infantry);
    ship->LoadUnitForTransport(truck);
    // Each coordinate setter passes the change down the cargo lists, ship to truck to infantry.
    ship->SetTileX(6);
    ship->SetTileY(5);
    for (const Unit* unit : {ship, truck, infantry})
    {
        EXPECT_EQ(unit->GetTileX(), 6) << unit->GetUnitId();
        EXPECT_EQ(unit->GetTileY(), 5) << unit->GetUnitId();
    }
    // The bystander shares the old tile but is not aboard, so it stays: movement follows cargo
    // ids, not position.
    EXPECT_EQ(bystander->GetTileX(), 2);
    EXPECT_EQ(bystander->GetTileY(), 2);
}

TEST_F(UnitTest, MovingACopyNeverMovesTheRealCargo)
{
    Unit* truck = mRoster.Add(1, UNIT_TYPE_TRUCK, TEAM_ALLIES, 2, 2);
    Unit* infantry = mRoster.Add(2, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
    truck->LoadUnitForTransport(infantry);

    // The copy keeps cargo id 2, but moving it, or a copy of it, leaves the real infantry and the
    // truck at their tiles.
    Unit copy(*truck);
    EXPECT_EQ(copy.GetTransportUnitsCount(), 1);
    EXPECT_EQ(copy.GetTransportUnit(0), 2);
    copy.SetTileX(7);
    copy.SetTileY(4);
    EXPECT_EQ(copy.GetTileX(), 7);
    EXPECT_EQ(copy.GetTileY(), 4);
    EXPECT_EQ(infantry->GetTileX(), 2);
    EXPECT_EQ(infantry->GetTileY(), 2);
    EXPECT_EQ(truck->GetTileX(), 2);

    Unit copyOfCopy(copy);
    copyOfCopy.SetTileX(1);
    EXPECT_EQ(infantry->GetTileX(), 2);

    // The original still carries its cargo along.
    truck->SetTileX(5);
    // Moving the truck itself still moves the infantry from 2 to 5.
    EXPECT_EQ(infantry->GetTileX(), 5);
}

TEST_F(UnitTest, CopyKeepsEveryField)
{
    Unit tank(&mRoster, 9, UNIT_TYPE_TANK, TEAM_AXIS, 4, 5);
    tank.SetHealth(7);
    tank.SetSuppression(2);
    tank.SetExperience(3);
    tank.SetAmmoGun1(1);
    tank.SetHasMovedThisTurn(true);
    tank.SetHasAttackedThisTurn(true);
    tank.SetIsDoneTurn(true);
    tank.SetIsInTransport(true);
    // With the override copied, GetMovementRange on the copy gives 8 rather than the tank's 5.
    tank.SetMovementRangeOverride(8);
    tank.SetDamageMultiplier(2);
    tank.SetFaceDir(Unit::FACE_DIR_RIGHT);
    const Unit copy(tank);
    EXPECT_EQ(copy.GetUnitId(), 9);
    EXPECT_EQ(copy.GetUnitType(), UNIT_TYPE_TANK);
    EXPECT_EQ(copy.GetTeam(), TEAM_AXIS);
    EXPECT_EQ(copy.GetTileX(), 4);
    EXPECT_EQ(copy.GetTileY(), 5);
    EXPECT_EQ(copy.GetFaceDir(), Unit::FACE_DIR_RIGHT);
    EXPECT_EQ(copy.GetHealth(), 7);
    EXPECT_EQ(copy.GetSuppression(), 2);
    EXPECT_EQ(copy.GetExperience(), 3);
    EXPECT_EQ(copy.GetAmmoGun1(), 1);
    EXPECT_TRUE(copy.HasMovedThisTurn());
    EXPECT_TRUE(copy.HasAttackedThisTurn());
    EXPECT_TRUE(copy.IsDoneTurn());
    EXPECT_TRUE(copy.IsInTransport());
    EXPECT_EQ(copy.GetMovementRange(), 8);
    EXPECT_EQ(copy.GetDamageMultiplier(), 2);
}

TEST_F(UnitTest, CargoThatLoopsBackDoesNotRecurseForever)
{
    // Only a damaged file can describe this; moving must still end.
    Unit* first = mRoster.Add(1, UNIT_TYPE_TRUCK, TEAM_ALLIES, 2, 2);
    Unit* second = mRoster.Add(2, UNIT_TYPE_TRUCK, TEAM_ALLIES, 2, 2);
    // First carries second, second carries first and first carries itself, so following cargo
    // naively would never end; both units must still reach x 4.
    first->LoadUnitForTransport(second);
    second->LoadUnitForTransport(first);
    first->LoadUnitForTransport(first);
    first->SetTileX(4);
    EXPECT_EQ(first->GetTileX(), 4);
    EXPECT_EQ(second->GetTileX(), 4);
}

TEST_F(UnitTest, CargoIdsWithoutUnitsAreSkipped)
{
    Unit* truck = mRoster.Add(1, UNIT_TYPE_TRUCK, TEAM_ALLIES, 2, 2);
    // Unit 42 is never added to the roster, so the lookup finds nothing under its id and the move
    // skips it.
    Unit ghost(&mRoster, 42, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
    truck->LoadUnitForTransport(&ghost);
    truck->SetTileY(3);
    EXPECT_EQ(truck->GetTileY(), 3);

    // With no lookup at all the carrier still moves itself.
    Unit alone(nullptr, 5, UNIT_TYPE_TRUCK, TEAM_ALLIES, 1, 1);
    alone.LoadUnitForTransport(&ghost);
    alone.SetTileX(2);
    EXPECT_EQ(alone.GetTileX(), 2);
}

TEST_F(UnitTest, TerrainAndVisionComeFromTheTables)
{
    // Three-key entries are indexed by unit type and terrain type. The fixture's tables were
    // installed already, so these are set and installed again before the tank is built.
    mTables.Set(GameTables::STAT3_MOVEMENT_COST, UNIT_TYPE_TANK, TERRAIN_TYPE_FOREST, 2);
    mTables.Set(GameTables::STAT3_DEFENSE, UNIT_TYPE_TANK, TERRAIN_TYPE_FOREST, 30);
    mTables.Set(GameTables::STAT3_VISION_MODIFIER, UNIT_TYPE_TANK, TERRAIN_TYPE_MOUNTAINS, 2);
    mTables.Set(GameTables::STAT1_VISION_RANGE, UNIT_TYPE_TANK, 3);
    mTables.Set(GameTables::STAT2_REPAIR, UNIT_TYPE_TANK, UNIT_TYPE_INFANTRY, 4);
    mTables.Install();
    const Unit tank(&mRoster, 1, UNIT_TYPE_TANK, TEAM_ALLIES, 1, 1);
    EXPECT_EQ(tank.GetMovementCost(TERRAIN_TYPE_FOREST), 2);
    // Entries never set read 0: lake cost, forest attack modifier and repair of another tank.
    EXPECT_EQ(tank.GetMovementCost(TERRAIN_TYPE_LAKE), 0);
    EXPECT_EQ(tank.GetTerrainDefenseModifier(TERRAIN_TYPE_FOREST), 30);
    EXPECT_EQ(tank.GetTerrainAttackModifier(TERRAIN_TYPE_FOREST), 0);
    EXPECT_EQ(tank.GetVisionRange(), 3);
    EXPECT_EQ(tank.GetVisionRangeModifier(TERRAIN_TYPE_MOUNTAINS), 2);
    EXPECT_EQ(tank.GetRepair(UNIT_TYPE_INFANTRY), 4);
    EXPECT_EQ(tank.GetRepair(UNIT_TYPE_TANK), 0);
}

TEST_F(UnitTest, TypeQuestionsOfOneUnitFollowItsType)
{
    const Unit zeppelin(&mRoster, 1, UNIT_TYPE_ZEPPELIN, TEAM_ALLIES, 1, 1);
    // Travel types are compared as plain numbers; the zeppelin's differs from infantry's.
    EXPECT_EQ(zeppelin.GetTravelType(), 2);
    EXPECT_TRUE(zeppelin.IsAir());
    EXPECT_FALSE(zeppelin.IsSea());
    EXPECT_TRUE(zeppelin.IsTransport());
    EXPECT_FALSE(zeppelin.IsFootSoldier());
    EXPECT_FALSE(zeppelin.CanCapture(TERRAIN_TYPE_CITY));

    const Unit infantry(&mRoster, 2, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1);
    EXPECT_EQ(infantry.GetTravelType(), 0);
    EXPECT_TRUE(infantry.IsFootSoldier());
    // Capturing depends on both unit and terrain: infantry may take a city but not a forest, and
    // the zeppelin not even a city.
    EXPECT_TRUE(infantry.CanCapture(TERRAIN_TYPE_CITY));
    EXPECT_FALSE(infantry.CanCapture(TERRAIN_TYPE_FOREST));

    EXPECT_TRUE(Unit::IsSea(UNIT_TYPE_TRANSPORT_SHIP));
    EXPECT_STREQ(Unit::GetUnitTypeText(UNIT_TYPE_TRANSPORT_SHIP), "Trans. Ship");
    EXPECT_STREQ(Unit::GetUnitFilePrefix(UNIT_TYPE_TORPEDO_BOAT), "torpedo-boat");
}

TEST_F(UnitTest, AttackRangesSpanTheGunsTheTypeHas)
{
    struct Case
    {
        int gun1Min, gun1Max, gun2Min, gun2Max, minRange, maxRange;
    };
    // Fields are gun-1 minimum and maximum, gun-2 minimum and maximum, then the expected overall
    // minimum and maximum. The overall range spans the guns present: 1..1 with 2..4 gives 1..4. A
    // gun whose range is 0..0 is left out, so 0..0 with 2..3 gives 2..3, not 0..3.
    const Case cases[] = {
        {1, 1, 2, 4, 1, 4},
        {2, 4, 1, 1, 1, 4},
        {0, 0, 2, 3, 2, 3}, // no gun 1
        {2, 5, 0, 0, 2, 5}, // no gun 2
        {1, 3, 1, 3, 1, 3},
    };
    for (const Case& c : cases)
    {
        mTables.Set(GameTables::STAT1_GUN1_MIN_RANGE, UNIT_TYPE_ARTILLERY, c.gun1Min);
        mTables.Set(GameTables::STAT1_GUN1_MAX_RANGE, UNIT_TYPE_ARTILLERY, c.gun1Max);
        mTables.Set(GameTables::STAT1_GUN2_MIN_RANGE, UNIT_TYPE_ARTILLERY, c.gun2Min);
        mTables.Set(GameTables::STAT1_GUN2_MAX_RANGE, UNIT_TYPE_ARTILLERY, c.gun2Max);
        // Installed in each case so the artillery built next sees that case's ranges.
        mTables.Install();
        const Unit artillery(&mRoster, 1, UNIT_TYPE_ARTILLERY, TEAM_ALLIES, 1, 1);
        EXPECT_EQ(artillery.GetMinAttackRange(), c.minRange) << c.gun1Min << ".." << c.gun1Max << " " << c.gun2Min << ".." << c.gun2Max;
        EXPECT_EQ(artillery.GetMaxAttackRange(), c.maxRange) << c.gun1Min << ".." << c.gun1Max << " " << c.gun2Min << ".." << c.gun2Max;
    }
}

TEST_F(UnitTest, ChooseGunPrefersTheStrongerGunAndGunTwoOnTies)
{
    struct Case
    {
        const char* what;
        int damage1, damage2, ammo, distance;
        bool counterattack;
        Unit::Gun expected;
    };
    // The tank's gun 1 has 4 shots; both its guns reach distance 1 only.
    const Case cases[] = {
        {"equal damage", 5, 5, 4, 1, false, Unit::GUN_2},
        {"gun 1 stronger", 6, 5, 4, 1, false, Unit::GUN_1},
        {"gun 2 stronger", 4, 5, 4, 1, false, Unit::GUN_2},
        {"only gun 1 hurts the target", 6, 0, 4, 1, false, Unit::GUN_1},
        {"limited gun 1 never fires back", 6, 5, 4, 1, true, Unit::GUN_2},
        {"limited gun 1 alone never fires back", 6, 0, 4, 1, true, Unit::GUN_NONE},
        {"gun 1 out of shots", 6, 5, 0, 1, false, Unit::GUN_2},
        {"gun 1 out of shots and no gun 2", 6, 0, 0, 1, false, Unit::GUN_NONE},
        {"beyond both guns", 6, 5, 4, 2, false, Unit::GUN_NONE},
        {"neither hurts the target", 0, 0, 4, 1, false, Unit::GUN_NONE},
    };
    // Both tank guns reach only distance 1, and gun 1 is limited by its 4 shots. Gun 2 wins ties;
    // a limited gun 1 is skipped on a counterattack and when out of shots; a gun doing 0 damage is
    // never chosen; distance 2 is beyond both guns.
    for (const Case& c : cases)
    {
        mTables.Set(GameTables::STAT2_GUN1_DAMAGE, UNIT_TYPE_TANK, UNIT_TYPE_INFANTRY, c.damage1);
        mTables.Set(GameTables::STAT2_GUN2_DAMAGE, UNIT_TYPE_TANK, UNIT_TYPE_INFANTRY, c.damage2);
        mTables.Install();
        Unit tank(&mRoster, 1, UNIT_TYPE_TANK, TEAM_ALLIES, 1, 1);
        // Set per case so the out-of-shots cases start the tank at 0.
        tank.SetAmmoGun1(c.ammo);
        EXPECT_EQ(Unit::ChooseGun(&tank, UNIT_TYPE_INFANTRY, c.distance, c.counterattack), c.expected) << c.what;
    }
}

TEST_F(UnitTest, UnlimitedGunOneFiresBackAndGunRangesBoundTheDistance)
{
    mTables.Set(GameTables::STAT2_GUN1_DAMAGE, UNIT_TYPE_INFANTRY, UNIT_TYPE_TANK, 3);
    mTables.Set(GameTables::STAT1_GUN1_MIN_RANGE, UNIT_TYPE_ARTILLERY, 2);
    mTables.Set(GameTables::STAT1_GUN1_MAX_RANGE, UNIT_TYPE_ARTILLERY, 4);
    mTables.Set(GameTables::STAT1_GUN1_AMMO, UNIT_TYPE_ARTILLERY, 3);
    mTables.Set(GameTables::STAT2_GUN1_DAMAGE, UNIT_TYPE_ARTILLERY, UNIT_TYPE_TANK, 7);
    mTables.Install();
    const Unit infantry(&mRoster, 1, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1);
    // Infantry's gun 1, which has no ammunition entry, fires back on a counterattack where the
    // tank's limited gun could not.
    EXPECT_EQ(Unit::ChooseGun(&infantry, UNIT_TYPE_TANK, 1, true), Unit::GUN_1);

    const Unit artillery(&mRoster, 2, UNIT_TYPE_ARTILLERY, TEAM_ALLIES, 1, 1);
    const int distances[] = {1, 2, 3, 4, 5};
    // Artillery gun 1 reaches 2..4, so distances 1 and 5 get no gun; its 3 shots do not stop it
    // firing outside a counterattack.
    const Unit::Gun expected[] = {Unit::GUN_NONE, Unit::GUN_1, Unit::GUN_1, Unit::GUN_1, Unit::GUN_NONE};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Unit::ChooseGun(&artillery, UNIT_TYPE_TANK, distances[i], false), expected[i]) << distances[i];
}

TEST_F(UnitTest, ZoneOfControlNeedsTheSameTravelTypeAndAGunAtOneTile)
{
    mTables.Set(GameTables::STAT2_GUN1_DAMAGE, UNIT_TYPE_INFANTRY, UNIT_TYPE_TANK, 3);
    mTables.Set(GameTables::STAT2_GUN1_DAMAGE, UNIT_TYPE_INFANTRY, UNIT_TYPE_FIGHTER, 3);
    mTables.Set(GameTables::STAT2_GUN1_DAMAGE, UNIT_TYPE_TANK, UNIT_TYPE_INFANTRY, 6);
    mTables.Install();
    const Unit infantry(&mRoster, 1, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1);
    // Infantry's gun 1 hurts the tank for 3 at distance 1 and shares its travel type, so it holds
    // a zone of control over it.
    EXPECT_TRUE(infantry.Zoc(UNIT_TYPE_TANK));
    EXPECT_FALSE(infantry.Zoc(UNIT_TYPE_FIGHTER)); // flies over
    EXPECT_FALSE(infantry.Zoc(UNIT_TYPE_TRUCK));   // cannot hurt it

    // A zone of control is an attack, not a counterattack: a limited gun
    // holds the zone while it has shots.
    Unit tank(&mRoster, 2, UNIT_TYPE_TANK, TEAM_AXIS, 1, 1);
    EXPECT_TRUE(tank.Zoc(UNIT_TYPE_INFANTRY));
    tank.SetAmmoGun1(0);
    // Out of shots, the tank's only damaging gun is gone, and the zone with it.
    EXPECT_FALSE(tank.Zoc(UNIT_TYPE_INFANTRY));
}

TEST_F(UnitTest, BattleNumbersComeFromTheTables)
{
    mTables.Set(GameTables::STAT2_GUN1_DAMAGE, UNIT_TYPE_TANK, UNIT_TYPE_INFANTRY, 6);
    mTables.Set(GameTables::STAT2_GUN2_DAMAGE, UNIT_TYPE_TANK, UNIT_TYPE_INFANTRY, 5);
    mTables.Set(GameTables::STAT2_GUN2_SUPPRESSION, UNIT_TYPE_TANK, UNIT_TYPE_INFANTRY, 40);
    mTables.Set(GameTables::STAT2_GUN1_INITIATIVE, UNIT_TYPE_TANK, UNIT_TYPE_INFANTRY, 70);
    mTables.Set(GameTables::STAT1_COST, UNIT_TYPE_TANK, 250);
    mTables.Install();
    // Damage is the table value times the last argument: 6 times 2 gives 12, and 5 times 1 gives
    // 5.
    EXPECT_EQ(Unit::GetDamage(UNIT_TYPE_TANK, UNIT_TYPE_INFANTRY, Unit::GUN_1, 2), 12);
    EXPECT_EQ(Unit::GetDamage(UNIT_TYPE_TANK, UNIT_TYPE_INFANTRY, Unit::GUN_2, 1), 5);
    EXPECT_EQ(Unit::GetSuppression(UNIT_TYPE_TANK, UNIT_TYPE_INFANTRY, Unit::GUN_2), 40);
    EXPECT_EQ(Unit::GetInitiative(UNIT_TYPE_TANK, UNIT_TYPE_INFANTRY, Unit::GUN_1), 70);
    // Suppression, initiative and cost are read from the tables unchanged.
    EXPECT_EQ(Unit::GetCost(UNIT_TYPE_TANK), 250);
}
