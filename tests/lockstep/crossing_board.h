#pragma once

#include "game/game_types.h"

#include <string>

class Deck;

// The board of the lockstep matches: two armies of every kind of unit face
// each other across a lake, with factories, airports and seaports for
// buying, neutral cities to capture, loaded trucks, zeppelins and transport
// ships, and damaged infantry that can merge. The axis half is the allied
// half turned half a circle.

// Writes the board as the map file that the fixture mission
// "lockstep/crossing.mis" names; false when it could not be written.
bool WriteCrossingMap(const std::string& path);

// A team's deck for the match: a different hand of cards for each side,
// lasting ones and instant ones. The caller owns it.
Deck* MakeCrossingDeck(Team team);
