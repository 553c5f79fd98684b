// The tables that come with the game: they must load whole and keep the
// rules that the rest of the game counts on (ranges that match guns, carry
// flags only on transports, defences the battle formula can take, ...), and
// the roles that docs/tables.md promises.

#include "game/game_tables.h"
#include "game/unit_type_info.h"

#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>

namespace
{
    using namespace UnitTypeInfo;

    // Every unit type the tests sweep over. Each loop below treats this list as the whole set, so
    // a type left out here escapes every check.
    const UnitType ALL_UNIT_TYPES[] = {
        UNIT_TYPE_INFANTRY, UNIT_TYPE_TANK, UNIT_TYPE_ARTILLERY, UNIT_TYPE_SNIPER,
        UNIT_TYPE_TRUCK, UNIT_TYPE_FLAMETHROWER, UNIT_TYPE_ZEPPELIN, UNIT_TYPE_FIGHTER,
        UNIT_TYPE_ANTI_AIR, UNIT_TYPE_BATTLESHIP, UNIT_TYPE_CRUISER, UNIT_TYPE_TORPEDO_BOAT,
        UNIT_TYPE_TRANSPORT_SHIP, UNIT_TYPE_BOMBER, UNIT_TYPE_MACHINE_GUN,
    };

    // Terrains swept by the movement, defence, vision and landing checks. A terrain missing here
    // is never checked for any type.
    const TerrainType ALL_TERRAINS[] = {
        TERRAIN_TYPE_GRASS, TERRAIN_TYPE_FOREST, TERRAIN_TYPE_MOUNTAINS, TERRAIN_TYPE_RIVER,
        TERRAIN_TYPE_LAKE, TERRAIN_TYPE_ROAD, TERRAIN_TYPE_CITY, TERRAIN_TYPE_FACTORY,
        TERRAIN_TYPE_CAPITAL_CITY, TERRAIN_TYPE_AIRPORT, TERRAIN_TYPE_SEAPORT, TERRAIN_TYPE_BRIDGE,
    };

    // Resolved through TestPaths::Source both for the load in SetUpTestSuite and for the token
    // count, so both read the same file.
    const std::string SHIPPED = "data/tables.txt";

    class ShippedTables : public testing::Test
    {
    protected:
        // Loads the tables once per suite and captures stderr around the load so
        // LoadWholeAndSilently can require that nothing was printed. The capture is ended before
        // the ASSERT because a failing ASSERT returns early and would leave stderr captured.
        static void SetUpTestSuite()
        {
            testing::internal::CaptureStderr();
            const bool made = GameTables::CreateSingleton(TestPaths::Source(SHIPPED));
            msPrinted = testing::internal::GetCapturedStderr();
            ASSERT_TRUE(made);
        }

        // Pairs with CreateSingleton in SetUpTestSuite. ShippedMatchups inherits both static
        // hooks, so its suite loads and frees the tables on its own.
        static void TearDownTestSuite()
        {
            GameTables::DestroySingleton();
        }

        // Static because the load runs once per suite, before any test body reads it.
        static std::string msPrinted;
    };

    std::string ShippedTables::msPrinted;

    // A gun exists exactly when its minimum range is non-zero. RangesMatchTheGuns checks that a
    // zero minimum comes with a zero maximum and no targets, which is what lets this test stand
    // for the gun.
    bool HasGun(UnitType type, int gun)
    {
        return GetMinRange(type, gun) != 0;
    }

    // The best damage the type can do to the target at the distance with a
    // gun that may fire there (limited guns do not answer an attack).
    int BestDamage(UnitType shooter, UnitType target, int distance, bool answering)
    {
        // Stays 0 when no gun reaches the distance, so callers read 0 as "cannot hit there". For
        // example, a gun with range 2 to 3 is skipped at distance 1.
        int best = 0;
        for (int gun : {GUN_1, GUN_2})
        {
            // Only gun 1 can have limited ammunition; gun 2 is always treated as unlimited, so it
            // may answer.
            const bool limited = gun == GUN_1 && !HasUnlimitedAmmoGun1(shooter);
            if (HasGun(shooter, gun) && distance >= GetMinRange(shooter, gun) &&
                distance <= GetMaxRange(shooter, gun) && !(answering && limited))
            {
                best = std::max(best, GetDamage(shooter, target, gun, 1));
            }
        }
        return best;
    }

