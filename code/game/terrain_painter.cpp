/*
 * Guards each map edit by one check, on the map and not a network match, plus a range test of the
 * value, then writes through the match's map.
 */
#include "game/terrain_painter.h"

#include "game/game.h"
#include "game/map.h"

bool TerrainPainter::SetTerrainType(int tileX, int tileY, TerrainType terrainType)
{
    if (!CanPaint(tileX, tileY) || terrainType < 0 || terrainType >= TERRAIN_TYPE_COUNT)
        return false;
    mGame->GetMap()->SetTerrainType(tileX, tileY, terrainType);
    return true;
}

bool TerrainPainter::SetOwner(int tileX, int tileY, Team team)
{
    if (!CanPaint(tileX, tileY) || (team != TEAM_ALLIES && team != TEAM_AXIS && team != TEAM_NOBODY))
        return false;
    mGame->GetMap()->SetOwner(tileX, tileY, team);
    return true;
}

bool TerrainPainter::SaveMap()
{
    // Tested first, so a network match never reaches the write.
    return !mGame->IsNetworkGame() && mGame->SaveMapFromCopy();
}

bool TerrainPainter::CanPaint(int tileX, int tileY) const
{
    return !mGame->IsNetworkGame() && mGame->GetMap()->IsOnMap(tileX, tileY);
}
