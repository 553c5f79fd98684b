#pragma once

#include "mapc/map_text.h"

// Whether a map read from text can be played by the game's own rules: no
// unit or building on the border that units cannot enter (Map::IsOffLimits),
// no unit on terrain that its type cannot enter (the movement costs of the
// unit tables, which must be loaded), and one capital for each side.
// Fills `error` with the first fault found.
bool CheckMapText(const MapText& map, MapTextError& error);