    // A movement cost of 0 marks terrain the type cannot enter at all.
    bool CanEnter(UnitType type, TerrainType terrain)
    {
        return GetMovementCost(type, terrain) > 0;
    }
}

// The load must report LOAD_COMPLETE and print nothing. Counting whitespace-separated words also
// requires exactly TOKEN_COUNT tokens, so a stray or missing value fails even if the loader
// accepted the file.
TEST_F(ShippedTables, LoadWholeAndSilently)
{
    EXPECT_EQ(GameTables::GetSingleton()->GetLoadResult(), GameTables::LOAD_COMPLETE);
    EXPECT_EQ(msPrinted, "");

    std::istringstream words(TestPaths::ReadWholeFile(TestPaths::Source(SHIPPED)));
    int count = 0;
    std::string word;
    while (words >> word)
    {
        ++count;
    }
    EXPECT_EQ(count, GameTables::TOKEN_COUNT);
}

// For every type and gun, damage and suppression are never negative and initiative stays within 0
// to 100. A gun also has a range exactly when it hits at least one target.
TEST_F(ShippedTables, RangesMatchTheGuns)
{
    for (UnitType type : ALL_UNIT_TYPES)
    {
        SCOPED_TRACE(GetUnitTypeText(type));
        for (int gun : {GUN_1, GUN_2})
        {
            SCOPED_TRACE(gun);
            const int low = GetMinRange(type, gun);
            const int high = GetMaxRange(type, gun);
            int targets = 0;
            for (UnitType target : ALL_UNIT_TYPES)
            {
                const int damage = GetDamage(type, target, gun, 1);
                const int suppression = GetSuppression(type, target, gun);
                const int initiative = GetInitiative(type, target, gun);
                EXPECT_GE(damage, 0);
                EXPECT_GE(suppression, 0);
                // Initiative is a percentage: Duel multiplies the attack points by it and divides
                // by 100.
                EXPECT_TRUE(initiative >= 0 && initiative <= 100) << initiative;
                if (damage > 0)
                {
                    ++targets;
                }
                else
                {
                    // A gun that cannot hit a target has nothing else to say about it.
                    EXPECT_EQ(suppression, 0) << GetUnitTypeText(target);
                    EXPECT_EQ(initiative, 0) << GetUnitTypeText(target);
                }
            }
            // A zero minimum means no gun, which HasGun, BestDamage and ChooseGun rely on. The
            // maximum must then be 0 too, so MaxAttackRange ignores the missing gun.
            if (low == 0)
            {
                EXPECT_EQ(high, 0);
                EXPECT_EQ(targets, 0) << "a gun without a range hits something";
            }
            else
            {
                EXPECT_GE(low, 1);
                EXPECT_GE(high, low);
                EXPECT_GT(targets, 0) << "a gun with a range hits nothing";
            }
        }
        // Ammunition belongs to gun 1: without it the type must never look
        // out of ammunition.
        EXPECT_GE(GetMaxAmmoGun1(type), 0);
        // GetMaxAmmoGun1 must never be negative, and a type with no gun 1 must carry none.
        if (!HasGun(type, GUN_1))
        {
            EXPECT_EQ(GetMaxAmmoGun1(type), 0);
        }
    }
}

// Every gun of these types must start at range 2 or more. As a result BestDamage at distance 1 is
// 0 for every target, and they can neither strike nor answer an adjacent unit.
TEST_F(ShippedTables, ArtilleryAndBattleshipsFireOnlyFromAfar)
{
    for (UnitType type : {UNIT_TYPE_ARTILLERY, UNIT_TYPE_BATTLESHIP})
    {
        for (int gun : {GUN_1, GUN_2})
        {
            if (HasGun(type, gun))
            {
                EXPECT_GE(GetMinRange(type, gun), 2) << GetUnitTypeText(type);
            }
        }
        for (UnitType target : ALL_UNIT_TYPES)
        {
            EXPECT_EQ(BestDamage(type, target, 1, true), 0) << GetUnitTypeText(type);
        }
    }
}

