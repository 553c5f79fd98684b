#pragma once

#include "game/player.h"

#include <string>
#include <vector>

class Map;
class MapText;

// Matches built from the shipped versus missions and their text maps, in
// the stream forms that come from outside: the whole match of save games
// and the network start, and the match block of map files. Needs the
// shipped tables and card texts (ShippedContent).
namespace ShippedMatches
{
    // The shipped text maps that have a mission file of the same name
    // ("skirmish", ...), sorted.
    std::vector<std::string> Names();

    // The map file's match block of the mission: the board and units of
    // its text map, state 1, turn 1, team 0. Empty when the map cannot be read.
    std::string MatchBlock(const std::string& name);

    // The match of a save game or the network start (mission record,
    // players block, options, match block), as the mission starts with the
    // given players and empty decks. Empty when the mission cannot start.
    std::string WholeMatch(const std::string& name, Player::Type allies, Player::Type axis, bool fogOfWar);

    // The same from files named by the caller: a mission file and a text map.
    std::string MatchBlockFromFile(const std::string& textMapPath);
    std::string WholeMatchFromFiles(const std::string& missionPath, const std::string& textMapPath,
                                    Player::Type allies, Player::Type axis, bool fogOfWar);
}
