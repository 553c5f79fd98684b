// Writes the binary starting points of the fuzzers with the game's own
// writers, so that the seeds follow the formats as they change:
//   seed_writer OUTPUT_FOLDER TEXT_MAP...
// makes OUTPUT_FOLDER/<target>/<name> for each binary reader, from the
// shipped text maps and a few small hand-made cases.
#include "data_stream/memory_data_stream.h"
#include "game/map.h"
#include "game/unit.h"
#include "mapc/map_text.h"
#include "support/shipped_content.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    namespace fs = std::filesystem;

    struct NamedMap
    {
        std::string mName;
        std::unique_ptr<Map> mMap;
        std::vector<MapTextUnit> mUnits;
    };

    bool WriteSeed(const fs::path& folder, const std::string& target, const std::string& name,
                   const std::string& bytes)
    {
        const fs::path targetFolder = folder / target;
        std::error_code error;
        fs::create_directories(targetFolder, error);
        std::ofstream out(targetFolder / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    }

    // The board of a text map, with its units numbered in reading order.
    std::unique_ptr<Map> MapFromText(const MapText& text)
    {
        std::unique_ptr<Map> map(new Map(text.GetTileCountX(), text.GetTileCountY()));
        for (int y = 0; y < text.GetTileCountY(); ++y)
        {
            for (int x = 0; x < text.GetTileCountX(); ++x)
            {
                map->SetTerrainType(x, y, text.GetTerrainType(x, y));
                map->SetOwner(x, y, text.GetOwner(x, y));
            }
        }
        UnitId id = 0;
        for (const MapTextUnit& unit : text.GetUnits())
            map->SetUnitId(unit.mTileX, unit.mTileY, id++);
        return map;
    }

    bool ReadTextMap(const std::string& path, NamedMap& named)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        MapText mapText;
        MapTextError error;
        if (!in || !mapText.Parse(text.str(), error))
        {
            std::fprintf(stderr, "%s\n", FormatMapTextError(path, error).c_str());
            return false;
        }
        named.mName = fs::path(path).stem().string();
        named.mMap = MapFromText(mapText);
        named.mUnits = mapText.GetUnits();
        return true;
    }

    std::vector<NamedMap> HandMadeMaps()
    {
        std::vector<NamedMap> maps;
        maps.push_back({"one_tile", std::unique_ptr<Map>(new Map(1, 1)), {}});
        std::unique_ptr<Map> small(new Map(4, 3));
        small->SetTerrainType(1, 1, TERRAIN_TYPE_CAPITAL_CITY);
        small->SetOwner(1, 1, TEAM_ALLIES);
        small->SetTerrainType(2, 1, TERRAIN_TYPE_FACTORY);
        small->SetOwner(2, 1, TEAM_AXIS);
        small->SetUnitId(2, 1, 0);
        small->SetUnitId(1, 1, 1);
        const std::vector<MapTextUnit> units = {
            {UNIT_TYPE_TRANSPORT_SHIP, TEAM_AXIS, 2, 1, {0, 0}},
            {UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1, {0, 0}},
        };
        maps.push_back({"small", std::move(small), units});
        return maps;
    }

    std::string MapBlock(const Map& map)
    {
        MemoryDataStream stream;
        map.Save(stream);
        return stream.GetBytes();
    }

    // The map block and the unit records of a match block, units numbered
    // as on the map.
    std::string MapBlockAndUnits(const NamedMap& named)
    {
        MemoryDataStream stream;
        named.mMap->Save(stream);
        UnitId id = 0;
        for (const MapTextUnit& placed : named.mUnits)
        {
            Unit unit(nullptr, id++, placed.mType, placed.mTeam, placed.mTileX, placed.mTileY);
            unit.Save(stream);
        }
        return stream.GetBytes();
    }
}

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER TEXT_MAP...\n", argv[0]);
        return 2;
    }
    const fs::path folder = argv[1];
    ShippedContent::CreateTables();
    std::vector<NamedMap> maps = HandMadeMaps();
    bool ok = true;
    for (int index = 2; index < argc; ++index)
    {
        NamedMap named;
        if (ReadTextMap(argv[index], named))
            maps.push_back(std::move(named));
        else
            ok = false;
    }
    for (const NamedMap& named : maps)
    {
        ok = WriteSeed(folder, "map_block", named.mName, MapBlock(*named.mMap)) && ok;
        ok = WriteSeed(folder, "match_block_units", named.mName, MapBlockAndUnits(named)) && ok;
    }
    return ok ? 0 : 1;
}
