#pragma once

#include "game/game_types.h"
#include "utils/assert.h"

#include <cstdint>
#include <string>

// Every number that makes one unit type differ from another, read once at
// start-up from a text file, so that balancing the game means editing the
// file and not the program. The rest of the game reads the numbers only
// through GetStat and the unit-type functions (unit_type_info.h).
class GameTables
{
public:
    // Per unit type.
    enum Stat1 : int32_t
    {
        STAT1_GUN1_MIN_RANGE = 0, // 0: the type has no gun 1
        STAT1_GUN1_MAX_RANGE,
        STAT1_GUN2_MIN_RANGE,     // 0: the type has no gun 2
        STAT1_GUN2_MAX_RANGE,
        STAT1_GUN1_AMMO,          // below 1: unlimited
        STAT1_MOVEMENT_RANGE,
        STAT1_TRANSPORT_CAPACITY,
        STAT1_VISION_RANGE,
        STAT1_COST,
        STAT1_HEALTH_MARKER_X,    // negated while the unit faces left
        STAT1_HEALTH_MARKER_Y,
        STAT1_COUNT
    };

    // Per acting type and target type.
    enum Stat2 : int32_t
    {
        STAT2_GUN1_DAMAGE = 0, // below 1: gun 1 cannot hit the target
        STAT2_GUN2_DAMAGE,
        STAT2_GUN1_SUPPRESSION,
        STAT2_GUN2_SUPPRESSION,
        STAT2_GUN1_INITIATIVE, // percent
        STAT2_GUN2_INITIATIVE,
        STAT2_REPAIR,          // health given to an adjacent target each turn start
        STAT2_UNUSED_7,
        STAT2_CAN_CARRY,       // non-zero: the acting type can carry the target
        STAT2_UNUSED_9,
        STAT2_COUNT
    };

    // Per unit type and terrain type.
    enum Stat3 : int32_t
    {
        STAT3_MOVEMENT_COST = 0, // 0: the terrain is impassable for the type
        STAT3_DEFENSE,           // percent of incoming attack strength taken away
        STAT3_VISION_MODIFIER,   // added to the type's vision range
        STAT3_COUNT
    };

    enum LoadResult
    {
        LOAD_COMPLETE,   // every value was read
        LOAD_INCOMPLETE, // reading stopped early; the values not read are 0
        LOAD_NO_FILE     // the file could not be opened; every value is 0
    };

    // What a column may hold, both ends included.
    struct Range
    {
        int32_t minimum;
        int32_t maximum;
    };

    // The ends of the columns that the rules and the screens read. Each
    // admits far more than a balanced game uses (docs/tables.md), and each
    // keeps the sums made of it far from the ends of int: a team's units'
    // worth (128 x 128 units at MAX_PRICE), reaches and fields of view that
    // are looped over tile by tile, the places of health markers on screen.
    static constexpr int MAX_GUN_RANGE = 16;
    static constexpr int MAX_AMMO = 99;
    // As many steps as a path holds (Path::MAX_PATH_LENGTH).
    static constexpr int MAX_MOVEMENT = 256;
    static constexpr int MAX_TRANSPORT_CAPACITY = 8;
    static constexpr int MAX_VISION = 16;
    static constexpr int MAX_PRICE = 50000;
    static constexpr int MAX_MARKER_OFFSET = 200;
    static constexpr int MAX_DAMAGE = 1000;
    static constexpr int MAX_PERCENT = 100;
    static constexpr int MAX_MOVEMENT_COST = 99;

    // The range of each column; the columns that nothing reads take any int.
    static Range GetRange(Stat1 stat);
    static Range GetRange(Stat2 stat);
    static Range GetRange(Stat3 stat);

    // The tables file of the game, relative to the working folder.
    static const char* const DEFAULT_PATH;

    // The number of words and numbers that a complete file holds.
    static constexpr int TOKEN_COUNT = 3375;

    // Makes the tables from the file if none exist (a second call does
    // nothing and returns true). The game cannot be played without every
    // value, nor with one beyond its column's range: a file that is
    // missing, cut short, damaged or holds such a value makes no tables,
    // prints one error line, and the result is false.
    static bool CreateSingleton(const std::string& path = DEFAULT_PATH);
    static GameTables* GetSingleton() { return msSingleton; }
    static void DestroySingleton();

    // Reads the file at once; GetLoadResult tells how far it got.
    explicit GameTables(const std::string& path);

    // Sets every value to 0 and reads the file again. A file that stops short
    // or holds a word where a number belongs prints one error line naming
    // the file and where reading stopped; the values not read stay 0. Any
    // int is read; the ranges are the singleton's rule, which names the
    // token and the line of the first value beyond its column's range.
    LoadResult Reload();
    LoadResult GetLoadResult() const;

    // Asked all the time by the rules and the computer opponent, hence
    // inline.
    int GetStat(Stat1 stat, UnitType type) const
    {
        ASSERT(stat >= 0 && stat < STAT1_COUNT && type >= 0 && type < UNIT_TYPE_COUNT);
        return mTable1[stat][type];
    }
    int GetStat(Stat2 stat, UnitType actingType, UnitType targetType) const
    {
        ASSERT(stat >= 0 && stat < STAT2_COUNT && actingType >= 0 && actingType < UNIT_TYPE_COUNT &&
               targetType >= 0 && targetType < UNIT_TYPE_COUNT);
        return mTable2[stat][actingType][targetType];
    }
    int GetStat(Stat3 stat, UnitType type, TerrainType terrain) const
    {
        ASSERT(stat >= 0 && stat < STAT3_COUNT && type >= 0 && type < UNIT_TYPE_COUNT &&
               terrain >= 0 && terrain < TERRAIN_TYPE_COUNT);
        return mTable3[stat][type][terrain];
    }

private:
    GameTables(const GameTables&) = delete;
    GameTables& operator=(const GameTables&) = delete;

    void Clear();
    // False, with one error line naming the first value beyond its range
    // and where the file holds it.
    bool AreValuesInRange() const;

    static GameTables* msSingleton;

    std::string mPath;
    LoadResult mLoadResult;
    // The first value read beyond its column's range, as the error line
    // names it; empty when there is none.
    std::string mBeyondRange;
    int32_t mTable1[STAT1_COUNT][UNIT_TYPE_COUNT];
    int32_t mTable2[STAT2_COUNT][UNIT_TYPE_COUNT][UNIT_TYPE_COUNT];
    int32_t mTable3[STAT3_COUNT][UNIT_TYPE_COUNT][TERRAIN_TYPE_COUNT];
};

// The lower-case name by which the battle view names a terrain's images
// ("grass", "capital_city", ...).
const char* GetTerrainName(TerrainType terrain);

// The text of the terrain panel ("Grass", "Capital", "Sea Port", ...).
const char* GetTerrainText(TerrainType terrain);

// How the battle view names a building's owner: "allies", "axis" or, for
// nobody, "neutral".
const char* GetBuildingOwnerName(Team owner);
