#pragma once

#include "game/game.h"
#include "game/map.h"
#include "game/unit.h"
#include "utils/math.h"

#include <deque>
#include <vector>

// The movement rules restated plainly, so that the tests can check the path
// finders' answers without trusting their bookkeeping.
namespace PathRules
{
    const int UNREACHED = -1;

    // Whether the unit's terrain allows the tile at all.
    inline bool IsEnterable(const Map& map, const Unit& unit, int x, int z)
    {
        return map.IsOnMap(x, z) && !map.IsOffLimits(x, z) && unit.GetMovementCost(map.GetTerrainType(x, z)) > 0;
    }

    // The movement a step takes when `spent` has been spent before it; a
    // step into or out of an enemy's zone of control takes all that is left.
    inline int StepCost(const Game& game, const Unit& unit, int fromX, int fromZ, int toX, int toZ, int spent,
                        bool zonesCount)
    {
        int cost = unit.GetMovementCost(game.GetMap()->GetTerrainType(toX, toZ));
        if (zonesCount && (game.ZocTest(&unit, fromX, fromZ, true) || game.ZocTest(&unit, toX, toZ, true)))
            cost = Max(cost, unit.GetMovementRange() - spent);
        return cost;
    }

    // The fewest steps from the tile to every tile over enterable tiles,
    // units and zones aside; UNREACHED where there is no way.
    inline std::vector<int> StepCounts(const Map& map, const Unit& unit, int startX, int startZ)
    {
        const int width = map.GetTileCountX();
        std::vector<int> steps(static_cast<size_t>(width * map.GetTileCountY()), UNREACHED);
        std::deque<std::pair<int, int>> queue;
        steps[startZ * width + startX] = 0;
        queue.emplace_back(startX, startZ);
        while (!queue.empty())
        {
            const std::pair<int, int> tile = queue.front();
            queue.pop_front();
            for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
            {
                int x = 0;
                int z = 0;
                Map::GetNextTile(tile.first, tile.second, static_cast<Direction>(direction), x, z);
                if (!IsEnterable(map, unit, x, z) || steps[z * width + x] != UNREACHED)
                    continue;
                steps[z * width + x] = steps[tile.second * width + tile.first] + 1;
                queue.emplace_back(x, z);
            }
        }
        return steps;
    }
}