TEST_F(ShippedTables, TransportsCarryWhatTheirRulesAllow)
{
    for (UnitType carrier : ALL_UNIT_TYPES)
    {
        SCOPED_TRACE(GetUnitTypeText(carrier));
        const int capacity = GetTransportCapacity(carrier);
        // Capacity and IsTransport must agree in both directions.
        EXPECT_EQ(capacity > 0, IsTransport(carrier));
        int carried = 0;
        for (UnitType cargo : ALL_UNIT_TYPES)
        {
            // The raw STAT2_CAN_CARRY value is read so that anything other than 0 or 1 fails here
            // instead of passing through CanCarry.
            const int flag = GameTables::GetSingleton()->GetStat(GameTables::STAT2_CAN_CARRY, carrier, cargo);
            EXPECT_TRUE(flag == 0 || flag == 1) << flag;
            if (!CanCarry(carrier, cargo))
            {
                continue;
            }
            ++carried;
            EXPECT_TRUE(IsTransport(carrier));
            // Cargo is a ground unit, one level deep, that can be put down
            // somewhere after the trip.
            EXPECT_EQ(GetTravelType(cargo), TRAVEL_TYPE_GROUND) << GetUnitTypeText(cargo);
            EXPECT_FALSE(IsTransport(cargo)) << GetUnitTypeText(cargo);
            bool canLand = false;
            for (TerrainType terrain : ALL_TERRAINS)
            {
                const int cost = GetMovementCost(cargo, terrain);
                // Cargo must be able to land on at least one terrain it can enter within one move.
                // For example, a cost of 3 with a movement range of 2 does not count.
                canLand = canLand || (cost > 0 && cost <= GetMovementRange(cargo));
            }
            EXPECT_TRUE(canLand) << GetUnitTypeText(cargo);
        }
        // A transport must carry at least one type, and a non-transport must carry none.
        EXPECT_EQ(carried > 0, IsTransport(carrier));
    }
    for (UnitType foot : {UNIT_TYPE_INFANTRY, UNIT_TYPE_SNIPER, UNIT_TYPE_FLAMETHROWER})
    {
        EXPECT_TRUE(CanCarry(UNIT_TYPE_TRUCK, foot));
        EXPECT_TRUE(CanCarry(UNIT_TYPE_ZEPPELIN, foot));
        EXPECT_TRUE(CanCarry(UNIT_TYPE_TRANSPORT_SHIP, foot));
    }
    EXPECT_TRUE(CanCarry(UNIT_TYPE_TRANSPORT_SHIP, UNIT_TYPE_TANK));
    // Each unit aboard a zeppelin takes the place of one bomb, so it must
    // have at least as many bombs as seats.
    EXPECT_GE(GetMaxAmmoGun1(UNIT_TYPE_ZEPPELIN), GetTransportCapacity(UNIT_TYPE_ZEPPELIN));
}

// Repair stays within 0 to MAX_HEALTH. Any positive repair must come from a truck or transport
// ship and go to a non-foot unit with the same travel type as the repairer. The two unused table-2
// stats must be zero everywhere.
TEST_F(ShippedTables, OnlySupplyVehiclesRepairMachinesOfTheirOwnElement)
{
    for (UnitType actor : ALL_UNIT_TYPES)
    {
        for (UnitType target : ALL_UNIT_TYPES)
        {
            const int repair = GetRepair(actor, target);
            EXPECT_TRUE(repair >= 0 && repair <= MAX_HEALTH) << repair;
            if (repair > 0)
            {
                EXPECT_TRUE(actor == UNIT_TYPE_TRUCK || actor == UNIT_TYPE_TRANSPORT_SHIP)
                    << GetUnitTypeText(actor);
                EXPECT_FALSE(IsFootSoldier(target)) << GetUnitTypeText(target);
                EXPECT_EQ(GetTravelType(target), GetTravelType(actor)) << GetUnitTypeText(target);
            }
            EXPECT_EQ(GameTables::GetSingleton()->GetStat(GameTables::STAT2_UNUSED_7, actor, target), 0);
            EXPECT_EQ(GameTables::GetSingleton()->GetStat(GameTables::STAT2_UNUSED_9, actor, target), 0);
        }
    }
    // Guards against an all-zero repair table, which would pass the loop above.
    EXPECT_GT(GetRepair(UNIT_TYPE_TRUCK, UNIT_TYPE_TANK), 0);
    EXPECT_GT(GetRepair(UNIT_TYPE_TRANSPORT_SHIP, UNIT_TYPE_BATTLESHIP), 0);
}

