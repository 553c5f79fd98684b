#pragma once

#include "game/game_types.h"

#include <string>
#include <vector>

class Map;
class MapText;

// Where the rivers and roads of a map stop without running on, judged by
// what the battle map draws (game_view/terrain_joins).
//
// The pieces: a river piece lies on every river and bridge tile and joins
// the neighbouring river and bridge tiles; a road piece lies on every road
// and bridge tile (a bridge carries both) and joins the neighbouring road
// and bridge tiles. A piece's picture leaves its tile by the edges that its
// join suffix names. An edge by which it leaves towards a tile that it does
// not join is an end of the way: a piece with one neighbour runs straight on
// and leaves by the far side, a piece with none runs from left to right and
// has two ends. (A join without a picture of its own shows the terrain's
// picture, whose arms reach every edge; the join pictures test keeps those
// off the shipped maps.)
//
// An end is sound where the player sees the way go on:
// - off the map: the way runs on beyond the edge. The ragged border tiles
//   are on the map and drawn, so a way that stops on the tile before one
//   stops short of the edge;
// - a river into a lake, which draws the river's mouth there;
// - a road into a building, whose streets it becomes, or down to a lake's
//   shore, a landing;
// - a road into a wood of one tile out of which it runs on straight (the
//   road beyond leaves its tile towards the wood): the trees stand over the
//   road where it runs through them.
// Anywhere else (grass, mountains, a wood the road does not leave again, a
// river without a bridge) the way goes nowhere. So a building that a road
// leads to joins it only when the road's last piece runs into the building:
// a road that stops beside it, or a tile short of it, leaves its last piece
// onto open ground and is such an end too. Its message names the buildings
// close by, the one it was meant to reach among them.
struct LooseEnd
{
    // TERRAIN_TYPE_RIVER or TERRAIN_TYPE_ROAD: the way whose piece it is.
    TerrainType mWay;
    int mTileX;
    int mTileY;
    // The edge by which the piece leaves its tile.
    Direction mSide;
};

std::vector<LooseEnd> FindLooseEnds(const Map& map);

// "river at 9,3 runs out down-right onto grass at 10,4", and the buildings
// within two tiles of the end.
std::string DescribeLooseEnd(const Map& map, const LooseEnd& end);

// The terrain and owners of a text map on a board of the game.
Map MakeMap(const MapText& text);
