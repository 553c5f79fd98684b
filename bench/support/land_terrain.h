#pragma once

#include "game/game_types.h"

#include <random>

// A land terrain drawn with the weights of an ordinary battlefield: mostly
// grass, some road and forest, a river, a mountain or a city here and there.
// The benchmarks build their synthetic boards from it, the same board every
// run for the same engine seed.
TerrainType RandomLandTerrain(std::mt19937& engine);
