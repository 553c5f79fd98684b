/*
 * Builds the board for the lockstep matches as a 16 by 12 map and writes it as a map file, and
 * gives each team its deck of cards. WriteCrossingMap paints the terrain first, then places the
 * allied army and then the axis army on the builder. Every allied tile and unit is copied to the
 * tile turned half a circle for the axis. MakeCrossingDeck is separate: it turns a fixed list of
 * card names into a new deck for each call.
 */
#include "crossing_board.h"

#include "game/card_factory.h"
#include "game/deck.h"
#include "game/map.h"
#include "game/unit.h"
#include "support/match_builder.h"

#include <vector>

namespace
{
    // Each row of ALLIED_HALF must be exactly WIDTH letters long, and there are HEIGHT / 2 rows.
    // Painting also depends on HEIGHT being even, so that the turned rows fill the other half with
    // no gap or overlap.
    const int WIDTH = 16;
    const int HEIGHT = 12;

    // The allied half, rows 0 to 5; upper-case buildings are the allies',
    // the others nobody's. '.' grass, 'f' forest, 'm' mountains, 'r' river,
    // '~' lake, '=' road, 'c' city, 'F' factory, 'C' capital city,
    // 'A' airport, 'S' seaport, 'b' bridge.
    const char* const ALLIED_HALF[HEIGHT / 2] = {
        "................",
        ".C.F.f..c..f.A..",
        ".==F==.m..f..==.",
        "..f..c.rbS.....m",
        "...m..~~~~~~..c.",
        ".f.c.~~~~~~~~.f.",
    };

    // Any letter not listed falls to grass, including '.'. Upper and lower case give different
    // terrain here; only PaintTerrain reads the case to decide who owns the tile.
    TerrainType TerrainOf(char letter)
    {
        switch (letter)
        {
        case 'f':
            return TERRAIN_TYPE_FOREST;
        case 'm':
            return TERRAIN_TYPE_MOUNTAINS;
        case 'r':
            return TERRAIN_TYPE_RIVER;
        case '~':
            return TERRAIN_TYPE_LAKE;
        case '=':
            return TERRAIN_TYPE_ROAD;
        case 'c':
            return TERRAIN_TYPE_CITY;
        case 'F':
            return TERRAIN_TYPE_FACTORY;
        case 'C':
            return TERRAIN_TYPE_CAPITAL_CITY;
        case 'A':
            return TERRAIN_TYPE_AIRPORT;
        case 'S':
            return TERRAIN_TYPE_SEAPORT;
        case 'b':
            return TERRAIN_TYPE_BRIDGE;
        default:
            return TERRAIN_TYPE_GRASS;
        }
    }

    struct Placement
    {
        UnitType mType;
        int mTileX;
        int mTileY;
        int mHealth;
        // Carried from the start; UNIT_TYPE_COUNT for none.
        UnitType mCargo;
    };

    // The allied army; the axis stands on the same tiles turned.
    const Placement ALLIED_ARMY[] = {
        {UNIT_TYPE_INFANTRY, 4, 2, 10, UNIT_TYPE_COUNT},
        {UNIT_TYPE_INFANTRY, 5, 2, 6, UNIT_TYPE_COUNT},
        {UNIT_TYPE_INFANTRY, 2, 3, 10, UNIT_TYPE_COUNT},
        {UNIT_TYPE_INFANTRY, 14, 5, 10, UNIT_TYPE_COUNT},
        {UNIT_TYPE_TANK, 6, 3, 10, UNIT_TYPE_COUNT},
        {UNIT_TYPE_ARTILLERY, 4, 3, 10, UNIT_TYPE_COUNT},
        {UNIT_TYPE_SNIPER, 8, 2, 10, UNIT_TYPE_COUNT},
        {UNIT_TYPE_TRUCK, 2, 4, 10, UNIT_TYPE_INFANTRY},
        {UNIT_TYPE_FLAMETHROWER, 1, 4, 10, UNIT_TYPE_COUNT},
        {UNIT_TYPE_ZEPPELIN, 12, 2, 10, UNIT_TYPE_FLAMETHROWER},
        {UNIT_TYPE_FIGHTER, 12, 1, 10, UNIT_TYPE_COUNT},
        {UNIT_TYPE_ANTI_AIR, 10, 3, 10, UNIT_TYPE_COUNT},
        {UNIT_TYPE_TRANSPORT_SHIP, 8, 4, 10, UNIT_TYPE_TANK},
        {UNIT_TYPE_CRUISER, 10, 5, 10, UNIT_TYPE_COUNT},
        {UNIT_TYPE_MACHINE_GUN, 13, 3, 10, UNIT_TYPE_COUNT},
        {UNIT_TYPE_BOMBER, 12, 3, 10, UNIT_TYPE_COUNT},
    };

