/*
 * Tests the text readers declared in rule_statements.h on sentences written the way lessons and
 * dialogs say things, and tests RulesOfTheGame on how it judges a statement against the game's own
 * numbers. Each reader has a table of texts, each with the result it must give. A parameterised
 * gtest suite runs one test per text, and the PrintTo overloads name each test by its text. Loop
 * tests feed in texts that must give no statement, or only unread clauses. The truth cases pair a
 * statement that has no numbers with a function that fetches the game's numbers, so that WhyUntrue
 * can be run both on the true numbers and on numbers one too high.
 */
#include "rule_statements.h"
#include "rules_of_the_game.h"

#include "game/map.h"
#include "game/unit_type_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

// The reader of the rules that the texts state, on the ways the lessons and
// dialogs say them, and the comparison of what it reads with the game.
namespace
{
    // A statement as the reader gives it, less the clause it came from.
    RuleStatement Stated(RuleStatement::Kind kind, std::vector<UnitType> units, TerrainType terrain,
                         std::vector<int> numbers, bool atMost = false)
    {
        // mClause stays empty, because the tests compare every other field one by one and only
        // check that the reader's own clause is not empty.
        RuleStatement statement;
        statement.mKind = kind;
        statement.mUnits = std::move(units);
        statement.mTerrain = terrain;
        statement.mNumbers = std::move(numbers);
        statement.mAtMost = atMost;
        return statement;
    }

    // One text, and the single statement that the reader must give for it.
    struct ReadCase
    {
        const char* mText;
        RuleStatement mExpected;
    };

    // Grass is the default mTerrain, and here it marks "no terrain". OneStatement compares
    // mTerrain for every case, so the reader must leave it at the default for kinds that name no
    // terrain.
    const TerrainType NO_TERRAIN = TERRAIN_TYPE_GRASS;
    // EXPECT_EQ compares vectors element by element, so for a kind such as "ships" the reader must
    // list the types in the same order that UnitTypesWhere gives them.
    const std::vector<UnitType> SHIPS = UnitTypesWhere(UnitTypeInfo::IsSea);

    // Each text must give exactly one statement and no unread clause. Some examples: "town" must
    // give a city although it is not the game's word, "two or three tiles" must give {2, 3}, and
    // "$7,000" must give 7000 with its sign and comma dropped.
    const ReadCase READ_CASES[] = {
        {"A town has 20 points, so a healthy soldier needs two turns.",
         Stated(RuleStatement::CAPTURE_POINTS, {}, TERRAIN_TYPE_CITY, {20})},
        {"Take the village first. The capital has 20 points.",
         Stated(RuleStatement::CAPTURE_POINTS, {}, TERRAIN_TYPE_CAPITAL_CITY, {20})},
        {"Artillery fires two or three tiles away, over the heads of your own men.",
         Stated(RuleStatement::ATTACK_RANGE, {UNIT_TYPE_ARTILLERY}, NO_TERRAIN, {2, 3})},
        {"The battleship shells anything from two to four tiles away.",
         Stated(RuleStatement::ATTACK_RANGE, {UNIT_TYPE_BATTLESHIP}, NO_TERRAIN, {2, 4})},
        // The subject, not the targets named before the number.
        {"Snipers shoot foot soldiers and gun crews from three tiles.",
         Stated(RuleStatement::ATTACK_RANGE, {UNIT_TYPE_SNIPER}, NO_TERRAIN, {3})},
        {"A machine gun fires only into the cone below it on the map, two tiles deep.",
         Stated(RuleStatement::ATTACK_RANGE, {UNIT_TYPE_MACHINE_GUN}, NO_TERRAIN, {2})},
        // A clause set apart by a colon has its own subject.
        {"Our battleships outrange them: a cruiser fires four tiles, a gun only three.",
         Stated(RuleStatement::ATTACK_RANGE, {UNIT_TYPE_CRUISER}, NO_TERRAIN, {4})},
        {"Fighters see five tiles and hunt zeppelins.",
         Stated(RuleStatement::VISION, {UNIT_TYPE_FIGHTER}, NO_TERRAIN, {5})},
        {"A fighter sees five tiles, further than anything on the ground.",
         Stated(RuleStatement::VISION, {UNIT_TYPE_FIGHTER}, NO_TERRAIN, {5})},
        {"Ships see only three tiles: keep them close.", Stated(RuleStatement::VISION, SHIPS, NO_TERRAIN, {3})},
        {"Ships see no further than three tiles.", Stated(RuleStatement::VISION, SHIPS, NO_TERRAIN, {3}, true)},
        {"Infantry on a mountain sees two tiles further.",
         Stated(RuleStatement::VISION_ON_TERRAIN, {UNIT_TYPE_INFANTRY}, TERRAIN_TYPE_MOUNTAINS, {2})},
        {"Nobody sees into a forest from more than one tile away.",
         Stated(RuleStatement::FOREST_SIGHT, {}, NO_TERRAIN, {1})},
        {"A truck carries two foot soldiers or an artillery piece.",
         Stated(RuleStatement::CARRIES, {UNIT_TYPE_TRUCK}, NO_TERRAIN, {2})},
        {"Transport ships carry two ground units each.",
         Stated(RuleStatement::CARRIES, {UNIT_TYPE_TRANSPORT_SHIP}, NO_TERRAIN, {2})},
        // The game's name for it, whose dot ends no sentence.
        {"A Trans. Ship carries two ground units across the water.",
         Stated(RuleStatement::CARRIES, {UNIT_TYPE_TRANSPORT_SHIP}, NO_TERRAIN, {2})},
        // The units of the sentence before carry over to one that names none.
        {"A zeppelin carries foot soldiers. Each passenger takes the place of one of its two bombs.",
         Stated(RuleStatement::AMMUNITION, {UNIT_TYPE_ZEPPELIN}, NO_TERRAIN, {2})},
        {"Bombers wreck tanks and ships with their three bombs.",
         Stated(RuleStatement::AMMUNITION, {UNIT_TYPE_BOMBER}, NO_TERRAIN, {3})},
        {"Torpedo boats sink transports, but carry only three torpedoes.",
         Stated(RuleStatement::AMMUNITION, {UNIT_TYPE_TORPEDO_BOAT}, NO_TERRAIN, {3})},
        {"A tank costs $7,000, more than you have.",
         Stated(RuleStatement::PRICE, {UNIT_TYPE_TANK}, NO_TERRAIN, {7000})},
        {"The price of a sniper is 2,500.", Stated(RuleStatement::PRICE, {UNIT_TYPE_SNIPER}, NO_TERRAIN, {2500})},
    };

