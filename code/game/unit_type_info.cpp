/*
 * Answers fixed questions about unit types as opposed to single units. Numeric facts such as
 * movement, ammunition, ranges, cost, per-terrain values and per-target combat values are read
 * from the loaded GameTables singleton by stat id and type, with combat stats chosen per gun
 * through GunStat. Category facts such as travel type, foot soldiers, transports, capture and
 * build places, along with display names and image paths, are fixed in code. The tables must be
 * loaded before any numeric query is made.
 */
#include "game/unit_type_info.h"

#include "game/game_tables.h"
#include "utils/assert.h"

namespace
{
    // Every numeric lookup passes through here, so a query made before the tables exist is caught
    // by this assert rather than dereferencing null.
    const GameTables& Tables()
    {
        const GameTables* tables = GameTables::GetSingleton();
        ASSERT(tables != nullptr);
        return *tables;
    }

    // Guards the fixed name and path arrays below, which hold exactly UNIT_TYPE_COUNT entries.
    bool IsValidType(UnitType type)
    {
        return type >= 0 && type < UNIT_TYPE_COUNT;
    }

    // The five terrains that count as buildings for capture; any other terrain type is not a
    // building here.
    bool IsBuilding(TerrainType terrain)
    {
        return terrain == TERRAIN_TYPE_CITY || terrain == TERRAIN_TYPE_FACTORY ||
               terrain == TERRAIN_TYPE_CAPITAL_CITY || terrain == TERRAIN_TYPE_AIRPORT ||
               terrain == TERRAIN_TYPE_SEAPORT;
    }

    // Maps a gun number to a per-gun stat id: GUN_1 selects the first stat, any other value the
    // second, and the assert catches values that are neither gun.
    GameTables::Stat2 GunStat(int gun, GameTables::Stat2 gun1Stat, GameTables::Stat2 gun2Stat)
    {
        if (gun == UnitTypeInfo::GUN_1)
        {
            return gun1Stat;
        }
        ASSERT(gun == UnitTypeInfo::GUN_2);
        return gun2Stat;
    }
}

namespace UnitTypeInfo
{
    int GetMovementRange(UnitType type)
    {
        return Tables().GetStat(GameTables::STAT1_MOVEMENT_RANGE, type);
    }

    int GetMaxAmmoGun1(UnitType type)
    {
        return Tables().GetStat(GameTables::STAT1_GUN1_AMMO, type);
    }

    // A table entry below 1 means the gun never runs out: a maximum of 0 gives true, a maximum of
    // 6 gives false.
    bool HasUnlimitedAmmoGun1(UnitType type)
    {
        return GetMaxAmmoGun1(type) < 1;
    }

    int GetVisionRange(UnitType type)
    {
        return Tables().GetStat(GameTables::STAT1_VISION_RANGE, type);
    }

    int GetCost(UnitType type)
    {
        return Tables().GetStat(GameTables::STAT1_COST, type);
    }

    int GetTransportCapacity(UnitType type)
    {
        return Tables().GetStat(GameTables::STAT1_TRANSPORT_CAPACITY, type);
    }

    // Each gun has its own minimum and maximum range columns, so one type can reach different
    // distances with each gun.
    int GetMinRange(UnitType type, int gun)
    {
        ASSERT(gun == GUN_1 || gun == GUN_2);
        return Tables().GetStat(gun == GUN_1 ? GameTables::STAT1_GUN1_MIN_RANGE
                                             : GameTables::STAT1_GUN2_MIN_RANGE,
                                type);
    }

    int GetMaxRange(UnitType type, int gun)
    {
        ASSERT(gun == GUN_1 || gun == GUN_2);
        return Tables().GetStat(gun == GUN_1 ? GameTables::STAT1_GUN1_MAX_RANGE
                                             : GameTables::STAT1_GUN2_MAX_RANGE,
                                type);
    }

    // Three-key stats are indexed by unit type and terrain type together, giving one value per
    // pair.
    int GetMovementCost(UnitType type, TerrainType terrain)
    {
        return Tables().GetStat(GameTables::STAT3_MOVEMENT_COST, type, terrain);
    }

    int GetTerrainDefenseModifier(UnitType type, TerrainType terrain)
    {
        return Tables().GetStat(GameTables::STAT3_DEFENSE, type, terrain);
    }

    int GetVisionRangeModifier(UnitType type, TerrainType terrain)
    {
        return Tables().GetStat(GameTables::STAT3_VISION_MODIFIER, type, terrain);
    }

    // The table gives the base damage for this attacker, target and gun, and the multiplier scales
    // it linearly: a base of 35 with multiplier 2 returns 70. The product is not limited here.
    int GetDamage(UnitType attacker, UnitType target, int gun, int multiplier)
    {
        GameTables::Stat2 stat =
            GunStat(gun, GameTables::STAT2_GUN1_DAMAGE, GameTables::STAT2_GUN2_DAMAGE);
        return Tables().GetStat(stat, attacker, target) * multiplier;
    }

