#pragma once

#include "game/game_types.h"

// What the scenarios do that the test checks in the files they leave.
namespace ScenarioValues
{
    // The pause scenario's save, in its vs-cpu mission.
    const char* const SAVE_TITLE = "Before the attack";
    const char* const ENDGAME_MISSION = "Endgame";

    // What the editor scenario paints, all on the left half, which `m`
    // copies turned onto the right half with the sides swapped.
    struct Paint
    {
        TerrainType terrain;
        Team team;
        int tileX;
        int tileY;
    };
    const Paint PAINTS[] = {
        {TERRAIN_TYPE_CAPITAL_CITY, TEAM_ALLIES, 2, 5},
        {TERRAIN_TYPE_CITY, TEAM_ALLIES, 4, 3},
        {TERRAIN_TYPE_FACTORY, TEAM_ALLIES, 3, 7},
        {TERRAIN_TYPE_FOREST, TEAM_NOBODY, 5, 6},
    };
    // Where the editor scenario keeps its first save, for the test.
    const char* const KEPT_MAP_FILE = "data/missions/first-save.map";
    // And the allies' tank it places.
    const int TANK_X = 4;
    const int TANK_Y = 5;
    const int MAP_WIDTH = 14;
    const int MAP_HEIGHT = 12;
}