    // gtest finds this overload by argument-dependent lookup, so a failing case is shown as its
    // quoted text instead of as raw bytes.
    void PrintTo(const ReadCase& readCase, std::ostream* out)
    {
        *out << '"' << readCase.mText << '"';
    }

    // An empty fixture; it exists only to carry the ReadCase parameter.
    class RuleStatementsRead : public testing::TestWithParam<ReadCase>
    {
    };

    // These are numbers of turns, money, counts and health. None of them stands before "tiles" or
    // "points", and none is an amount after "costs" said of a unit, so the reader must give
    // neither a statement nor an unread clause for them.
    const char* const NOT_A_RULE[] = {
        "You have until the end of turn 8.",
        "But you also have a factory and $15,000 in the war chest.",
        "The Central torpedo boats in the bay have sunk three of our supply ships this month.",
        "Click one with the left mouse button to select it: the tiles it can reach this turn light up.",
        "Health runs from 10 down to 0; the number above each unit shows it.",
        "Repair costs a tenth of the unit's price for each point of health.",
    };

    // Numbers of tiles or points that belong to no unit or building the
    // reader knows are reported, not dropped.
    const char* const UNREAD[] = {
        "It moves five tiles a turn.",
        "The bridge has 10 points.",
        "Anything within four tiles of the water is shelled.",
        "Repairs cost $500 a turn.",
    };
}

