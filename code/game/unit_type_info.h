#pragma once

#include "game/game_types.h"

// What the game knows about a unit type as opposed to one unit: its numbers
// from the unit tables (GameTables, which must exist), and the fixed facts
// and names of each type. The type questions of Unit answer through these.
namespace UnitTypeInfo
{
    enum TravelType
    {
        TRAVEL_TYPE_GROUND = 0,
        TRAVEL_TYPE_SEA = 1,
        TRAVEL_TYPE_AIR = 2
    };

    // The guns of the damage, suppression and initiative questions, numbered
    // as Unit::Gun numbers them; 0 (no gun) is a programming error there.
    const int GUN_1 = 1;
    const int GUN_2 = 2;

    const int MAX_HEALTH = 10;
    const int MAX_EXPERIENCE = 5;

    // From the unit tables.
    int GetMovementRange(UnitType type);
    int GetMaxAmmoGun1(UnitType type);
    bool HasUnlimitedAmmoGun1(UnitType type);
    int GetVisionRange(UnitType type);
    int GetCost(UnitType type);
    int GetTransportCapacity(UnitType type);
    // The range of gun 1 or gun 2; a minimum of 0 means the type lacks it.
    int GetMinRange(UnitType type, int gun);
    int GetMaxRange(UnitType type, int gun);
    int GetMovementCost(UnitType type, TerrainType terrain);
    int GetTerrainDefenseModifier(UnitType type, TerrainType terrain);
    int GetVisionRangeModifier(UnitType type, TerrainType terrain);
    int GetDamage(UnitType attacker, UnitType target, int gun, int multiplier);
    int GetSuppression(UnitType attacker, UnitType target, int gun);
    int GetInitiative(UnitType attacker, UnitType target, int gun);
    int GetRepair(UnitType actingType, UnitType targetType);
    // Whether the carrier type may carry the cargo type at all (room aside).
    bool CanCarry(UnitType carrier, UnitType cargo);

    // Fixed facts.
    int GetTravelType(UnitType type);
    bool IsAir(UnitType type);
    bool IsSea(UnitType type);
    bool IsFootSoldier(UnitType type);
    bool IsTransport(UnitType type);
    bool CanCapture(UnitType type, TerrainType terrain);
    bool CanBeBuiltAt(UnitType type, TerrainType terrain);
    bool CanBeRepairedAt(UnitType type, TerrainType terrain);
    bool CanMoveThrough(UnitType moving, UnitType standing);

    // Names.
    const char* GetUnitTypeText(UnitType type);
    const char* GetUnitFilePrefix(UnitType type);
    const char* GetUnitIconFilename(UnitType type);
    const char* GetHalfSizeUnitIconFilename(UnitType type, Team team);
}
