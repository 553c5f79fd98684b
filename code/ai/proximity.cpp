/*
 * Measures hex distances from one tile to the nearest of a set: the cargo tiles taken from the
 * team's unit list, any given tile list, or the buildings a team does not own. Each search keeps a
 * found flag, so the caller's distance is written only when a candidate exists.
 */
#include "ai/proximity.h"

#include "game/game.h"
#include "game/map.h"
#include "game/tile_list.h"
#include "game/unit.h"

void Proximity::CollectCargoTiles(const Unit* transport, TileList& cargoTiles) const
{
    cargoTiles.clear();
    for (const Unit* cargo : mTeamUnits.Get(transport->GetTeam()))
    {
        // Units already aboard a transport are left out, so their tiles never count as cargo to
        // fetch. The transport itself is left out too.
        if (cargo != transport && !cargo->IsInTransport() && transport->CanTransport(cargo->GetUnitType()))
            cargoTiles.push_back(Tile(cargo->GetTileX(), cargo->GetTileY()));
    }
}

bool Proximity::FindDistanceToNearest(const TileList& tiles, int tileX, int tileY, int& distance) const
{
    const Map* map = mGame->GetMap();
    bool found = false;
    for (const Tile& tile : tiles)
    {
        const int tileDistance = map->GetDistance(tileX, tileY, tile.x, tile.y);
        // The flag lets the first tile set distance without reading its old value. Strict
        // less-than keeps the earlier of ties, e.g. distances 3, 2, 2 give 2 from the second tile.
        if (!found || tileDistance < distance)
        {
            distance = tileDistance;
            found = true;
        }
    }
    return found;
}

bool Proximity::FindDistanceToNearestCapturableBuilding(Team team, int tileX, int tileY, int& distance) const
{
    const Map* map = mGame->GetMap();
    bool found = false;
    for (const Tile& building : mBuildings.Get())
    {
        // Every owner other than the team counts; whether any unit could capture the building is
        // not checked here.
        if (map->GetOwner(building.x, building.y) == team)
            continue;
        const int buildingDistance = map->GetDistance(tileX, tileY, building.x, building.y);
        if (!found || buildingDistance < distance)
        {
            distance = buildingDistance;
            found = true;
        }
    }
    return found;
}
