/*
 * Checks the unit-type lookups against tables built by TablesText. The fixture writes a scratch
 * file in which every value encodes its own table, stat and indexes, then loads it as the
 * GameTables singleton. Each test compares a lookup with the code for the position it should read,
 * so a swapped stat or index shows as a wrong number. Tests outside the fixture either load their
 * own hand-written tables or check names, icon paths and rules with no tables loaded. Every test
 * that creates the singleton destroys it again before it ends.
 */
#include "game/unit_type_info.h"

#include "game/game_tables.h"
#include "tables/tables_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace
{
    using namespace UnitTypeInfo;

    // Every unit type the tests walk through. The loops pass these enum values straight into Code
    // as table indexes, so the order here only sets the order of failures.
    const UnitType INFO_UNIT_TYPES[] = {
        UNIT_TYPE_INFANTRY, UNIT_TYPE_TANK, UNIT_TYPE_ARTILLERY, UNIT_TYPE_SNIPER,
        UNIT_TYPE_TRUCK, UNIT_TYPE_FLAMETHROWER, UNIT_TYPE_ZEPPELIN, UNIT_TYPE_FIGHTER,
        UNIT_TYPE_ANTI_AIR, UNIT_TYPE_BATTLESHIP, UNIT_TYPE_CRUISER, UNIT_TYPE_TORPEDO_BOAT,
        UNIT_TYPE_TRANSPORT_SHIP, UNIT_TYPE_BOMBER, UNIT_TYPE_MACHINE_GUN,
    };

    // Terrains walked by the table-three and rule tests. TerrainNames indexes its name arrays by
    // each entry's enum value, so those arrays must list terrains in enum order, which is the
    // order written here.
    const TerrainType INFO_TERRAINS[] = {
        TERRAIN_TYPE_GRASS, TERRAIN_TYPE_FOREST, TERRAIN_TYPE_MOUNTAINS, TERRAIN_TYPE_RIVER,
        TERRAIN_TYPE_LAKE, TERRAIN_TYPE_ROAD, TERRAIN_TYPE_CITY, TERRAIN_TYPE_FACTORY,
        TERRAIN_TYPE_CAPITAL_CITY, TERRAIN_TYPE_AIRPORT, TERRAIN_TYPE_SEAPORT, TERRAIN_TYPE_BRIDGE,
    };

    // Short name for the fitted code. It is the same function the fixture passes to Make, so an
    // expected value is exactly what was written at that position.
    int Code(int table, int stat, int first, int second)
    {
        return TablesText::FittedPositionCode(table, stat, first, second);
    }

    // Tables whose every value names its own position as far as its
    // column's range allows, so each function shows which stat it reads.
    class UnitTypeInfoTables : public testing::Test
    {
    protected:
        // The file name carries the running test's name, so each test gets its own scratch file.
        // ASSERT ends the test at once if the game rejects the tables, since every lookup below
        // needs the singleton.
        void SetUp() override
        {
            const std::string path = TablesText::WriteScratch(
                "unit_type_info_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()),
                TablesText::Make(TablesText::FittedPositionCode));
            ASSERT_TRUE(GameTables::CreateSingleton(path));
        }

        // Releases the singleton after each test, so the next SetUp, or a plain TEST that loads
        // its own tables, starts without one.
        void TearDown() override
        {
            GameTables::DestroySingleton();
        }
    };
}

// Table one is indexed by unit type alone, so the second index is 0. Stats 0 to 3 are the minimum
// and maximum range of gun 1 and then of gun 2.
TEST_F(UnitTypeInfoTables, PerTypeValuesComeFromTableOne)
{
    for (UnitType type : INFO_UNIT_TYPES)
    {
        // Puts the unit type's text on any failure raised inside the loop.
        SCOPED_TRACE(GetUnitTypeText(type));
        EXPECT_EQ(GetMinRange(type, GUN_1), Code(1, 0, type, 0));
        EXPECT_EQ(GetMaxRange(type, GUN_1), Code(1, 1, type, 0));
        EXPECT_EQ(GetMinRange(type, GUN_2), Code(1, 2, type, 0));
        EXPECT_EQ(GetMaxRange(type, GUN_2), Code(1, 3, type, 0));
        EXPECT_EQ(GetMaxAmmoGun1(type), Code(1, 4, type, 0));
        EXPECT_EQ(GetMovementRange(type), Code(1, 5, type, 0));
        EXPECT_EQ(GetTransportCapacity(type), Code(1, 6, type, 0));
        EXPECT_EQ(GetVisionRange(type), Code(1, 7, type, 0));
        EXPECT_EQ(GetCost(type), Code(1, 8, type, 0));
    }
}

