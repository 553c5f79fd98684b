#pragma once

#include "game/player.h"

#include <string>

class Game;

// A shipped versus mission ("data/missions/versus/<name>.mis" of the
// working folder) started as the versus screen starts it: players of the
// given types, empty decks, fog as asked. Null when it cannot be loaded.
Game* LoadShippedVersusMission(const std::string& name, Player::Type allies, Player::Type axis, bool fog = false);
