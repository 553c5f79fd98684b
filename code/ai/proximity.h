#pragma once

#include "ai/building_tiles.h"
#include "game/game_types.h"

#include <cstdint>

class Game;
class TileList;
class Unit;

// How near a tile lies to what a unit is drawn to: the units of a team, the
// cargo a transport could pick up, the buildings still to be taken. All in
// hex distances; of equally near ones the first met counts (units by index,
// tiles row by row).
class Proximity
{
public:
    explicit Proximity(const Game* game) : mGame(game), mBuildings(game) {}

    // The tiles of every unit of the team other than `unit` that stands on
    // the map, in unit order: those a tile's summed distance to the team's
    // units is taken over (UnitDistanceSums).
    void CollectUnitTiles(const Unit* unit, Team team, TileList& unitTiles) const;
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
