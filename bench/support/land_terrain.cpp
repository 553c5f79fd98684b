/*
 * Draws a land terrain by picking one of twelve equally likely slots.
 */
#include "support/land_terrain.h"

TerrainType RandomLandTerrain(std::mt19937& engine)
{
    static const TerrainType WEIGHTED[] = {
        TERRAIN_TYPE_GRASS,  TERRAIN_TYPE_GRASS, TERRAIN_TYPE_GRASS,     TERRAIN_TYPE_GRASS,
        TERRAIN_TYPE_GRASS,  TERRAIN_TYPE_ROAD,  TERRAIN_TYPE_ROAD,      TERRAIN_TYPE_FOREST,
        TERRAIN_TYPE_FOREST, TERRAIN_TYPE_RIVER, TERRAIN_TYPE_MOUNTAINS, TERRAIN_TYPE_CITY,
    };
    // Grass fills 5 of the 12 slots, road and forest 2 each, and river, mountains and city 1 each.
    return WEIGHTED[std::uniform_int_distribution<int>(0, 11)(engine)];
}
