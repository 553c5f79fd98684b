#pragma once

#include "ai/team_units.h"
#include "game/game_types.h"
#include "game/tile_list.h"
#include "game/unit.h"

#include <cstdint>
#include <vector>

class Game;

// The sum of the squared distances from a tile to each unit of a team that
// stands on the map, as move choice weighs destinations by it. A sum once
// worked out is kept and brought up to date by the moves made since, a few
// steps where the whole army would take hundreds: through a turn the enemies
// stand still and the own units move one at a time.
class UnitDistanceSums
{
public:
    UnitDistanceSums(const Game* game, Team team) : mGame(game), mTeam(team), mTeamUnits(game) {}

    // Takes in where the team's units stand now, and which of them the
    // sums leave out (none when `excluded` is not one of them): called
    // before the sums are asked for once the match may have changed.
    void Update(const Unit* excluded);
    // Over the team's units on the map but the one left out, as they stood
    // at the last update. Wraps around like the unsigned 32-bit sum it is.
    uint32_t Get(int tileX, int tileY) const;

private:
    // Where one of the team's units stood at the last update.
    struct Standing
    {
        int tileX;
        int tileY;
        bool onMap;

        bool operator==(const Standing& other) const
        {
            return tileX == other.tileX && tileY == other.tileY && onMap == other.onMap;
        }
    };
    // A unit that came to a tile (1) or left it (the 32-bit -1), so that a
    // kept sum only adds the change's squared distance times it.
    struct Change
    {
        int tileX;
        int tileY;
        uint32_t sign;
    };

    static Standing GetStanding(const Unit* unit)
    {
        return Standing{unit->GetTileX(), unit->GetTileY(), !unit->IsInTransport()};
    }
    // Starts afresh from where the team's units stand, every sum forgotten.
    void Reset();

    const Game* mGame;
    Team mTeam;
    TeamUnits mTeamUnits;
    // The unit list version the standings follow, entry for entry.
    int mVersion = -1;
    // The turn and the team whose turn it was at the last look at where the
    // units stand.
    int mLookedInTurn = -1;
    Team mLookedWhileTeam = TEAM_ALLIES;
    std::vector<Standing> mStandings;
    int mOnMapCount = 0;
    // The tiles of the standings on the map, gathered again after a change
    // when a sum is next worked out afresh.
    mutable TileList mOnMapTiles;
    mutable bool mOnMapTilesStale = true;
    std::vector<Change> mChanges;
    // Where the unit left out stands, if it is one of the team's on the map.
    bool mHasExcluded = false;
    Standing mExcluded = {0, 0, false};
    // Per tile its sum and how many of the changes it counts; -1 when it has
    // not been worked out.
    mutable std::vector<uint32_t> mSums;
    mutable std::vector<int> mChangesCounted;
};