TEST_F(UnitTypeInfoTables, PairValuesComeFromTableTwo)
{
    for (UnitType actor : INFO_UNIT_TYPES)
    {
        for (UnitType target : INFO_UNIT_TYPES)
        {
            // With a multiplier of 1 the damage is the stored value itself. Stats 0 and 1 are the
            // damage of the two guns.
            EXPECT_EQ(GetDamage(actor, target, GUN_1, 1), Code(2, 0, actor, target));
            EXPECT_EQ(GetDamage(actor, target, GUN_2, 1), Code(2, 1, actor, target));
            EXPECT_EQ(GetSuppression(actor, target, GUN_1), Code(2, 2, actor, target));
            EXPECT_EQ(GetSuppression(actor, target, GUN_2), Code(2, 3, actor, target));
            EXPECT_EQ(GetInitiative(actor, target, GUN_1), Code(2, 4, actor, target));
            EXPECT_EQ(GetInitiative(actor, target, GUN_2), Code(2, 5, actor, target));
            EXPECT_EQ(GetRepair(actor, target), Code(2, 6, actor, target));
            // Stat 7 is read by none of the lookups here. CanCarry turns stat 8 into a bool, so
            // only whether its code is zero is compared.
            EXPECT_EQ(CanCarry(actor, target), Code(2, 8, actor, target) != 0);
        }
    }
}

TEST_F(UnitTypeInfoTables, TerrainValuesComeFromTableThree)
{
    for (UnitType type : INFO_UNIT_TYPES)
    {
        for (TerrainType terrain : INFO_TERRAINS)
        {
            // Table three is indexed by unit type, then terrain. Its stats 0, 1 and 2 are movement
            // cost, defence modifier and vision modifier.
            EXPECT_EQ(GetMovementCost(type, terrain), Code(3, 0, type, terrain));
            EXPECT_EQ(GetTerrainDefenseModifier(type, terrain), Code(3, 1, type, terrain));
            EXPECT_EQ(GetVisionRangeModifier(type, terrain), Code(3, 2, type, terrain));
        }
    }
}

TEST_F(UnitTypeInfoTables, DamageIsMultiplied)
{
    // The literal indexes 1 and 3 must equal the enum values of the tank and the sniper, the pair
    // being looked up. A multiplier of 2 doubles the stored gun-2 damage, and a multiplier of 0
    // gives 0.
    EXPECT_EQ(GetDamage(UNIT_TYPE_TANK, UNIT_TYPE_SNIPER, GUN_2, 2), 2 * Code(2, 1, 1, 3));
    EXPECT_EQ(GetDamage(UNIT_TYPE_TANK, UNIT_TYPE_SNIPER, GUN_1, 0), 0);
}

TEST_F(UnitTypeInfoTables, GunZeroIsAProgrammingError)
{
    // Only 1 and 2 name a gun. Both gun 0 and gun 3 stop the process on an assertion, which
    // EXPECT_DEATH watches for in a child process.
    EXPECT_DEATH(GetDamage(UNIT_TYPE_TANK, UNIT_TYPE_TANK, 0, 1), "failed assertion");
    EXPECT_DEATH(GetSuppression(UNIT_TYPE_TANK, UNIT_TYPE_TANK, 0), "failed assertion");
    EXPECT_DEATH(GetInitiative(UNIT_TYPE_TANK, UNIT_TYPE_TANK, 3), "failed assertion");
}

