#pragma once

#include "ai/building_tiles.h"
#include "game/game_types.h"

#include <cstdint>

class Game;
class Unit;

// How near a tile lies to what a unit is drawn to: the units of a team, the
// cargo a transport could pick up, the buildings still to be taken. All in
// hex distances; of equally near ones the first met counts (units by index,
// tiles row by row).
class Proximity
{
public:
    explicit Proximity(const Game* game) : mGame(game), mBuildings(game) {}

    // The sum of the squared distances from the tile to every unit of the
    // team other than `unit` that stands on the map. Wraps around like the
    // unsigned 32-bit sum it is.
    uint32_t GetSummedDistanceToUnits(const Unit* unit, int tileX, int tileY, Team team) const;
    // From the tile to the nearest own unit on the map that the transport
    // can take aboard now; false, with `distance` untouched, when none.
    bool FindDistanceToNearestCargo(const Unit* transport, int tileX, int tileY, int& distance) const;
    // From the tile to the nearest building that `team` does not own; false,
    // with `distance` untouched, when none.
    bool FindDistanceToNearestCapturableBuilding(Team team, int tileX, int tileY, int& distance) const;

private:
    const Game* mGame;
    BuildingTiles mBuildings;
};
