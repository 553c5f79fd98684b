#pragma once

#include "ai/building_tiles.h"
#include "ai/team_units.h"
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
    explicit Proximity(const Game* game) : mGame(game), mBuildings(game), mTeamUnits(game) {}

    // The tiles of the own units on the map that the transport can take
    // aboard now, in unit order.
    void CollectCargoTiles(const Unit* transport, TileList& cargoTiles) const;
    // From the tile to the nearest of the tiles; false, with `distance`
    // untouched, when there are none.
    bool FindDistanceToNearest(const TileList& tiles, int tileX, int tileY, int& distance) const;
    // From the tile to the nearest building that `team` does not own; false,
    // with `distance` untouched, when none.
    bool FindDistanceToNearestCapturableBuilding(Team team, int tileX, int tileY, int& distance) const;

private:
    const Game* mGame;
    BuildingTiles mBuildings;
    TeamUnits mTeamUnits;
};