// For every type, costs are non-negative and defence stays within 0 to 100. Air and sea types have
// fixed movement rules, and ground types must follow the ordering of cover, roads, rivers and
// mountains below.
TEST_F(ShippedTables, TerrainSuitsEachWayOfTravelling)
{
    for (UnitType type : ALL_UNIT_TYPES)
    {
        SCOPED_TRACE(GetUnitTypeText(type));
        bool movesSomewhere = false;
        for (TerrainType terrain : ALL_TERRAINS)
        {
            const int cost = GetMovementCost(type, terrain);
            const int defence = GetTerrainDefenseModifier(type, terrain);
            EXPECT_GE(cost, 0);
            EXPECT_TRUE(defence >= 0 && defence <= 100) << defence;
            // Terrain the type cannot enter must not carry a defence or vision modifier.
            if (cost == 0)
            {
                // Nobody stands there, so nothing else may be said about it.
                EXPECT_EQ(defence, 0) << terrain;
                EXPECT_EQ(GetVisionRangeModifier(type, terrain), 0) << terrain;
            }
            // Counts only terrain the type can enter within one move, so a type whose every cost
            // exceeds its movement range fails.
            movesSomewhere = movesSomewhere || (cost > 0 && cost <= GetMovementRange(type));

            // Air types pay exactly 1 everywhere. Sea types may enter only lake and seaport, and
            // must be able to enter both.
            if (IsAir(type))
            {
                EXPECT_EQ(cost, 1) << terrain;
            }
            else if (IsSea(type))
            {
                EXPECT_EQ(cost > 0, terrain == TERRAIN_TYPE_LAKE || terrain == TERRAIN_TYPE_SEAPORT)
                    << terrain;
            }
        }
        EXPECT_TRUE(movesSomewhere);
        EXPECT_GE(GetVisionRange(type), 1);

        // The rules below hold only for ground types.
        if (GetTravelType(type) != TRAVEL_TYPE_GROUND)
        {
            continue;
        }
        EXPECT_FALSE(CanEnter(type, TERRAIN_TYPE_LAKE));
        EXPECT_TRUE(CanEnter(type, TERRAIN_TYPE_BRIDGE));
        EXPECT_TRUE(CanEnter(type, TERRAIN_TYPE_FACTORY));
        // On foot a river is waded; wheels and tracks need a bridge.
        EXPECT_EQ(CanEnter(type, TERRAIN_TYPE_RIVER), IsFootSoldier(type));
        EXPECT_EQ(CanEnter(type, TERRAIN_TYPE_MOUNTAINS), IsFootSoldier(type));
        // Roads never cost more than grass and forest always costs more. For non-foot ground
        // types, roads must also be strictly cheaper than grass.
        const int grass = GetMovementCost(type, TERRAIN_TYPE_GRASS);
        EXPECT_LE(GetMovementCost(type, TERRAIN_TYPE_ROAD), grass);
        EXPECT_GT(GetMovementCost(type, TERRAIN_TYPE_FOREST), grass);
        // Cover protects the ones standing in it.
        EXPECT_GT(GetTerrainDefenseModifier(type, TERRAIN_TYPE_FOREST),
                  GetTerrainDefenseModifier(type, TERRAIN_TYPE_GRASS));
        EXPECT_LT(GetVisionRangeModifier(type, TERRAIN_TYPE_FOREST), 0);
        if (IsFootSoldier(type))
        {
            EXPECT_GT(GetMovementCost(type, TERRAIN_TYPE_MOUNTAINS), grass);
            EXPECT_GT(GetVisionRangeModifier(type, TERRAIN_TYPE_MOUNTAINS), 0);
            EXPECT_GT(GetTerrainDefenseModifier(type, TERRAIN_TYPE_MOUNTAINS),
                      GetTerrainDefenseModifier(type, TERRAIN_TYPE_GRASS));
        }
        else
        {
            EXPECT_LT(GetMovementCost(type, TERRAIN_TYPE_ROAD), grass) << "roads are fast";
        }
    }
}

