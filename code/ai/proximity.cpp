#include "ai/proximity.h"

#include "game/game.h"
#include "game/map.h"
#include "game/unit.h"

uint32_t Proximity::GetSummedDistanceToUnits(const Unit* unit, int tileX, int tileY, Team team) const
{
    const Map* map = mGame->GetMap();
    uint32_t sum = 0;
    for (int index = 0; index < mGame->GetUnitCount(); ++index)
    {
        const Unit* other = mGame->GetUnitByIndex(index);
        if (other == unit || other->GetTeam() != team || other->IsInTransport())
            continue;
        const uint32_t distance =
            static_cast<uint32_t>(map->GetDistance(tileX, tileY, other->GetTileX(), other->GetTileY()));
        sum += distance * distance;
    }
    return sum;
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