// Uses hand-written tables instead of position codes, so cost, ammunition and the carry flag can
// be checked against plain numbers. Every other value is 0.
TEST(UnitTypeInfoValues, PriceAmmunitionAndCarryFlagAsWritten)
{
    // Infantry pays 250; the tank's gun 1 has 0 shots and the artillery's -1
    // (both unlimited), the zeppelin's 2; only the truck carries infantry.
    const std::string path = TablesText::WriteScratch(
        "unit_type_info_values", TablesText::Make([](int table, int stat, int first, int second) {
            if (table == 1 && stat == GameTables::STAT1_COST && first == UNIT_TYPE_INFANTRY)
            {
                return 250;
            }
            if (table == 1 && stat == GameTables::STAT1_GUN1_AMMO)
            {
                // Gives -1 for the artillery, 2 for the zeppelin and 0 for every other type, the
                // tank included.
                return first == UNIT_TYPE_ARTILLERY ? -1 : first == UNIT_TYPE_ZEPPELIN ? 2 : 0;
            }
            if (table == 2 && stat == GameTables::STAT2_CAN_CARRY)
            {
                // Only the truck-carries-infantry pair is 1. The lookup is therefore directional:
                // infantry cannot carry a truck, and the truck cannot carry a tank.
                return first == UNIT_TYPE_TRUCK && second == UNIT_TYPE_INFANTRY ? 1 : 0;
            }
            return 0;
        }));
    ASSERT_TRUE(GameTables::CreateSingleton(path));

    EXPECT_EQ(GetCost(UNIT_TYPE_INFANTRY), 250);
    EXPECT_TRUE(HasUnlimitedAmmoGun1(UNIT_TYPE_TANK));
    EXPECT_TRUE(HasUnlimitedAmmoGun1(UNIT_TYPE_ARTILLERY));
    EXPECT_FALSE(HasUnlimitedAmmoGun1(UNIT_TYPE_ZEPPELIN));
    EXPECT_EQ(GetMaxAmmoGun1(UNIT_TYPE_ZEPPELIN), 2);
    EXPECT_TRUE(CanCarry(UNIT_TYPE_TRUCK, UNIT_TYPE_INFANTRY));
    EXPECT_FALSE(CanCarry(UNIT_TYPE_INFANTRY, UNIT_TYPE_TRUCK));
    EXPECT_FALSE(CanCarry(UNIT_TYPE_TRUCK, UNIT_TYPE_TANK));

    // With no fixture here, the singleton is released by hand. A failed EXPECT above still reaches
    // this line, while a failed creation returns before it.
    GameTables::DestroySingleton();
}

// One row of the expected facts for a unit type. travelType is the raw number compared with
// GetTravelType, and IsAir and IsSea are checked against it.
struct TypeFacts
{
    UnitType type;
    const char* text;
    const char* prefix;
    int travelType;
    bool footSoldier;
    bool transport;
};

// Lets gtest print a parameter as its unit text instead of raw bytes in failure messages.
void PrintTo(const TypeFacts& f, std::ostream* out)
{
    *out << f.text;
}

class UnitTypeFacts : public testing::TestWithParam<TypeFacts>
{
};

// Each row must agree with the text, file prefix, travel type and flags the game keeps for that
// type. Icon paths are built from the prefix: for the tank, the editor icon is
// data/gui/editor/tank_icon.png.
TEST_P(UnitTypeFacts, MatchTheGamesOwnTable)
{
    const TypeFacts& f = GetParam();
    EXPECT_STREQ(GetUnitTypeText(f.type), f.text);
    EXPECT_STREQ(GetUnitFilePrefix(f.type), f.prefix);
    EXPECT_EQ(GetTravelType(f.type), f.travelType);
    EXPECT_EQ(IsAir(f.type), f.travelType == TRAVEL_TYPE_AIR);
    EXPECT_EQ(IsSea(f.type), f.travelType == TRAVEL_TYPE_SEA);
    EXPECT_EQ(IsFootSoldier(f.type), f.footSoldier);
    EXPECT_EQ(IsTransport(f.type), f.transport);

    const std::string prefix = f.prefix;
    EXPECT_EQ(GetUnitIconFilename(f.type), "data/gui/editor/" + prefix + "_icon.png");
    // The half-size icon path puts the team, allies or axis, between the prefix folder and
    // default.png.
    EXPECT_EQ(GetHalfSizeUnitIconFilename(f.type, TEAM_ALLIES),
              "data/gui/halfsize_unit_icons/" + prefix + "/allies/default.png");
    EXPECT_EQ(GetHalfSizeUnitIconFilename(f.type, TEAM_AXIS),
              "data/gui/halfsize_unit_icons/" + prefix + "/axis/default.png");
}

