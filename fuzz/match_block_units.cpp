// The map block followed by unit records, as a match block holds them: any
// bytes must give units or null. Units that load must answer every question
// about them, move with their cargo however damaged the cargo ids are, and
// write back exactly the bytes they were read from.
#include "data_stream/memory_data_stream.h"
#include "game/map.h"
#include "game/unit.h"
#include "support/fuzz_require.h"
#include "support/shipped_content.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
    volatile int64_t gSink;

    // More than any map of the game fields, few enough to stay fast.
    const int MAX_UNITS = 64;

    // The match's side of the cargo lookup: ids are whatever the records say.
    class LoadedUnits : public UnitLookup
    {
    public:
        Unit* GetUnit(UnitId unitId) override
        {
            for (const std::unique_ptr<Unit>& unit : mUnits)
            {
                if (unit->GetUnitId() == unitId)
                    return unit.get();
            }
            return nullptr;
        }

        std::vector<std::unique_ptr<Unit>> mUnits;
    };

    int64_t AskEverything(const Unit& unit)
    {
        int64_t sum = unit.GetMovementRange();
        sum += unit.GetMinAttackRange();
        sum += unit.GetMaxAttackRange();
        sum += unit.GetMaxAmmoGun1();
        sum += unit.IsOutOfAmmo();
        sum += unit.GetVisionRange();
        sum += unit.GetTravelType();
        sum += unit.IsTransport();
        for (int slot = -1; slot <= unit.GetTransportUnitsCount(); ++slot)
            sum += unit.GetTransportUnit(slot);
        for (int terrain = 0; terrain < TERRAIN_TYPE_COUNT; ++terrain)
        {
            const TerrainType terrainType = static_cast<TerrainType>(terrain);
            sum += unit.GetMovementCost(terrainType);
            sum += unit.GetTerrainDefenseModifier(terrainType);
            sum += unit.GetVisionRangeModifier(terrainType);
            sum += unit.CanCapture(terrainType);
        }
        for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
        {
            const UnitType otherType = static_cast<UnitType>(type);
            sum += unit.CanTransport(otherType);
            sum += unit.Zoc(otherType);
            sum += unit.GetRepair(otherType);
            for (int distance = 0; distance <= 6; ++distance)
            {
                for (bool counterattack : {false, true})
                {
                    const Unit::Gun gun = Unit::ChooseGun(&unit, otherType, distance, counterattack);
                    sum += gun;
                    if (gun != Unit::GUN_NONE)
                        sum += Unit::GetDamage(unit.GetUnitType(), otherType, gun, unit.GetDamageMultiplier());
                }
            }
        }
        return sum;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ShippedContent::CreateTables();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    MemoryDataStream stream(bytes);
    std::unique_ptr<Map> map(Map::Load(stream));
    if (!map)
        return 0;

    LoadedUnits units;
    const size_t unitsStart = stream.GetReadPosition();
    size_t unitsEnd = unitsStart;
    while (units.mUnits.size() < MAX_UNITS && stream.GetReadPosition() < bytes.size())
    {
        std::unique_ptr<Unit> unit(Unit::Load(&units, stream, *map));
        if (!unit)
            break;
        units.mUnits.push_back(std::move(unit));
        unitsEnd = stream.GetReadPosition();
    }

    // Written back, the units read again into the same records; only the
    // encoding of the flags may differ from the input (any non-zero low
    // byte reads as true, but true is written as 1).
    MemoryDataStream written;
    for (const std::unique_ptr<Unit>& unit : units.mUnits)
        FUZZ_REQUIRE(unit->Save(written));
    FUZZ_REQUIRE(written.GetBytes().size() == unitsEnd - unitsStart);
    LoadedUnits reread;
    MemoryDataStream rereadStream(written.GetBytes());
    MemoryDataStream rewritten;
    for (size_t index = 0; index < units.mUnits.size(); ++index)
    {
        std::unique_ptr<Unit> unit(Unit::Load(&reread, rereadStream, *map));
        FUZZ_REQUIRE(unit && unit->Save(rewritten));
    }
    FUZZ_REQUIRE(rewritten.GetBytes() == written.GetBytes());

    int64_t sum = 0;
    for (const std::unique_ptr<Unit>& unit : units.mUnits)
    {
        sum += AskEverything(*unit);
        Unit copy(*unit);
        copy.SetTileX(0);
        sum += AskEverything(copy);
    }
    // Cargo ids come from the file: chains may loop or name units that do
    // not exist, and moving must still end.
    for (const std::unique_ptr<Unit>& unit : units.mUnits)
    {
        unit->SetTileX(map->GetTileCountX() - 1);
        unit->SetTileY(map->GetTileCountY() - 1);
        unit->Damage(3);
        sum += unit->GetHealth() + unit->GetSuppression();
    }
    gSink = sum;
    return 0;
}