// Prices are multiples of 100 between one and twenty infantry. With infantry at 1000 that is 1000
// to 20000, and battleships and bombers must cost at least 10000.
TEST_F(ShippedTables, PricesSpreadFromInfantryUp)
{
    const int infantry = GetCost(UNIT_TYPE_INFANTRY);
    EXPECT_EQ(infantry, 1000) << "one city pays for one infantry each turn";
    for (UnitType type : ALL_UNIT_TYPES)
    {
        const int price = GetCost(type);
        EXPECT_GE(price, infantry) << GetUnitTypeText(type);
        EXPECT_LE(price, 20 * infantry) << GetUnitTypeText(type);
        EXPECT_EQ(price % 100, 0) << GetUnitTypeText(type);
    }
    EXPECT_GE(GetCost(UNIT_TYPE_BATTLESHIP), 10 * infantry);
    EXPECT_GE(GetCost(UNIT_TYPE_BOMBER), 10 * infantry);
    EXPECT_GT(GetCost(UNIT_TYPE_TANK), GetCost(UNIT_TYPE_ANTI_AIR));
}

namespace
{
// The battle arithmetic at full health, without experience, each unit on
// its usual ground (grass, or lake for ships), rounded as the battle
// predicts: what the defender and the attacker lose when the attacker
// strikes first. Enough to see who beats whom.
struct DuelResult
{
    // False when ChooseGun finds no gun that reaches and does at least 1 damage; both losses are
    // then 0.
    bool fought;
    // Losses in points out of 10, from Points and capped at 10.
    int defenderLoses;
    int attackerLoses;
};

// Returns 0 when no gun qualifies. Unlike BestDamage, it skips a gun that reaches but does 0
// damage. Because of the ">=" test and gun 2 being checked last, a tie between guns goes to gun 2.
int ChooseGun(UnitType shooter, UnitType target, int distance, bool answering)
{
    int chosen = 0;
    int chosenDamage = 0;
    for (int gun : {GUN_1, GUN_2})
    {
        const bool limited = gun == GUN_1 && !HasUnlimitedAmmoGun1(shooter);
        const int damage = GetDamage(shooter, target, gun, 1);
        if (HasGun(shooter, gun) && distance >= GetMinRange(shooter, gun) &&
            distance <= GetMaxRange(shooter, gun) && damage >= 1 && !(answering && limited) &&
            damage >= chosenDamage)
        {
            chosen = gun;
            chosenDamage = damage;
        }
    }
    return chosen;
}

// Rounds a percentage to tenths, halves up. For example, 45 gives 4 + (5 * 10 >= 50) = 5, while 44
// gives 4.
int Points(int percent)
{
    return percent / 10 + ((percent % 10) * 10 >= 50 ? 1 : 0);
}

// The usual ground of DuelResult: lake for sea types, grass for all others.
int HomeDefence(UnitType type)
{
    return GetTerrainDefenseModifier(type, IsSea(type) ? TERRAIN_TYPE_LAKE : TERRAIN_TYPE_GRASS);
}

// Worked example: damage 80 against defence 20 gives attack 64, so 6 points. Initiative 50 gives
// left 10 - 6 * 50 / 100 = 7. Suppression 25 gives 3 points, so effective is 70 - 30 = 40. A
// counter damage of 50 gives 20, and attacker defence 10 cuts it to 18, which is 2 points.
DuelResult Duel(UnitType attacker, UnitType defender, int distance)
{
    const int gun = ChooseGun(attacker, defender, distance, false);
    if (gun == 0)
    {
        return DuelResult{false, 0, 0};
    }
    const int attack = GetDamage(attacker, defender, gun, 1) * (100 - HomeDefence(defender)) / 100;
    const int attackPoints = std::min(10, Points(attack));
    // Initiative sets how much of the attack lands before the answer. At 100 the whole hit weakens
    // the defender's answer; at 0 the defender answers from all 10 points.
    const int left = std::max(0, 10 - attackPoints * GetInitiative(attacker, defender, gun) / 100);
    const int suppressionPoints = Points(GetSuppression(attacker, defender, gun));
    int counterPoints = 0;
    // Only an adjacent defender answers. It does so with answering set, so a limited gun 1 never
    // fires back.
    const int answer = distance == 1 ? ChooseGun(defender, attacker, 1, true) : 0;
    if (answer != 0)
    {
        // Suppression takes further points off the answering strength, clamped at 0, so heavy
        // suppression silences the answer completely.
        const int effective = std::max(0, left * 10 - suppressionPoints * 10);
        int counter = GetDamage(defender, attacker, answer, 1) * effective / 100;
        counter = (100 - HomeDefence(attacker)) * counter / 100;
        counterPoints = std::min(10, Points(counter));
    }
    return DuelResult{true, attackPoints, counterPoints};
}

// Missing guns have a maximum range of 0, so the result is 0 for a type with no guns.
int MaxAttackRange(UnitType type)
{
    return std::max(GetMaxRange(type, GUN_1), GetMaxRange(type, GUN_2));
}
}

