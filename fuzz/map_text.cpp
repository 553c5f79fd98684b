// The text maps that mapc turns into map files: any text must either parse
// into a map whose every tile and unit can be read, or give one error.
#include "mapc/map_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
    volatile int64_t gSink;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    MapText map;
    MapTextError error;
    if (!map.Parse(text, error))
    {
        gSink = static_cast<int64_t>(FormatMapTextError("fuzz.txt", error).size());
        return 0;
    }
    int64_t sum = 0;
    for (int y = 0; y < map.GetTileCountY(); ++y)
    {
        for (int x = 0; x < map.GetTileCountX(); ++x)
        {
            sum += map.GetTerrainType(x, y) + map.GetOwner(x, y) + map.GetTilePosition(x, y).mLine;
            sum += static_cast<int64_t>(MapText::GetTileCode(map.GetTerrainType(x, y), map.GetOwner(x, y)).size());
        }
    }
    for (const MapTextUnit& unit : map.GetUnits())
        sum += unit.mTileX + unit.mTileY + static_cast<int64_t>(MapText::GetUnitCode(unit.mType, unit.mTeam).size());
    gSink = sum;
    return 0;
}
