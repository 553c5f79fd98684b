#include "ai/proximity.h"

#include "game/game.h"
#include "game/map.h"
#include "game/tile_list.h"
#include "game/unit.h"

void Proximity::CollectUnitTiles(const Unit* unit, Team team, TileList& unitTiles) const
{
    unitTiles.clear();
    for (int index = 0; index < mGame->GetUnitCount(); ++index)
    {
        const Unit* other = mGame->GetUnitByIndex(index);
        if (other != unit && other->GetTeam() == team && !other->IsInTransport())
            unitTiles.push_back(Tile(other->GetTileX(), other->GetTileY()));
    }
}

bool Proximity::FindDistanceToNearestCargo(const Unit* transport, int tileX, int tileY, int& distance) const
{
    const Map* map = mGame->GetMap();
    bool found = false;
    for (int index = 0; index < mGame->GetUnitCount(); ++index)
    {
        const Unit* cargo = mGame->GetUnitByIndex(index);
        if (cargo == transport || cargo->GetTeam() != transport->GetTeam() || cargo->IsInTransport() ||
            !transport->CanTransport(cargo->GetUnitType()))
            continue;
        const int cargoDistance = map->GetDistance(tileX, tileY, cargo->GetTileX(), cargo->GetTileY());
        if (!found || cargoDistance < distance)
        {
            distance = cargoDistance;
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