INSTANTIATE_TEST_SUITE_P(
    AllTypes, UnitTypeFacts,
    testing::Values(
        TypeFacts{UNIT_TYPE_INFANTRY, "Infantry", "infantry", 0, true, false},
        TypeFacts{UNIT_TYPE_TANK, "Tank", "tank", 0, false, false},
        TypeFacts{UNIT_TYPE_ARTILLERY, "Artillery", "artillery", 0, false, false},
        TypeFacts{UNIT_TYPE_SNIPER, "Sniper", "sniper", 0, true, false},
        TypeFacts{UNIT_TYPE_TRUCK, "Truck", "truck", 0, false, true},
        TypeFacts{UNIT_TYPE_FLAMETHROWER, "Flamethrower", "flamethrower", 0, true, false},
        TypeFacts{UNIT_TYPE_ZEPPELIN, "Zeppelin", "zeppelin", 2, false, true},
        TypeFacts{UNIT_TYPE_FIGHTER, "Fighter", "fighter", 2, false, false},
        TypeFacts{UNIT_TYPE_ANTI_AIR, "Anti-Air", "anti-air", 0, false, false},
        TypeFacts{UNIT_TYPE_BATTLESHIP, "Battleship", "battleship", 1, false, false},
        TypeFacts{UNIT_TYPE_CRUISER, "Cruiser", "cruiser", 1, false, false},
        TypeFacts{UNIT_TYPE_TORPEDO_BOAT, "Torpedo Boat", "torpedo-boat", 1, false, false},
        TypeFacts{UNIT_TYPE_TRANSPORT_SHIP, "Trans. Ship", "transport-ship", 1, false, true},
        TypeFacts{UNIT_TYPE_BOMBER, "Bomber", "bomber", 2, false, false},
        TypeFacts{UNIT_TYPE_MACHINE_GUN, "Machine Gun", "machine-gun", 0, false, false}),
    [](const testing::TestParamInfo<TypeFacts>& info) {
        // gtest test names allow only letters, digits and underscores, so the hyphen in a prefix
        // such as anti-air becomes anti_air.
        std::string name = info.param.prefix;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(UnitTypeNames, HalfSizeIconOfAnAxisTransportShip)
{
    // Checks the returned C string with STREQ, where the parameterized test compares it through a
    // std::string.
    EXPECT_STREQ(GetHalfSizeUnitIconFilename(UNIT_TYPE_TRANSPORT_SHIP, TEAM_AXIS),
                 "data/gui/halfsize_unit_icons/transport-ship/axis/default.png");
}

// The DeathTest suffix makes gtest run these tests before the others. A type past the last or
// below zero fails the index check named in the message, and TEAM_NOBODY has no half-size icon
// folder.
TEST(UnitTypeNamesDeathTest, TypeOutsideTheEnumerationIsAProgrammingError)
{
    EXPECT_DEATH(GetUnitIconFilename(UNIT_TYPE_COUNT),
                 "failed assertion `index >= 0 && index < UNIT_TYPE_COUNT'");
    EXPECT_DEATH(GetHalfSizeUnitIconFilename(static_cast<UnitType>(-1), TEAM_ALLIES),
                 "failed assertion `index >= 0 && index < UNIT_TYPE_COUNT'");
    EXPECT_DEATH(GetHalfSizeUnitIconFilename(UNIT_TYPE_TANK, TEAM_NOBODY), "failed assertion");
    EXPECT_DEATH(GetUnitTypeText(UNIT_TYPE_COUNT), "failed assertion");
}

TEST(UnitTypeRules, OnlyInfantryCapturesAndOnlyBuildings)
{
    for (UnitType type : INFO_UNIT_TYPES)
    {
        for (TerrainType terrain : INFO_TERRAINS)
        {
            // These rules are checked with no tables loaded. Buildings are the terrains from city
            // through seaport in enum order: city, factory, capital city, airport and seaport. The
            // bridge comes later and is not one.
            const bool building = terrain >= TERRAIN_TYPE_CITY && terrain <= TERRAIN_TYPE_SEAPORT;
            EXPECT_EQ(CanCapture(type, terrain), type == UNIT_TYPE_INFANTRY && building)
                << GetUnitTypeText(type) << " on " << terrain;
        }
    }
}

TEST(UnitTypeRules, EachTravelTypeIsBuiltAtItsOwnBuilding)
{
    for (UnitType type : INFO_UNIT_TYPES)
    {
        // Air units are built only at airports, sea units only at seaports, and every other type
        // only at factories.
        const TerrainType home = IsAir(type)   ? TERRAIN_TYPE_AIRPORT
                                 : IsSea(type) ? TERRAIN_TYPE_SEAPORT
                                               : TERRAIN_TYPE_FACTORY;
        for (TerrainType terrain : INFO_TERRAINS)
        {
            EXPECT_EQ(CanBeBuiltAt(type, terrain), terrain == home)
                << GetUnitTypeText(type) << " at " << terrain;
        }
    }
}

TEST(UnitTypeRules, RepairHappensWhereBuiltAndForSoldiersInCities)
{
    struct Case
    {
        UnitType type;
        TerrainType terrain;
        bool repaired;
    };
    // Foot soldiers are repaired in cities, capitals and factories, but not at airports. Other
    // types are repaired only where they are built, so a tank is repaired at a factory but not in
    // a city.
    const Case cases[] = {
        {UNIT_TYPE_INFANTRY, TERRAIN_TYPE_CITY, true},
        {UNIT_TYPE_SNIPER, TERRAIN_TYPE_CAPITAL_CITY, true},
        {UNIT_TYPE_FLAMETHROWER, TERRAIN_TYPE_FACTORY, true},
        {UNIT_TYPE_INFANTRY, TERRAIN_TYPE_AIRPORT, false},
        {UNIT_TYPE_TANK, TERRAIN_TYPE_CITY, false},
        {UNIT_TYPE_TANK, TERRAIN_TYPE_CAPITAL_CITY, false},
        {UNIT_TYPE_TANK, TERRAIN_TYPE_FACTORY, true},
        {UNIT_TYPE_BOMBER, TERRAIN_TYPE_AIRPORT, true},
        {UNIT_TYPE_BOMBER, TERRAIN_TYPE_FACTORY, false},
        {UNIT_TYPE_CRUISER, TERRAIN_TYPE_SEAPORT, true},
        {UNIT_TYPE_CRUISER, TERRAIN_TYPE_CITY, false},
        {UNIT_TYPE_MACHINE_GUN, TERRAIN_TYPE_GRASS, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CanBeRepairedAt(c.type, c.terrain), c.repaired)
            << GetUnitTypeText(c.type) << " on " << c.terrain;
    }
}

TEST(UnitTypeRules, NoUnitPassesThroughAnEnemy)
{
    for (UnitType moving : INFO_UNIT_TYPES)
    {
        for (UnitType standing : INFO_UNIT_TYPES)
        {
            // Holds for every pair of types, a type with itself included.
            EXPECT_FALSE(CanMoveThrough(moving, standing));
        }
    }
}

TEST(TerrainNames, NamesAndTexts)
{
    const char* const names[] = {"grass", "forest", "mountains", "river", "lake", "road",
                                 "city", "factory", "capital_city", "airport", "seaport", "bridge"};
    const char* const texts[] = {"Grass", "Forest", "Mountains", "River", "Lake", "Road",
                                 "City", "Factory", "Capital", "Airport", "Sea Port", "Bridge"};
    for (TerrainType terrain : INFO_TERRAINS)
    {
        // Indexing by the terrain's enum value ties both arrays' order to the enumeration. Names
        // are lower case with underscores, and texts are the display labels, such as Capital and
        // Sea Port.
        EXPECT_STREQ(GetTerrainName(terrain), names[terrain]);
        EXPECT_STREQ(GetTerrainText(terrain), texts[terrain]);
    }
    EXPECT_STREQ(GetBuildingOwnerName(TEAM_ALLIES), "allies");
    EXPECT_STREQ(GetBuildingOwnerName(TEAM_AXIS), "axis");
    // TEAM_NOBODY, which the half-size icon lookup refuses, has an owner name here.
    EXPECT_STREQ(GetBuildingOwnerName(TEAM_NOBODY), "neutral");
}