TEST_P(RuleStatementsRead, OneStatement)
{
    const RuleStatement& expected = GetParam().mExpected;
    const RuleReading reading = ReadRuleStatements(GetParam().mText);
    // An unread clause fails a case even when its statement was read, so a second number in the
    // sentence that the reader could not place cannot slip past.
    EXPECT_TRUE(reading.mUnread.empty());
    // ASSERT stops the test before [0] is indexed when the reader gave nothing.
    ASSERT_EQ(1u, reading.mStatements.size());
    const RuleStatement& statement = reading.mStatements[0];
    EXPECT_EQ(expected.mKind, statement.mKind);
    EXPECT_EQ(expected.mUnits, statement.mUnits);
    EXPECT_EQ(expected.mTerrain, statement.mTerrain);
    EXPECT_EQ(expected.mNumbers, statement.mNumbers);
    EXPECT_EQ(expected.mAtMost, statement.mAtMost);
    // WhyUntrue's callers quote the clause in their messages, so the reader must fill it in.
    EXPECT_FALSE(statement.mClause.empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, RuleStatementsRead, testing::ValuesIn(READ_CASES));

TEST(RuleStatementsReadTest, NumbersOfOtherThingsAreNoRules)
{
    for (const char* text : NOT_A_RULE)
    {
        // Streaming the text names the failing sentence among the looped ones.
        const RuleReading reading = ReadRuleStatements(text);
        EXPECT_TRUE(reading.mStatements.empty()) << text;
        EXPECT_TRUE(reading.mUnread.empty()) << text;
    }
}

TEST(RuleStatementsReadTest, RangesAndPointsOfNothingKnownAreReportedUnread)
{
    for (const char* text : UNREAD)
    {
        const RuleReading reading = ReadRuleStatements(text);
        EXPECT_TRUE(reading.mStatements.empty()) << text;
        // Exactly one unread clause per text. Because this ASSERT sits inside the loop, it returns
        // from the whole test, so the texts after the first failing one go unchecked.
        ASSERT_EQ(1u, reading.mUnread.size()) << text;
    }
}

namespace
{
    // A statement of a rule, which states the game's own numbers.
    struct TruthCase
    {
        // Shown by SCOPED_TRACE, so that a failure names its case.
        const char* mName;
        // Without its numbers, which are the game's.
        RuleStatement mStatement;
        // Gives the numbers that the game holds, in the order the statement states them. Only the
        // forest case uses the rules object; the others read UnitTypeInfo or Map directly.
        std::vector<int> (*mHeld)(const RulesOfTheGame& rules);
    };

    // The artillery and sniper cases read GUN_2 only, while WhyUntrue takes the reach over both
    // guns. So these cases hold only as long as GUN_2's range is that reach.
    const TruthCase TRUTH_CASES[] = {
        {"capital points", Stated(RuleStatement::CAPTURE_POINTS, {}, TERRAIN_TYPE_CAPITAL_CITY, {}),
         [](const RulesOfTheGame&) { return std::vector<int>{Map::GetMaxHealth(TERRAIN_TYPE_CAPITAL_CITY)}; }},
        {"town points", Stated(RuleStatement::CAPTURE_POINTS, {}, TERRAIN_TYPE_CITY, {}),
         [](const RulesOfTheGame&) { return std::vector<int>{Map::GetMaxHealth(TERRAIN_TYPE_CITY)}; }},
        {"artillery's nearest and farthest tiles",
         Stated(RuleStatement::ATTACK_RANGE, {UNIT_TYPE_ARTILLERY}, NO_TERRAIN, {}),
         [](const RulesOfTheGame&) {
             // Two numbers, so WhyUntrue compares the nearest and the farthest tile rather than
             // the farthest alone.
             return std::vector<int>{UnitTypeInfo::GetMinRange(UNIT_TYPE_ARTILLERY, UnitTypeInfo::GUN_2),
                                     UnitTypeInfo::GetMaxRange(UNIT_TYPE_ARTILLERY, UnitTypeInfo::GUN_2)};
         }},
        {"a sniper's farthest tile", Stated(RuleStatement::ATTACK_RANGE, {UNIT_TYPE_SNIPER}, NO_TERRAIN, {}),
         [](const RulesOfTheGame&) {
             return std::vector<int>{UnitTypeInfo::GetMaxRange(UNIT_TYPE_SNIPER, UnitTypeInfo::GUN_2)};
         }},
        {"a fighter's sight", Stated(RuleStatement::VISION, {UNIT_TYPE_FIGHTER}, NO_TERRAIN, {}),
         [](const RulesOfTheGame&) { return std::vector<int>{UnitTypeInfo::GetVisionRange(UNIT_TYPE_FIGHTER)}; }},
        {"the farthest that ships see", Stated(RuleStatement::VISION, SHIPS, NO_TERRAIN, {}, true),
         [](const RulesOfTheGame&) {
             // The same maximum that WhyUntrue takes for a VISION statement with mAtMost; starting
             // from 0 is enough because a vision range is not negative.
             int farthest = 0;
             for (UnitType type : SHIPS)
                 farthest = std::max(farthest, UnitTypeInfo::GetVisionRange(type));
             return std::vector<int>{farthest};
         }},
        {"infantry on a mountain",
         Stated(RuleStatement::VISION_ON_TERRAIN, {UNIT_TYPE_INFANTRY}, TERRAIN_TYPE_MOUNTAINS, {}),
         [](const RulesOfTheGame&) {
             // The modifier is how much further the unit sees on that terrain, not its whole sight
             // there.
             return std::vector<int>{
                 UnitTypeInfo::GetVisionRangeModifier(UNIT_TYPE_INFANTRY, TERRAIN_TYPE_MOUNTAINS)};
         }},
        {"sight into a forest", Stated(RuleStatement::FOREST_SIGHT, {}, NO_TERRAIN, {}),
         [](const RulesOfTheGame& rules) { return std::vector<int>{rules.GetForestSight()}; }},
        {"a zeppelin's passengers", Stated(RuleStatement::CARRIES, {UNIT_TYPE_ZEPPELIN}, NO_TERRAIN, {}),
         [](const RulesOfTheGame&) {
             return std::vector<int>{UnitTypeInfo::GetTransportCapacity(UNIT_TYPE_ZEPPELIN)};
         }},
        {"a bomber's bombs", Stated(RuleStatement::AMMUNITION, {UNIT_TYPE_BOMBER}, NO_TERRAIN, {}),
         [](const RulesOfTheGame&) { return std::vector<int>{UnitTypeInfo::GetMaxAmmoGun1(UNIT_TYPE_BOMBER)}; }},
        {"a tank's price", Stated(RuleStatement::PRICE, {UNIT_TYPE_TANK}, NO_TERRAIN, {}),
         [](const RulesOfTheGame&) { return std::vector<int>{UnitTypeInfo::GetCost(UNIT_TYPE_TANK)}; }},
    };

    // The fixture builds a fresh RulesOfTheGame for each test. Its constructor measures forest
    // sight by starting a match, so every test here pays for that.
    class RulesOfTheGameTest : public testing::Test
    {
    protected:
        RulesOfTheGame mRules;
    };
}

// Each kind of statement holds with the game's own number and fails with
// any other.
TEST_F(RulesOfTheGameTest, AStatementHoldsExactlyWithTheGamesNumbers)
{
    for (const TruthCase& truth : TRUTH_CASES)
    {
        SCOPED_TRACE(truth.mName);
        // A copy, so that the table stays const while the numbers are filled in and changed.
        RuleStatement statement = truth.mStatement;
        statement.mNumbers = truth.mHeld(mRules);
        // With the game's own numbers, the reason must be empty.
        EXPECT_EQ("", mRules.WhyUntrue(statement));
        // Each number in turn is raised by one and then put back, so that only one number is wrong
        // at a time. For a two-number range, first the nearest alone is one too high, then the
        // farthest alone, and each must fail on its own.
        for (int& number : statement.mNumbers)
        {
            ++number;
            EXPECT_NE("", mRules.WhyUntrue(statement)) << number;
            --number;
        }
    }
}

// The rule that the lessons teach: a forest is seen into only from next to
// it, whatever a unit sees elsewhere.
TEST_F(RulesOfTheGameTest, TheForestIsSeenIntoFromTheNextTileOnly)
{
    // Pins the measured value to the "one tile" that the lessons teach, so a change to the fog
    // code that moves it fails here.
    EXPECT_EQ(1, mRules.GetForestSight());
}

// Ships do not all see alike: that every ship sees as far as the farthest
// is untrue.
TEST_F(RulesOfTheGameTest, ARuleOfSeveralUnitsHoldsForEachOfThem)
{
    RuleStatement statement = Stated(RuleStatement::VISION, SHIPS, NO_TERRAIN, {});
    // INT_MAX, so that the first ship's range always replaces it.
    int nearest = INT_MAX;
    int farthest = 0;
    for (UnitType type : SHIPS)
    {
        nearest = std::min(nearest, UnitTypeInfo::GetVisionRange(type));
        farthest = std::max(farthest, UnitTypeInfo::GetVisionRange(type));
    }
    // If every ship sees the same distance, the point of the test cannot be made, and it stops
    // with this message instead of passing for nothing.
    ASSERT_NE(nearest, farthest) << "the shipped ships all see alike";
    statement.mNumbers = {farthest};
    // Without mAtMost, each ship is checked against the farthest value on its own, so the ships
    // that see less make the statement untrue.
    EXPECT_NE("", mRules.WhyUntrue(statement));
    statement.mAtMost = true;
    // With mAtMost, only the farthest that any of them sees is compared.
    EXPECT_EQ("", mRules.WhyUntrue(statement));
}

namespace
{
    // The expected mNamesUnits and mUnits of the single DestroyOrder the text gives.
    struct OrderCase
    {
        const char* mText;
        bool mNamesUnits;
        std::vector<UnitType> mUnits;
    };

    // "sink them" and "every enemy unit" name units with no types. "every enemy ship" gives the
    // whole SHIPS list. "transport ship" and "airships" give their type but have mNamesUnits
    // false, because the player never reads those words on a unit.
    const OrderCase ORDER_CASES[] = {
        {"Destroy every enemy artillery piece on the ridge.", true, {UNIT_TYPE_ARTILLERY}},
        {"Shoot down every enemy zeppelin.", true, {UNIT_TYPE_ZEPPELIN}},
        {"Sink every enemy ship in the strait.", true, SHIPS},
        {"Cruisers hunt torpedo boats and sink them.", true, {}},
        {"Buy an army and destroy every enemy unit.", true, {}},
        {"Destroy all three.", true, {}},
        {"Your goal today: destroy the enemy infantry in the east.", true, {UNIT_TYPE_INFANTRY}},
        {"Sink every enemy Trans. Ship in the strait.", true, {UNIT_TYPE_TRANSPORT_SHIP}},
        // A word the player never reads on a unit.
        {"Then find and destroy the enemy scout.", false, {}},
        {"Destroy the enemy ambush in the forest.", false, {}},
        // A type by a word of the text's own, which names it all the same.
        {"Sink every enemy transport ship in the strait.", false, {UNIT_TYPE_TRANSPORT_SHIP}},
        {"Shoot down the airships over the river.", false, {UNIT_TYPE_ZEPPELIN}},
    };

    void PrintTo(const OrderCase& orderCase, std::ostream* out)
    {
        *out << '"' << orderCase.mText << '"';
    }

    class DestroyOrdersRead : public testing::TestWithParam<OrderCase>
    {
    };
}

TEST_P(DestroyOrdersRead, OneOrder)
{
    const std::vector<DestroyOrder> orders = ReadDestroyOrders(GetParam().mText);
    // Exactly one order per text; the ASSERT keeps orders[0] from being read out of range.
    ASSERT_EQ(1u, orders.size());
    EXPECT_EQ(GetParam().mNamesUnits, orders[0].mNamesUnits);
    EXPECT_EQ(GetParam().mUnits, orders[0].mUnits);
    EXPECT_FALSE(orders[0].mClause.empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, DestroyOrdersRead, testing::ValuesIn(ORDER_CASES));

// What was destroyed, or what somebody destroys, is no order.
TEST(DestroyOrdersReadTest, TellingOfDestroyingIsNoOrder)
{
    // Past tense, a relative clause after "that", a third-person subject, and a verb after "we":
    // none of these puts the verb first in its clause, or after "and", "then", "or" or "to".
    for (const char* text : {"The bridges were destroyed.", "Units that destroy an enemy gain experience.",
                             "Their fighter wing shoots down our reconnaissance planes.",
                             "Their factories cannot replace what we destroy."})
        EXPECT_TRUE(ReadDestroyOrders(text).empty()) << text;
}

namespace
{
    // A tile as the readers give it: its type, and whether by the game's name.
    typedef std::pair<TerrainType, bool> Tile;

    // Flattens a reader's tiles to (type, game's name) pairs in their order. It also checks, as
    // side expectations, that each tile carries its words and clause. Both the terrain test and
    // the capture test use it.
    std::vector<Tile> TilesOf(const std::vector<TerrainNamed>& named)
    {
        std::vector<Tile> tiles;
        for (const TerrainNamed& terrain : named)
        {
            EXPECT_FALSE(terrain.mWord.empty());
            EXPECT_FALSE(terrain.mClause.empty());
            tiles.emplace_back(terrain.mTerrain, terrain.mGamesName);
        }
        return tiles;
    }

    // A text and every tile it must name, in order.
    struct TerrainCase
    {
        const char* mText;
        std::vector<Tile> mTiles;
    };

    // "hill" gives mountains without the game's name, and "villages (cities)" gives one city with
    // it, so the bracketed name does not count a second time. "port" and "airfield" are the text's
    // own words. The last case names units and water, and no tile.
    const TerrainCase TERRAIN_CASES[] = {
        {"Forests and cities shelter foot soldiers, mountains and capitals even more, roads not at all.",
         {{TERRAIN_TYPE_FOREST, true},
          {TERRAIN_TYPE_CITY, true},
          {TERRAIN_TYPE_MOUNTAINS, true},
          {TERRAIN_TYPE_CAPITAL_CITY, true},
          {TERRAIN_TYPE_ROAD, true}}},
        {"Three enemy soldiers hold the forest, the hill and the town to the east.",
         {{TERRAIN_TYPE_FOREST, true}, {TERRAIN_TYPE_MOUNTAINS, false}, {TERRAIN_TYPE_CITY, false}}},
        // The game's name after a word of the text's own names the tile.
        {"Hold six villages (cities) before the enemy does.", {{TERRAIN_TYPE_CITY, true}}},
        {"The headquarters (capital) stands in the woods.",
         {{TERRAIN_TYPE_CAPITAL_CITY, true}, {TERRAIN_TYPE_FOREST, false}}},
        {"We have an airfield, a port, a Sea Port and two seaports.",
         {{TERRAIN_TYPE_AIRPORT, false},
          {TERRAIN_TYPE_SEAPORT, false},
          {TERRAIN_TYPE_SEAPORT, true},
          {TERRAIN_TYPE_SEAPORT, true}}},
        {"Infantry can capture Capital Cities and factories; on a mountain it sees further.",
         {{TERRAIN_TYPE_CAPITAL_CITY, true}, {TERRAIN_TYPE_FACTORY, true}, {TERRAIN_TYPE_MOUNTAINS, true}}},
        {"Ships sail on lakes, and the bridges cross rivers by the grass of the airport.",
         {{TERRAIN_TYPE_LAKE, true},
          {TERRAIN_TYPE_BRIDGE, true},
          {TERRAIN_TYPE_RIVER, true},
          {TERRAIN_TYPE_GRASS, true},
          {TERRAIN_TYPE_AIRPORT, true}}},
        {"A Trans. Ship carries two ground units across the water.", {}},
    };

    void PrintTo(const TerrainCase& terrainCase, std::ostream* out)
    {
        *out << '"' << terrainCase.mText << '"';
    }

    // An empty fixture carrying one TerrainCase.
    class TerrainNamedRead : public testing::TestWithParam<TerrainCase>
    {
    };
}

TEST_P(TerrainNamedRead, EveryTileInOrder)
{
    // Comparing whole vectors checks order and count as well as the types.
    EXPECT_EQ(GetParam().mTiles, TilesOf(ReadTerrainNamed(GetParam().mText)));
}

INSTANTIATE_TEST_SUITE_P(Texts, TerrainNamedRead, testing::ValuesIn(TERRAIN_CASES));

namespace
{
    // A unit type as the reader gives it: its type, and whether by the
    // game's name.
    typedef std::pair<UnitType, bool> TypeNamed;

    // A text and every unit type it must name, in order.
    struct UnitNamedCase
    {
        const char* mText;
        std::vector<TypeNamed> mUnits;
    };

    // "the transport" and "ships" name only a kind, so they give nothing. "Anti-air guns" keeps
    // the game's name although a noun of the text's own follows it. "infantries" counts as the
    // game's name, while "riflemen" and "lorries" stay the text's own words.
    const UnitNamedCase UNIT_NAMED_CASES[] = {
        {"A Trans. Ship carries two ground units; Trans. Ships mend the ships next to them.",
         {{UNIT_TYPE_TRANSPORT_SHIP, true}, {UNIT_TYPE_TRANSPORT_SHIP, true}}},
        {"Use the truck, the transport ship and the airship to carry your soldiers.",
         {{UNIT_TYPE_TRUCK, true}, {UNIT_TYPE_TRANSPORT_SHIP, false}, {UNIT_TYPE_ZEPPELIN, false}}},
        // The game's name, then a noun of the text's own.
        {"Anti-air guns tear aircraft apart; artillery pieces and tanks make short work of them.",
         {{UNIT_TYPE_ANTI_AIR, true}, {UNIT_TYPE_ARTILLERY, true}, {UNIT_TYPE_TANK, true}}},
        {"A machine gun fires into its cone; machine-gun nests and anti-aircraft guns do not.",
         {{UNIT_TYPE_MACHINE_GUN, true}, {UNIT_TYPE_MACHINE_GUN, false}, {UNIT_TYPE_ANTI_AIR, false}}},
        {"Torpedo boats sink battleships with three torpedoes, but cruisers sink them.",
         {{UNIT_TYPE_TORPEDO_BOAT, true}, {UNIT_TYPE_BATTLESHIP, true}, {UNIT_TYPE_CRUISER, true}}},
        // Words for a kind of units name no type.
        {"To board, move a soldier onto the transport; ships and aircraft are built at ports.", {}},
        // The plural of a game's name is the game's name; the plural of a
        // word of the text's own is still that word.
        {"Zeppelins, Trans. Ships, torpedo boats and machine guns wait; so do the infantries.",
         {{UNIT_TYPE_ZEPPELIN, true},
          {UNIT_TYPE_TRANSPORT_SHIP, true},
          {UNIT_TYPE_TORPEDO_BOAT, true},
          {UNIT_TYPE_MACHINE_GUN, true},
          {UNIT_TYPE_INFANTRY, true}}},
        {"Airships, transport ships and machine-guns wait; so do the lorries and the riflemen.",
         {{UNIT_TYPE_ZEPPELIN, false},
          {UNIT_TYPE_TRANSPORT_SHIP, false},
          {UNIT_TYPE_MACHINE_GUN, false},
          {UNIT_TYPE_TRUCK, false},
          {UNIT_TYPE_INFANTRY, false}}},
    };

    void PrintTo(const UnitNamedCase& unitCase, std::ostream* out)
    {
        *out << '"' << unitCase.mText << '"';
    }

    class UnitsNamedRead : public testing::TestWithParam<UnitNamedCase>
    {
    };
}

TEST_P(UnitsNamedRead, EveryTypeInOrder)
{
    // Each UnitNamed is reduced to a (type, game's name) pair, after checking that its word and
    // clause were filled in.
    std::vector<TypeNamed> units;
    for (const UnitNamed& unit : ReadUnitsNamed(GetParam().mText))
    {
        EXPECT_FALSE(unit.mWord.empty());
        EXPECT_FALSE(unit.mClause.empty());
        units.emplace_back(unit.mUnit, unit.mGamesName);
    }
    EXPECT_EQ(GetParam().mUnits, units);
}

INSTANTIATE_TEST_SUITE_P(Texts, UnitsNamedRead, testing::ValuesIn(UNIT_NAMED_CASES));

namespace
{
    // A text and, for each capture order in it, the tiles that the order names.
    struct CaptureCase
    {
        const char* mText;
        // The tiles each order names.
        std::vector<std::vector<Tile>> mOrders;
    };

    // "Take the towns..., then capture..." gives two orders. "at the end of the road" is where the
    // target stands, not a second target. In "destroy the enemy infantry" the last order destroys
    // and takes no tile. Texts whose "hold" or "take" is not an order, or names no tile, give
    // nothing.
    const CaptureCase CAPTURE_CASES[] = {
        {"Take the towns on the way, then capture the enemy capital in the east.",
         {{{TERRAIN_TYPE_CITY, false}}, {{TERRAIN_TYPE_CAPITAL_CITY, true}}}},
        {"Hold six villages (cities) before the enemy does.", {{{TERRAIN_TYPE_CITY, true}}}},
        // What stands after the target is where it is, not what to take.
        {"Capture the enemy headquarters at the end of the road.", {{{TERRAIN_TYPE_CAPITAL_CITY, false}}}},
        {"Hold four lighthouse towns.", {{{TERRAIN_TYPE_CITY, false}}}},
        {"Hold the road with your guns.", {{{TERRAIN_TYPE_ROAD, true}}}},
        {"Hold three cities, capture the enemy capital or destroy the enemy infantry.",
         {{{TERRAIN_TYPE_CITY, true}}, {{TERRAIN_TYPE_CAPITAL_CITY, true}}}},
        // No order, or an order that names no tile.
        {"Three enemy soldiers hold the forest, the hill and the town.", {}},
        {"A healthy soldier takes a town at the start of your next turn.", {}},
        {"Hold Ctrl and point at a unit. Take what you need.", {}},
        {"Destroy every enemy machine gun on the hill.", {}},
    };

    void PrintTo(const CaptureCase& captureCase, std::ostream* out)
    {
        *out << '"' << captureCase.mText << '"';
    }

    class CaptureOrdersRead : public testing::TestWithParam<CaptureCase>
    {
    };
}

TEST_P(CaptureOrdersRead, TheTilesEachOrderNames)
{
    std::vector<std::vector<Tile>> orders;
    // An empty result for "Hold Ctrl..." shows that an order whose target is no tile is not given
    // at all, not given with an empty list.
    for (const CaptureOrder& order : ReadCaptureOrders(GetParam().mText))
    {
        EXPECT_FALSE(order.mClause.empty());
        orders.push_back(TilesOf(order.mTargets));
    }
    EXPECT_EQ(GetParam().mOrders, orders);
}

INSTANTIATE_TEST_SUITE_P(Texts, CaptureOrdersRead, testing::ValuesIn(CAPTURE_CASES));

namespace
{
    // A turn as the reader gives it: its number, and whether as the last
    // one played.
    typedef std::pair<int, bool> Turn;

    // A text and each turn it names, as (number, named as the last one played).
    struct TurnsCase
    {
        const char* mText;
        std::vector<Turn> mTurns;
    };

    // "until the end of", "by the end of" and "is over" name the turn as its end, while "before
    // turn 3" and "on turn 4" do not. "turn-3" is hyphenated, "next turn" has no number, and "two
    // turns" is a count, so none of them names a turn.
    const TurnsCase TURNS_CASES[] = {
        {"Destroy every enemy unit by the end of turn 8.", {{8, true}}},
        {"You have until the end of turn 14.", {{14, true}}},
        {"Turn 10 is over and the enemy still holds the field.", {{10, true}}},
        // In words too, so that a number so written is not passed over.
        {"Hold the bridge by the end of turn twenty-six; help comes on turn three.", {{26, true}, {3, false}}},
        {"Close in on the trees before turn 3, and strike on turn 4.", {{3, false}, {4, false}}},
        // The triggers' words and a count of turns name no turn.
        {"A healthy soldier needs two turns; the turn-3 dialog comes next turn.", {}},
    };

    void PrintTo(const TurnsCase& turnsCase, std::ostream* out)
    {
        *out << '"' << turnsCase.mText << '"';
    }

    class TurnsNamedRead : public testing::TestWithParam<TurnsCase>
    {
    };
}

TEST_P(TurnsNamedRead, EveryTurnInOrder)
{
    // Each TurnNamed becomes a (turn, as its end) pair, in the reader's order.
    std::vector<Turn> turns;
    for (const TurnNamed& turn : ReadTurnsNamed(GetParam().mText))
    {
        EXPECT_FALSE(turn.mClause.empty());
        turns.emplace_back(turn.mTurn, turn.mAsItsEnd);
    }
    EXPECT_EQ(GetParam().mTurns, turns);
}

INSTANTIATE_TEST_SUITE_P(Texts, TurnsNamedRead, testing::ValuesIn(TURNS_CASES));

namespace
{
    // An objective, the mission's turn limit (0 for none), and the exact reason that must come
    // back.
    struct TurnLimitCase
    {
        const char* mObjective;
        int mTurnLimit;
        // Empty when the objective holds.
        const char* mWhy;
    };

    // Naming the limit a second time ("turn 10 is your last") is allowed, but naming any other
    // turn is not. The reasons are compared as exact strings, so any change to their wording must
    // be made here too.
    const TurnLimitCase TURN_LIMIT_CASES[] = {
        {"Capture the enemy capital by the end of turn 10. Buy troops at your factory.", 10, ""},
        {"Capture the enemy capital by the end of turn 10; turn 10 is your last.", 10, ""},
        {"Capture the enemy capital. Buy troops at your factory.", 0, ""},
        {"Capture the enemy capital. Buy troops at your factory.", 10,
         "names no turn limit, while the mission ends after turn 10"},
        {"Capture the enemy capital by the end of turn 12.", 10,
         "names turn 12, while the mission ends after turn 10"},
        {"Capture the enemy capital by the end of turn 10. Help comes on turn 4.", 10,
         "names turn 4, while the mission ends after turn 10"},
        {"Capture the enemy capital by the end of turn ten, or by turn twelve at the latest.", 10,
         "names turn 12, while the mission ends after turn 10"},
        {"Capture the enemy capital by turn 10.", 10,
         "names turn 10 but not as the last one played (\"by the end of turn 10\")"},
        {"Capture the enemy capital by the end of turn 10.", 0, "names turn 10, while the mission has no turn limit"},
    };

    // The limit is printed as well, because the same objective appears with different limits.
    void PrintTo(const TurnLimitCase& limitCase, std::ostream* out)
    {
        *out << '"' << limitCase.mObjective << "\" with turn limit " << limitCase.mTurnLimit;
    }

    class ObjectiveTurnLimit : public testing::TestWithParam<TurnLimitCase>
    {
    };
}

TEST_P(ObjectiveTurnLimit, NamesTheLimitAsTheLastTurnAndNoOther)
{
    // mWhy is empty exactly when the objective must be accepted.
    EXPECT_EQ(GetParam().mWhy, WhyObjectiveMissesTurnLimit(GetParam().mObjective, GetParam().mTurnLimit));
}

INSTANTIATE_TEST_SUITE_P(Objectives, ObjectiveTurnLimit, testing::ValuesIn(TURN_LIMIT_CASES));
