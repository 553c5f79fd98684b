/*
 * Keeps the sum of squared distances from each tile to a team's units and updates it step by step.
 * Update compares each unit's standing with the one kept at the same index and logs a Change for
 * each tile left or reached. Get brings a tile's kept sum up to date by applying only the changes
 * it has not yet counted, or works it out afresh when that is shorter or the tile is new. Reset
 * drops everything when the unit list version or the map size changes, or when the log grows
 * longer than the tile count.
 */
#include "ai/unit_distance_sums.h"

#include "game/game.h"
#include "game/map.h"
#include "game/unit.h"

namespace
{
    const uint32_t ARRIVED = 1u;
    // All bits set, which is 2^32 - 1: as an unsigned factor it subtracts, since x * ~0u equals -x
    // modulo 2^32.
    const uint32_t LEFT = ~0u;
}

void UnitDistanceSums::Update(const Unit* excluded)
{
    const Map* map = mGame->GetMap();
    const size_t tileCount = static_cast<size_t>(map->GetTileCountX() * map->GetTileCountY());
    // Past as many changes as there are tiles, a fresh start costs less
    // than keeping them.
    if (mVersion != mGame->GetUnitListVersion() || mChangesCounted.size() != tileCount ||
        mChanges.size() > tileCount)
        Reset();
    mHasExcluded = false;
    // Only the units of the team whose turn it is move: the others stand
    // where the last look found them while the turn is the same.
    const bool unitsStandStill = mTeam != mGame->GetCurrentTeam() && mLookedInTurn == mGame->GetCurrentTurnNumber() &&
                                 mLookedWhileTeam == mGame->GetCurrentTeam();
    // An exclusion from this team must still be looked up, so only a null exclusion or one from
    // another team returns early, leaving mHasExcluded false.
    if (unitsStandStill && (!excluded || excluded->GetTeam() != mTeam))
        return;
    mLookedInTurn = mGame->GetCurrentTurnNumber();
    mLookedWhileTeam = mGame->GetCurrentTeam();
    const std::vector<const Unit*>& units = mTeamUnits.Get(mTeam);
    for (size_t index = 0; index < units.size(); ++index)
    {
        const Standing now = GetStanding(units[index]);
        // Only a unit on the map is taken off, since only those are in the sums.
        if (units[index] == excluded && now.onMap)
        {
            mHasExcluded = true;
            mExcluded = now;
        }
        // The index lines up with mStandings because an unchanged list version means Reset built
        // them from the same list in the same order.
        Standing& before = mStandings[index];
        if (now == before)
            continue;
        if (before.onMap)
        {
            // A move is logged as two changes: leaving the old tile, then arriving at the new one.
            mChanges.push_back(Change{before.tileX, before.tileY, LEFT});
            --mOnMapCount;
        }
        if (now.onMap)
        {
            mChanges.push_back(Change{now.tileX, now.tileY, ARRIVED});
            ++mOnMapCount;
        }
        before = now;
        mOnMapTilesStale = true;
    }
}

void UnitDistanceSums::Reset()
{
    const Map* map = mGame->GetMap();
    const size_t tileCount = static_cast<size_t>(map->GetTileCountX() * map->GetTileCountY());
    mVersion = mGame->GetUnitListVersion();
    mStandings.clear();
    mOnMapCount = 0;
    for (const Unit* unit : mTeamUnits.Get(mTeam))
    {
        mStandings.push_back(GetStanding(unit));
        if (mStandings.back().onMap)
            ++mOnMapCount;
    }
    mOnMapTilesStale = true;
    mChanges.clear();
    mSums.assign(tileCount, 0);
    mChangesCounted.assign(tileCount, -1);
}

uint32_t UnitDistanceSums::Get(int tileX, int tileY) const
{
    const Map* map = mGame->GetMap();
    const size_t tile = static_cast<size_t>(tileY * map->GetTileCountX() + tileX);
    uint32_t& sum = mSums[tile];
    int& counted = mChangesCounted[tile];
    const int changeCount = static_cast<int>(mChanges.size());
    // The sum is worked out afresh when the tile was never counted or more changes are pending
    // than there are units on the map. With 12 pending and 8 on the map, 8 distances beat 12.
    if (counted < 0 || changeCount - counted > mOnMapCount)
    {
        if (mOnMapTilesStale)
        {
            mOnMapTiles.clear();
            for (const Standing& standing : mStandings)
            {
                if (standing.onMap)
                    mOnMapTiles.push_back(Tile(standing.tileX, standing.tileY));
            }
            mOnMapTilesStale = false;
        }
        sum = 0;
        for (const Tile& unitTile : mOnMapTiles)
        {
            const uint32_t distance = static_cast<uint32_t>(map->GetDistance(tileX, tileY, unitTile.x, unitTile.y));
            sum += distance * distance;
        }
    }
    else
    {
        for (int index = counted; index < changeCount; ++index)
        {
            const Change& change = mChanges[static_cast<size_t>(index)];
            const uint32_t distance = static_cast<uint32_t>(map->GetDistance(tileX, tileY, change.tileX, change.tileY));
            // Each change adds one squared distance or, through the wrap-around sign, takes one
            // away.
            sum += change.sign * distance * distance;
        }
    }
    // The tile now counts every change so far; the exclusion is taken off only the returned value,
    // never the stored sum.
    counted = changeCount;
    if (!mHasExcluded)
        return sum;
    // The sum runs over the whole team: the unit left out is taken off it,
    // which the wrap-around arithmetic makes exact.
    const uint32_t distance = static_cast<uint32_t>(map->GetDistance(tileX, tileY, mExcluded.tileX, mExcluded.tileY));
    return sum - distance * distance;
}