// The matchups the tables are built around: striking first from the given
// distance, the first type takes most of the second's health for next to
// nothing. Where the second cannot turn the tables by striking first, that
// is checked too: up close it loses more than it takes, and from afar it
// cannot reach at all.
struct Matchup
{
    UnitType strong;
    UnitType weak;
    int distance;
    // When true, the reverse fight is also checked, as StrongBeatsWeak describes.
    bool weakCannotTurnTables;
};

// Lets googletest describe each parameter in failure messages instead of dumping raw bytes.
void PrintTo(const Matchup& m, std::ostream* out)
{
    *out << GetUnitTypeText(m.strong) << " against " << GetUnitTypeText(m.weak) << " at " << m.distance;
}

// Derives from ShippedTables to reuse its once-per-suite load of the shipped tables.
class ShippedMatchups : public ShippedTables, public testing::WithParamInterface<Matchup>
{
};

TEST_P(ShippedMatchups, StrongBeatsWeak)
{
    const Matchup& m = GetParam();
    const DuelResult strike = Duel(m.strong, m.weak, m.distance);
    ASSERT_TRUE(strike.fought);
    // The strong side must take at least 5 of the weak side's 10 points and lose at most 1.
    EXPECT_GE(strike.defenderLoses, 5);
    EXPECT_LE(strike.attackerLoses, 1);
    if (!m.weakCannotTurnTables)
    {
        return;
    }
    // From range, the weak side's longest gun must fall short of the matchup distance.
    if (m.distance > 1)
    {
        EXPECT_LT(MaxAttackRange(m.weak), m.distance);
        return;
    }
    const DuelResult back = Duel(m.weak, m.strong, 1);
    if (back.fought)
    {
        // With the weak side striking first, the strong side must lose at most 2 points, or less
        // than the weak side loses.
        EXPECT_TRUE(back.defenderLoses <= 2 || back.defenderLoses < back.attackerLoses)
            << back.defenderLoses << " against " << back.attackerLoses;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roles, ShippedMatchups,
    testing::Values(Matchup{UNIT_TYPE_TANK, UNIT_TYPE_INFANTRY, 1, true},
                    Matchup{UNIT_TYPE_TANK, UNIT_TYPE_ARTILLERY, 1, true},
                    Matchup{UNIT_TYPE_TANK, UNIT_TYPE_ANTI_AIR, 1, true},
                    Matchup{UNIT_TYPE_TANK, UNIT_TYPE_MACHINE_GUN, 1, true},
                    Matchup{UNIT_TYPE_ARTILLERY, UNIT_TYPE_INFANTRY, 2, true},
                    Matchup{UNIT_TYPE_ANTI_AIR, UNIT_TYPE_ZEPPELIN, 1, true},
                    Matchup{UNIT_TYPE_ANTI_AIR, UNIT_TYPE_FIGHTER, 1, true},
                    Matchup{UNIT_TYPE_ANTI_AIR, UNIT_TYPE_BOMBER, 1, true},
                    Matchup{UNIT_TYPE_FIGHTER, UNIT_TYPE_BOMBER, 1, true},
                    Matchup{UNIT_TYPE_FIGHTER, UNIT_TYPE_ZEPPELIN, 1, true},
                    Matchup{UNIT_TYPE_BOMBER, UNIT_TYPE_TANK, 1, true},
                    Matchup{UNIT_TYPE_BOMBER, UNIT_TYPE_TRANSPORT_SHIP, 1, true},
                    Matchup{UNIT_TYPE_TORPEDO_BOAT, UNIT_TYPE_BATTLESHIP, 1, true},
                    Matchup{UNIT_TYPE_CRUISER, UNIT_TYPE_TORPEDO_BOAT, 1, true},
                    Matchup{UNIT_TYPE_BATTLESHIP, UNIT_TYPE_CRUISER, 2, true},
                    Matchup{UNIT_TYPE_SNIPER, UNIT_TYPE_MACHINE_GUN, 3, true},
                    Matchup{UNIT_TYPE_MACHINE_GUN, UNIT_TYPE_INFANTRY, 2, true},
                    // Only by striking first: infantry that strikes first wins.
                    Matchup{UNIT_TYPE_FLAMETHROWER, UNIT_TYPE_INFANTRY, 1, false}),
    [](const testing::TestParamInfo<Matchup>& info) {
        // Test names are built from the file prefixes. '-' is replaced because googletest names
        // allow only letters, digits and underscores.
        std::string name = std::string(GetUnitFilePrefix(info.param.strong)) + "_beats_" +
                           GetUnitFilePrefix(info.param.weak);
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// Infantry against infantry: the defender loses more, but the answer still costs the attacker
// something.
TEST_F(ShippedTables, InfantryTradesEvenlyButAttackingPays)
{
    const DuelResult duel = Duel(UNIT_TYPE_INFANTRY, UNIT_TYPE_INFANTRY, 1);
    EXPECT_GT(duel.defenderLoses, duel.attackerLoses);
    EXPECT_GT(duel.attackerLoses, 0);
}

TEST_F(ShippedTables, WhoCanHitTheAir)
{
    for (UnitType shooter : ALL_UNIT_TYPES)
    {
        // Only fighters, anti-air and cruisers may hurt a fighter or a bomber from an adjacent
        // tile.
        const bool hitsPlanes = BestDamage(shooter, UNIT_TYPE_FIGHTER, 1, false) > 0 ||
                                BestDamage(shooter, UNIT_TYPE_BOMBER, 1, false) > 0;
        const bool meantTo = shooter == UNIT_TYPE_FIGHTER || shooter == UNIT_TYPE_ANTI_AIR ||
                             shooter == UNIT_TYPE_CRUISER;
        EXPECT_EQ(hitsPlanes, meantTo) << GetUnitTypeText(shooter);
    }
    // Bombers and zeppelins hit ground and sea, never air.
    for (UnitType bomb : {UNIT_TYPE_BOMBER, UNIT_TYPE_ZEPPELIN})
    {
        for (UnitType target : ALL_UNIT_TYPES)
        {
            // Any non-air target must take damage and any air target none.
            EXPECT_EQ(BestDamage(bomb, target, 1, false) > 0, !IsAir(target))
                << GetUnitTypeText(bomb) << " on " << GetUnitTypeText(target);
        }
    }
}

TEST_F(ShippedTables, FlamethrowerAndBombsStrikeFirstButNeverAnswer)
{
    // Their only guns have limited ammunition, which never fires back.
    for (UnitType type : {UNIT_TYPE_FLAMETHROWER, UNIT_TYPE_ZEPPELIN, UNIT_TYPE_BOMBER})
    {
        EXPECT_FALSE(HasUnlimitedAmmoGun1(type)) << GetUnitTypeText(type);
        EXPECT_FALSE(HasGun(type, GUN_2)) << GetUnitTypeText(type);
    }
    // In Duel this lets at least 80 percent of the flamethrower's points land before the infantry
    // answers.
    EXPECT_GE(GetInitiative(UNIT_TYPE_FLAMETHROWER, UNIT_TYPE_INFANTRY, GUN_1), 80);
}
