#pragma once

#include "game/tile_list.h"

class Game;

// The tiles of the board that can be owned (cities, factories, capitals,
// airports, seaports), rows from the top. Searches for buildings walk this
// short list instead of the whole board; it is read once, as terrain does
// not change during a match.
class BuildingTiles
{
public:
    explicit BuildingTiles(const Game* game) : mGame(game), mRead(false) {}

    const TileList& Get() const;

private:
    const Game* mGame;
    mutable bool mRead;
    mutable TileList mTiles;
};
