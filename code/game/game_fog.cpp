#include "game/game.h"

#include "game/machine_gun_cone.h"
#include "game/map.h"
#include "game/path.h"
#include "game/unit.h"
#include "utils/assert.h"
#include "utils/math.h"

#include <algorithm>

void Game::UpdateFogOfWar()
{
    const int tileCountX = mMap->GetTileCountX();
    const int tileCountY = mMap->GetTileCountY();
    for (int team = 0; team < TEAM_COUNT; ++team)
    {
        // Without fog for the team no tile is hidden from it; the grid is
        // laid anew after every move, so the board is not walked for that.
        if (!mGameOptions.GetFogOfWar() || GetPlayer(static_cast<Team>(team))->GetDisableFogOfWar())
        {
            std::fill(mFogGrids[team], mFogGrids[team] + tileCountX * tileCountY, 0);
            continue;
        }
        for (int tileY = 0; tileY < tileCountY; ++tileY)
        {
            for (int tileX = 0; tileX < tileCountX; ++tileX)
            {
                const bool fogged = IsInFogOfWarInternal(tileX, tileY, static_cast<Team>(team));
                mFogGrids[team][tileY * tileCountX + tileX] = fogged ? 1 : 0;
            }
        }
    }
}

bool Game::IsInFogOfWar(int tileX, int tileY, Team team) const
{
    ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
    ASSERT(mMap->IsOnMap(tileX, tileY));
    return mFogGrids[team][tileY * mMap->GetTileCountX() + tileX] != 0;
}

bool Game::IsInFogOfWarInternal(int tileX, int tileY, Team team) const
{
    if (!mGameOptions.GetFogOfWar() || GetPlayer(team)->GetDisableFogOfWar())
        return false;
    if (!mMap->IsOnMap(tileX, tileY) || mMap->GetOwner(tileX, tileY) == team)
        return false;
    for (const Unit* unit : mUnits)
    {
        if (!unit->IsInTransport() && UnitLiftsFogOfWar(unit, tileX, tileY, team))
            return false;
    }
    return true;
}

bool Game::UnitLiftsFogOfWar(const Unit* unit, int tileX, int tileY, Team team) const
{
    if (unit->GetTeam() != team || unit->IsInTransport())
        return false;

    // A machine gun watches only where it can fire.
    if (unit->GetUnitType() == UNIT_TYPE_MACHINE_GUN)
        return MachineGunCone(*unit).Contains(tileX, tileY);

    int viewX = unit->GetTileX();
    int viewY = unit->GetTileY();
    if (mUndoMove.mValid && mUndoMove.mUnitId == unit->GetUnitId())
    {
        viewX = mUndoMove.mTileX;
        viewY = mUndoMove.mTileY;
    }

    const TerrainType viewTerrain = mMap->GetTerrainType(viewX, viewY);
    int range = Max(1, unit->GetVisionRange() + unit->GetVisionRangeModifier(viewTerrain));
    // Forest hides what is in it from anyone but its neighbours, unless they
    // look down from a mountain or from the air.
    if (mMap->GetTerrainType(tileX, tileY) == TERRAIN_TYPE_FOREST && viewTerrain != TERRAIN_TYPE_MOUNTAINS &&
        !unit->IsAir())
        range = 1;
    return mMap->GetDistance(viewX, viewY, tileX, tileY) <= range;
}

bool Game::ZocTest(const Unit* unit, int tileX, int tileY, bool respectFog) const
{
    for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
    {
        int nextX = 0;
        int nextY = 0;
        Map::GetNextTile(tileX, tileY, static_cast<Direction>(direction), nextX, nextY);
        const Unit* neighbour = GetUnit(mMap->GetUnitId(nextX, nextY));
        if (!neighbour || neighbour->GetTeam() == unit->GetTeam())
            continue;
        if (respectFog && IsInFogOfWar(nextX, nextY, mCurrentTeam))
            continue;
        if (neighbour->Zoc(unit->GetUnitType()))
            return true;
    }
    return false;
}

bool Game::CheckForZocAmbush(const Unit* unit, int tileX, int tileY) const
{
    const UnitId standing = mMap->GetUnitId(tileX, tileY);
    if (standing != INVALID_UNIT_ID && standing != unit->GetUnitId())
        return false;
    for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
    {
        int nextX = 0;
        int nextY = 0;
        Map::GetNextTile(tileX, tileY, static_cast<Direction>(direction), nextX, nextY);
        const Unit* neighbour = GetUnit(mMap->GetUnitId(nextX, nextY));
        if (neighbour && neighbour->GetTeam() != unit->GetTeam() &&
            IsInFogOfWar(nextX, nextY, unit->GetTeam()) && neighbour->Zoc(unit->GetUnitType()))
            return true;
    }
    return false;
}

Path Game::CheckForAmbush(const Unit* unit, const Path& path, bool& ambushed) const
{
    ambushed = false;
    const int lastEntry = path.GetPathLength() - 1;
    int walkedEntries = 0; // the entries walked after the start
    for (int entry = 0; entry <= lastEntry; ++entry)
    {
        const int tileX = path.GetX(entry);
        const int tileY = path.GetZ(entry);
        const Unit* standing = GetUnit(mMap->GetUnitId(tileX, tileY));
        if (standing && standing->GetTeam() != unit->GetTeam() &&
            (entry == lastEntry || !Unit::CanMoveThrough(unit->GetUnitType(), standing->GetUnitType())))
        {
            ambushed = true;
            break;
        }
        walkedEntries = entry;
        if (entry != lastEntry && CheckForZocAmbush(unit, tileX, tileY))
        {
            ambushed = true;
            break;
        }
    }

    // Cut short just past a unit that it may pass (its own, mostly), the
    // mover would end on that unit's tile; it stops instead on the last tile
    // it had to itself. The start is always such a tile: the mover leaves it.
    if (ambushed)
    {
        while (walkedEntries > 0)
        {
            const UnitId standing = mMap->GetUnitId(path.GetX(walkedEntries), path.GetZ(walkedEntries));
            if (standing == INVALID_UNIT_ID || standing == unit->GetUnitId())
                break;
            --walkedEntries;
        }
    }

    Path walked(unit->GetTileX(), unit->GetTileY());
    for (int entry = 1; entry <= walkedEntries; ++entry)
        walked.Extend(path.GetDirection(entry));
    return walked;
}