    // Same per-gun lookup as damage, but no multiplier applies to suppression.
    int GetSuppression(UnitType attacker, UnitType target, int gun)
    {
        GameTables::Stat2 stat =
            GunStat(gun, GameTables::STAT2_GUN1_SUPPRESSION, GameTables::STAT2_GUN2_SUPPRESSION);
        return Tables().GetStat(stat, attacker, target);
    }

    int GetInitiative(UnitType attacker, UnitType target, int gun)
    {
        GameTables::Stat2 stat =
            GunStat(gun, GameTables::STAT2_GUN1_INITIATIVE, GameTables::STAT2_GUN2_INITIATIVE);
        return Tables().GetStat(stat, attacker, target);
    }

    // Read from a two-type table, so a pair whose entry is 0 gets no repair.
    int GetRepair(UnitType actingType, UnitType targetType)
    {
        return Tables().GetStat(GameTables::STAT2_REPAIR, actingType, targetType);
    }

    // Any nonzero table entry allows the pair and 0 forbids it; how many units fit is a separate
    // stat, read by GetTransportCapacity.
    bool CanCarry(UnitType carrier, UnitType cargo)
    {
        return Tables().GetStat(GameTables::STAT2_CAN_CARRY, carrier, cargo) != 0;
    }

    // Travel type is fixed in code, not read from the tables: the listed air and sea types return
    // those, and every other value, including any type not named here, counts as ground.
    int GetTravelType(UnitType type)
    {
        switch (type)
        {
        case UNIT_TYPE_ZEPPELIN:
        case UNIT_TYPE_FIGHTER:
        case UNIT_TYPE_BOMBER:
            return TRAVEL_TYPE_AIR;
        case UNIT_TYPE_BATTLESHIP:
        case UNIT_TYPE_CRUISER:
        case UNIT_TYPE_TORPEDO_BOAT:
        case UNIT_TYPE_TRANSPORT_SHIP:
            return TRAVEL_TYPE_SEA;
        default:
            return TRAVEL_TYPE_GROUND;
        }
    }

    bool IsAir(UnitType type)
    {
        return GetTravelType(type) == TRAVEL_TYPE_AIR;
    }

    bool IsSea(UnitType type)
    {
        return GetTravelType(type) == TRAVEL_TYPE_SEA;
    }

    // Exactly these three types are foot soldiers, the ones CanBeRepairedAt also lets mend in
    // cities.
    bool IsFootSoldier(UnitType type)
    {
        return type == UNIT_TYPE_INFANTRY || type == UNIT_TYPE_SNIPER ||
               type == UNIT_TYPE_FLAMETHROWER;
    }

    // Only these three types carry others; which cargo each may take is decided separately by
    // CanCarry.
    bool IsTransport(UnitType type)
    {
        return type == UNIT_TYPE_TRUCK || type == UNIT_TYPE_ZEPPELIN ||
               type == UNIT_TYPE_TRANSPORT_SHIP;
    }

    // Only infantry captures, and only on building terrain; snipers and flamethrowers are foot
    // soldiers too, yet return false.
    bool CanCapture(UnitType type, TerrainType terrain)
    {
        return type == UNIT_TYPE_INFANTRY && IsBuilding(terrain);
    }

    // A type is built only at the production building of its travel type: air at an airport, sea
    // at a seaport, every ground type at a factory.
    bool CanBeBuiltAt(UnitType type, TerrainType terrain)
    {
        switch (GetTravelType(type))
        {
        case TRAVEL_TYPE_AIR: return terrain == TERRAIN_TYPE_AIRPORT;
        case TRAVEL_TYPE_SEA: return terrain == TERRAIN_TYPE_SEAPORT;
        default: return terrain == TERRAIN_TYPE_FACTORY;
        }
    }

    // Repair places are the build places, plus cities and capitals for foot soldiers: infantry in
    // a city gives true, a tank in a city false, a tank at a factory true.
    bool CanBeRepairedAt(UnitType type, TerrainType terrain)
    {
        if (IsFootSoldier(type) &&
            (terrain == TERRAIN_TYPE_CITY || terrain == TERRAIN_TYPE_CAPITAL_CITY))
        {
            return true;
        }
        return CanBeBuiltAt(type, terrain);
    }

    bool CanMoveThrough(UnitType, UnitType)
    {
        // Every enemy blocks: slipping past one is what an ambush punishes.
        return false;
    }

    // The arrays here are in UnitType order, so the entry at a type's value is its text; a new
    // type needs an entry at the same position in each array.
    const char* GetUnitTypeText(UnitType type)
    {
        static const char* const TEXTS[UNIT_TYPE_COUNT] = {
            "Infantry", "Tank", "Artillery", "Sniper", "Truck",
            "Flamethrower", "Zeppelin", "Fighter", "Anti-Air", "Battleship",
            "Cruiser", "Torpedo Boat", "Trans. Ship", "Bomber", "Machine Gun",
        };
        // Checked before indexing because the array has no entry at or past UNIT_TYPE_COUNT.
        ASSERT(IsValidType(type));
        return TEXTS[type];
    }