    void PaintTerrain(Map& map)
    {
        for (int tileY = 0; tileY < HEIGHT / 2; ++tileY)
        {
            for (int tileX = 0; tileX < WIDTH; ++tileX)
            {
                const char letter = ALLIED_HALF[tileY][tileX];
                // Turning half a circle mirrors both coordinates. For example, the allied capital
                // at (1, 1) becomes the axis capital at (14, 10).
                const int turnedX = WIDTH - 1 - tileX;
                const int turnedY = HEIGHT - 1 - tileY;
                map.SetTerrainType(tileX, tileY, TerrainOf(letter));
                map.SetTerrainType(turnedX, turnedY, TerrainOf(letter));
                // An upper-case letter gives the tile to the allies on this half and to the axis
                // on the turned half. So 'C' is owned by a side, while 'c' belongs to nobody on
                // both halves.
                const bool owned = letter >= 'A' && letter <= 'Z';
                map.SetOwner(tileX, tileY, owned ? TEAM_ALLIES : TEAM_NOBODY);
                map.SetOwner(turnedX, turnedY, owned ? TEAM_AXIS : TEAM_NOBODY);
            }
        }
    }

    void PlaceArmy(MatchBuilder& board, Team team)
    {
        for (const Placement& placement : ALLIED_ARMY)
        {
            const bool turned = team == TEAM_AXIS;
            // Units use the same turn as the terrain, so they keep the same ground. For example,
            // the truck at (2, 4) stands on (13, 7) for the axis.
            const int tileX = turned ? WIDTH - 1 - placement.mTileX : placement.mTileX;
            const int tileY = turned ? HEIGHT - 1 - placement.mTileY : placement.mTileY;
            const UnitId unitId = board.AddUnit(placement.mType, team, tileX, tileY);
            // Health comes from the table, so the infantry at (5, 2) starts at 6, beside a
            // full-health infantry at (4, 2).
            board.GetUnit(unitId).SetHealth(placement.mHealth);
            // UNIT_TYPE_COUNT in mCargo means the unit carries nothing, so AddCargo is skipped.
            if (placement.mCargo != UNIT_TYPE_COUNT)
                board.AddCargo(placement.mCargo, unitId);
        }
    }
}

bool WriteCrossingMap(const std::string& path)
{
    MatchBuilder board(WIDTH, HEIGHT);
    PaintTerrain(board.GetMap());
    PlaceArmy(board, TEAM_ALLIES);
    PlaceArmy(board, TEAM_AXIS);
    return board.WriteMapFile(path);
}

Deck* MakeCrossingDeck(Team team)
{
    // The hands are indexed by the team value, one list per team. They are built once, but every
    // call creates fresh cards from the names through the card factory.
    static const std::vector<std::string> HANDS[TEAM_COUNT] = {
        {"Funds ($5,000)", "Reinforcements", "Double Damage", "Lift Fog", "Medic", "Blitz", "+Monocle"},
        {"Poison Gas", "Mud", "Rust", "Reload", "Fortify", "Mechanic", "Funds ($10,000)"},
    };
    Deck* deck = new Deck();
    for (const std::string& name : HANDS[team])
        deck->AddCard(CardFactory::GetSingleton()->CreateCard(name));
    return deck;
}
