// The map block at the start of every map file, save game and network
// start: any bytes must give a map or null. A map that loads must answer
// every question about its tiles and write back exactly the bytes it was
// read from.
#include "data_stream/memory_data_stream.h"
#include "game/map.h"
#include "support/fuzz_require.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
    volatile int64_t gSink;

    void AskEveryTile(const Map& map)
    {
        int64_t sum = 0;
        const int width = map.GetTileCountX();
        const int height = map.GetTileCountY();
        for (int y = -1; y <= height; ++y)
        {
            for (int x = -1; x <= width; ++x)
            {
                sum += map.GetTerrainType(x, y);
                sum += map.GetUnitId(x, y);
                sum += map.GetOwner(x, y);
                sum += map.GetMaxHealth(x, y);
                sum += map.IsOffLimits(x, y);
                sum += map.GetDistance(0, 0, x, y);
                if (x >= 0 && x < width && y >= 0 && y < height)
                    sum += map.GetHealth(x, y);
            }
        }
        for (int team = TEAM_ALLIES; team <= TEAM_NOBODY; ++team)
        {
            sum += map.GetCityCount(static_cast<Team>(team));
            for (int terrain = 0; terrain < TERRAIN_TYPE_COUNT; ++terrain)
                sum += map.GetBuildingCount(static_cast<TerrainType>(terrain), static_cast<Team>(team));
        }
        gSink = sum;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    MemoryDataStream stream(bytes);
    std::unique_ptr<Map> map(Map::Load(stream));
    if (!map)
        return 0;

    AskEveryTile(*map);

    MemoryDataStream written;
    FUZZ_REQUIRE(map->Save(written));
    FUZZ_REQUIRE(written.GetBytes() == bytes.substr(0, stream.GetReadPosition()));
    return 0;
}