    const char* GetUnitFilePrefix(UnitType type)
    {
        // Lower-case, hyphenated forms of the names, in the same type order as the display texts.
        static const char* const PREFIXES[UNIT_TYPE_COUNT] = {
            "infantry", "tank", "artillery", "sniper", "truck",
            "flamethrower", "zeppelin", "fighter", "anti-air", "battleship",
            "cruiser", "torpedo-boat", "transport-ship", "bomber", "machine-gun",
        };
        ASSERT(IsValidType(type));
        return PREFIXES[type];
    }

    const char* GetUnitIconFilename(UnitType type)
    {
        // Full paths of the editor icons, one per type in UnitType order.
        static const char* const FILENAMES[UNIT_TYPE_COUNT] = {
            "data/gui/editor/infantry_icon.png",
            "data/gui/editor/tank_icon.png",
            "data/gui/editor/artillery_icon.png",
            "data/gui/editor/sniper_icon.png",
            "data/gui/editor/truck_icon.png",
            "data/gui/editor/flamethrower_icon.png",
            "data/gui/editor/zeppelin_icon.png",
            "data/gui/editor/fighter_icon.png",
            "data/gui/editor/anti-air_icon.png",
            "data/gui/editor/battleship_icon.png",
            "data/gui/editor/cruiser_icon.png",
            "data/gui/editor/torpedo-boat_icon.png",
            "data/gui/editor/transport-ship_icon.png",
            "data/gui/editor/bomber_icon.png",
            "data/gui/editor/machine-gun_icon.png",
        };
        const int index = type;
        ASSERT(index >= 0 && index < UNIT_TYPE_COUNT);
        return FILENAMES[index];
    }

    const char* GetHalfSizeUnitIconFilename(UnitType type, Team team)
    {
        // One row per team and one column per type; the team value selects the row, so the row
        // order must match the values of the two teams.
        static const char* const FILENAMES[TEAM_COUNT][UNIT_TYPE_COUNT] = {
            {
                "data/gui/halfsize_unit_icons/infantry/allies/default.png",
                "data/gui/halfsize_unit_icons/tank/allies/default.png",
                "data/gui/halfsize_unit_icons/artillery/allies/default.png",
                "data/gui/halfsize_unit_icons/sniper/allies/default.png",
                "data/gui/halfsize_unit_icons/truck/allies/default.png",
                "data/gui/halfsize_unit_icons/flamethrower/allies/default.png",
                "data/gui/halfsize_unit_icons/zeppelin/allies/default.png",
                "data/gui/halfsize_unit_icons/fighter/allies/default.png",
                "data/gui/halfsize_unit_icons/anti-air/allies/default.png",
                "data/gui/halfsize_unit_icons/battleship/allies/default.png",
                "data/gui/halfsize_unit_icons/cruiser/allies/default.png",
                "data/gui/halfsize_unit_icons/torpedo-boat/allies/default.png",
                "data/gui/halfsize_unit_icons/transport-ship/allies/default.png",
                "data/gui/halfsize_unit_icons/bomber/allies/default.png",
                "data/gui/halfsize_unit_icons/machine-gun/allies/default.png",
            },
            {
                "data/gui/halfsize_unit_icons/infantry/axis/default.png",
                "data/gui/halfsize_unit_icons/tank/axis/default.png",
                "data/gui/halfsize_unit_icons/artillery/axis/default.png",
                "data/gui/halfsize_unit_icons/sniper/axis/default.png",
                "data/gui/halfsize_unit_icons/truck/axis/default.png",
                "data/gui/halfsize_unit_icons/flamethrower/axis/default.png",
                "data/gui/halfsize_unit_icons/zeppelin/axis/default.png",
                "data/gui/halfsize_unit_icons/fighter/axis/default.png",
                "data/gui/halfsize_unit_icons/anti-air/axis/default.png",
                "data/gui/halfsize_unit_icons/battleship/axis/default.png",
                "data/gui/halfsize_unit_icons/cruiser/axis/default.png",
                "data/gui/halfsize_unit_icons/torpedo-boat/axis/default.png",
                "data/gui/halfsize_unit_icons/transport-ship/axis/default.png",
                "data/gui/halfsize_unit_icons/bomber/axis/default.png",
                "data/gui/halfsize_unit_icons/machine-gun/axis/default.png",
            },
        };
        const int index = type;
        ASSERT(index >= 0 && index < UNIT_TYPE_COUNT);
        // Only the two playing teams have a row; any other Team value would index past the table.
        ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
        return FILENAMES[team][index];
    }
}
