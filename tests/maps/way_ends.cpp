#include "way_ends.h"

#include "game/game_tables.h"
#include "game/map.h"
#include "game_view/terrain_joins.h"
#include "mapc/map_text.h"

#include <sstream>

namespace
{
    const TerrainType WAYS[] = {TERRAIN_TYPE_RIVER, TERRAIN_TYPE_ROAD};

    int Bit(int direction)
    {
        return 1 << (5 - direction);
    }

    bool CarriesWay(TerrainType terrain, TerrainType way)
    {
        return terrain == way || terrain == TERRAIN_TYPE_BRIDGE;
    }

    // The edges that the picture of a join leaves by, read from its suffix,
    // which names them as the river mouths name theirs ("ur_dl", "l_r").
    int EdgesDrawn(int mask)
    {
        const std::string suffix = TerrainJoins::GetSuffix(mask);
        int edges = 0;
        std::istringstream names(suffix);
        std::string name;
        while (std::getline(names, name, '_'))
            for (int d = 0; d < DIRECTION_COUNT; ++d)
                if (name == TerrainJoins::GetRiverMouthSuffix(static_cast<Direction>(d)))
                    edges |= Bit(d);
        // Without a picture of its own the terrain's picture reaches every edge.
        return edges == 0 ? TerrainJoins::SUFFIX_COUNT - 1 : edges;
    }

    // The edges by which the way's piece on a tile that carries it leaves
    // towards a tile that it does not join.
    int OpenEdges(const Map& map, int tileX, int tileY, TerrainType way)
    {
        const int joined = TerrainJoins::GetNeighbourMask(map, tileX, tileY, way, TERRAIN_TYPE_BRIDGE);
        return EdgesDrawn(joined) & ~joined;
    }

    // The road that runs into the wood from one side runs out of it on the
    // other, straight on: the road beyond leaves its tile towards the wood.
    bool RunsThroughWood(const Map& map, int woodX, int woodY, Direction side)
    {
        int beyondX = 0;
        int beyondY = 0;
        Map::GetNextTile(woodX, woodY, side, beyondX, beyondY);
        return map.IsOnMap(beyondX, beyondY) && CarriesWay(map.GetTerrainType(beyondX, beyondY), TERRAIN_TYPE_ROAD) &&
               (OpenEdges(map, beyondX, beyondY, TERRAIN_TYPE_ROAD) & Bit(Map::GetOppositeDirection(side))) != 0;
    }

    // Whether a way that leaves its last tile by `side` onto that tile goes on there.
    bool GoesOn(const Map& map, TerrainType way, int tileX, int tileY, Direction side)
    {
        if (!map.IsOnMap(tileX, tileY))
            return true;
        const TerrainType terrain = map.GetTerrainType(tileX, tileY);
        if (terrain == TERRAIN_TYPE_LAKE)
            return true;
        if (way == TERRAIN_TYPE_RIVER)
            return false;
        return Map::CanBeOwned(terrain) || (terrain == TERRAIN_TYPE_FOREST && RunsThroughWood(map, tileX, tileY, side));
    }

    const char* SideName(Direction side)
    {
        static const char* const names[DIRECTION_COUNT] = {"up-right", "right", "down-right",
                                                           "down-left", "left", "up-left"};
        return names[side];
    }
}

std::vector<LooseEnd> FindLooseEnds(const Map& map)
{
    std::vector<LooseEnd> ends;
    for (int y = 0; y < map.GetTileCountY(); ++y)
        for (int x = 0; x < map.GetTileCountX(); ++x)
            for (const TerrainType way : WAYS)
            {
                if (!CarriesWay(map.GetTerrainType(x, y), way))
                    continue;
                const int open = OpenEdges(map, x, y, way);
                for (int d = 0; d < DIRECTION_COUNT; ++d)
                {
                    const Direction side = static_cast<Direction>(d);
                    int beyondX = 0;
                    int beyondY = 0;
                    Map::GetNextTile(x, y, side, beyondX, beyondY);
                    if ((open & Bit(d)) && !GoesOn(map, way, beyondX, beyondY, side))
                        ends.push_back({way, x, y, side});
                }
            }
    return ends;
}

std::string DescribeLooseEnd(const Map& map, const LooseEnd& end)
{
    int beyondX = 0;
    int beyondY = 0;
    Map::GetNextTile(end.mTileX, end.mTileY, end.mSide, beyondX, beyondY);
    std::ostringstream text;
    text << GetTerrainName(end.mWay) << " at " << end.mTileX << "," << end.mTileY << " runs out "
         << SideName(end.mSide) << " onto " << GetTerrainName(map.GetTerrainType(beyondX, beyondY)) << " at "
         << beyondX << "," << beyondY;
    for (int y = end.mTileY - 2; y <= end.mTileY + 2; ++y)
        for (int x = end.mTileX - 2; x <= end.mTileX + 2; ++x)
            if (map.IsOnMap(x, y) && Map::CanBeOwned(map.GetTerrainType(x, y)) &&
                map.GetDistance(end.mTileX, end.mTileY, x, y) <= 2)
                text << "; " << GetTerrainName(map.GetTerrainType(x, y)) << " at " << x << "," << y << " close by";
    return text.str();
}

Map MakeMap(const MapText& text)
{
    Map map(text.GetTileCountX(), text.GetTileCountY());
    for (int y = 0; y < text.GetTileCountY(); ++y)
        for (int x = 0; x < text.GetTileCountX(); ++x)
        {
            map.SetTerrainType(x, y, text.GetTerrainType(x, y));
            map.SetOwner(x, y, text.GetOwner(x, y));
        }
    return map;
}
