// The unit and terrain tables file: any bytes must load as complete,
// incomplete or missing tables, and every value must then be readable.
#include "game/game_tables.h"
#include "game/unit_type_info.h"
#include "support/fuzz_file.h"

#include <cstddef>
#include <cstdint>

namespace
{
    // Folds every value into one number that the optimiser cannot drop.
    volatile int64_t gSink;

    void ReadEveryValue(const GameTables& tables)
    {
        int64_t sum = 0;
        for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
        {
            const UnitType unitType = static_cast<UnitType>(type);
            for (int stat = 0; stat < GameTables::STAT1_COUNT; ++stat)
                sum += tables.GetStat(static_cast<GameTables::Stat1>(stat), unitType);
            for (int target = 0; target < UNIT_TYPE_COUNT; ++target)
            {
                for (int stat = 0; stat < GameTables::STAT2_COUNT; ++stat)
                    sum += tables.GetStat(static_cast<GameTables::Stat2>(stat), unitType,
                                          static_cast<UnitType>(target));
            }
            for (int terrain = 0; terrain < TERRAIN_TYPE_COUNT; ++terrain)
            {
                for (int stat = 0; stat < GameTables::STAT3_COUNT; ++stat)
                    sum += tables.GetStat(static_cast<GameTables::Stat3>(stat), unitType,
                                          static_cast<TerrainType>(terrain));
            }
        }
        gSink = sum;
    }

    // The type questions that the rest of the game asks through the
    // program-wide tables, with the numbers of this file.
    void AskEveryTypeQuestion()
    {
        int64_t sum = 0;
        for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
        {
            const UnitType unitType = static_cast<UnitType>(type);
            // Each value on its own: the numbers come straight from the file
            // and their sum could overflow an int.
            sum += UnitTypeInfo::GetMovementRange(unitType);
            sum += UnitTypeInfo::GetMaxAmmoGun1(unitType);
            sum += UnitTypeInfo::HasUnlimitedAmmoGun1(unitType);
            sum += UnitTypeInfo::GetVisionRange(unitType);
            sum += UnitTypeInfo::GetCost(unitType);
            sum += UnitTypeInfo::GetTransportCapacity(unitType);
            for (int gun = UnitTypeInfo::GUN_1; gun <= UnitTypeInfo::GUN_2; ++gun)
            {
                sum += UnitTypeInfo::GetMinRange(unitType, gun);
                sum += UnitTypeInfo::GetMaxRange(unitType, gun);
            }
            for (int terrain = 0; terrain < TERRAIN_TYPE_COUNT; ++terrain)
            {
                const TerrainType terrainType = static_cast<TerrainType>(terrain);
                sum += UnitTypeInfo::GetMovementCost(unitType, terrainType);
                sum += UnitTypeInfo::GetTerrainDefenseModifier(unitType, terrainType);
                sum += UnitTypeInfo::GetVisionRangeModifier(unitType, terrainType);
            }
            for (int target = 0; target < UNIT_TYPE_COUNT; ++target)
            {
                const UnitType targetType = static_cast<UnitType>(target);
                for (int gun = UnitTypeInfo::GUN_1; gun <= UnitTypeInfo::GUN_2; ++gun)
                {
                    sum += UnitTypeInfo::GetDamage(unitType, targetType, gun, 1);
                    sum += UnitTypeInfo::GetSuppression(unitType, targetType, gun);
                    sum += UnitTypeInfo::GetInitiative(unitType, targetType, gun);
                }
                sum += UnitTypeInfo::GetRepair(unitType, targetType);
                sum += UnitTypeInfo::CanCarry(unitType, targetType);
            }
        }
        gSink = sum;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file("tables");
    if (!file.Write(data, size))
        return 0;

    GameTables tables(file.GetPath());
    ReadEveryValue(tables);

    if (GameTables::CreateSingleton(file.GetPath()))
    {
        AskEveryTypeQuestion();
        GameTables::DestroySingleton();
    }
    return 0;
}
