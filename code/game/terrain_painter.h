#pragma once

#include "game/game_types.h"

class Game;

// The map editor's hold on the board of a match made for editing
// (Game::CreateNewMap, or a mission's map loaded to be changed): it paints
// terrain and building owners straight into the map, which no command does,
// and writes the map file. Units are placed and removed by commands, through
// a GameControl, as everywhere else.
//
// Painting is the one change of a match outside its commands, so it is
// refused in a network match, where the other computer would never see it.
class TerrainPainter
{
public:
    explicit TerrainPainter(Game& game) : mGame(&game) {}

    // Also makes terrain that cannot be owned ownerless and restores the
    // tile's building health. False, changing nothing, for a tile off the
    // map, a value that is no terrain type, or a network match.
    bool SetTerrainType(int tileX, int tileY, TerrainType terrainType);
    // Ignored by terrain that cannot be owned. False, changing nothing, for
    // a tile off the map, a value that is no side (allies, axis, nobody), or
    // a network match.
    bool SetOwner(int tileX, int tileY, Team team);

    // Writes the map, its units and the turn state as the mission's map
    // file (see Game::SaveMap), set up for the allies' first turn, while
    // the match itself stays where it is. False when nothing was written.
    bool SaveMap();

private:
    bool CanPaint(int tileX, int tileY) const;

    Game* mGame;
};
