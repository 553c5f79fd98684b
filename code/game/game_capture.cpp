#include "game/game.h"

#include "game/map.h"
#include "game/match_bounds.h"
#include "game/unit.h"
#include "utils/math.h"

#include <string>

namespace
{
    const int MONEY_PER_CITY = 1000;

    // Health that a team's own repair building gives the unit standing on it.
    const int BUILDING_REPAIR = 2;
}

// Tells the battle screen that the unit on the tile is capturing it.
void Game::CheckForCaptureStart(int tileX, int tileY)
{
    const Unit* unit = GetUnit(tileX, tileY);
    if (!unit)
        return;
    if (unit->CanCapture(mMap->GetTerrainType(tileX, tileY)) && mMap->GetOwner(tileX, tileY) != unit->GetTeam())
        mOutgoingEventQueue->AddEvent(GameEvent::BuildingCaptureStart(tileX, tileY, unit->GetTeam()));
}

void Game::CheckForCaptureEnd(Team team, int tileX, int tileY)
{
    if (Map::CanBeOwned(mMap->GetTerrainType(tileX, tileY)) && mMap->GetOwner(tileX, tileY) != team)
        mOutgoingEventQueue->AddEvent(GameEvent::BuildingCaptureEnd(tileX, tileY));
}

void Game::CaptureBuildings()
{
    // By index: a script fired by a capture may add units to the list.
    for (size_t index = 0; index < mUnits.size(); ++index)
    {
        const Unit* unit = mUnits[index];
        if (unit->GetTeam() != mCurrentTeam || unit->IsInTransport())
            continue;
        const int tileX = unit->GetTileX();
        const int tileY = unit->GetTileY();
        const TerrainType terrain = mMap->GetTerrainType(tileX, tileY);
        const Team owner = mMap->GetOwner(tileX, tileY);
        const Team capturer = unit->GetTeam();
        if (!Map::CanBeOwned(terrain) || !unit->CanCapture(terrain) || owner == capturer)
            continue;

        const int oldHealth = mMap->GetHealth(tileX, tileY);
        const int newHealth = Max(0, oldHealth - unit->GetHealth());
        mMap->SetHealth(tileX, tileY, newHealth);
        mOutgoingEventQueue->AddEvent(GameEvent::BuildingCaptured(
            tileX, tileY, terrain, oldHealth, newHealth, Map::GetMaxHealth(terrain), owner, capturer));
        if (newHealth >= 1)
            continue;

        mMap->SetOwner(tileX, tileY, capturer);
        mOutgoingEventQueue->AddEvent(GameEvent::BuildingCaptureEnd(tileX, tileY));
        if (terrain == TERRAIN_TYPE_CAPITAL_CITY)
        {
            // The turn in which the capital falls is not played, so it does
            // not count against the winner's speed.
            mGameStats.DecrementElapsedTurns();
            EndMission(capturer);
            return;
        }
        if (terrain == TERRAIN_TYPE_CITY)
        {
            FireTrigger(std::string(GetTriggerTeamWord(mCurrentTeam)) + "-captured-" +
                        std::to_string(mMap->GetCityCount(mCurrentTeam)) + "-cities");
            // The script may have decided the mission.
            if (mState == STATE_MISSION_OVER)
                return;
        }
    }
}

// Buildings that nobody is capturing any more heal fully, so a capture
// that was broken off starts again from the beginning.
void Game::HealBuildings()
{
    for (int tileY = 0; tileY < mMap->GetTileCountY(); ++tileY)
    {
        for (int tileX = 0; tileX < mMap->GetTileCountX(); ++tileX)
        {
            const TerrainType terrain = mMap->GetTerrainType(tileX, tileY);
            if (!Map::CanBeOwned(terrain))
                continue;
            const Unit* unit = GetUnit(tileX, tileY);
            if (unit && unit->CanCapture(terrain))
                continue;
            const int fullHealth = Map::GetMaxHealth(terrain);
            if (mMap->GetHealth(tileX, tileY) == fullHealth)
                continue;
            mMap->SetHealth(tileX, tileY, fullHealth);
            mOutgoingEventQueue->AddEvent(GameEvent::BuildingCaptureEnd(tileX, tileY));
        }
    }
}

// The current team earns money for the cities it holds; the capital earns
// nothing.
void Game::CollectIncome()
{
    const int cityCount = mMap->GetCityCount(mCurrentTeam);
    if (cityCount < 1)
        return;
    const int totalMoney = cityCount * MONEY_PER_CITY;
    mOutgoingEventQueue->AddEvent(GameEvent::GotMoneyFromCities(cityCount, MONEY_PER_CITY, totalMoney));
    Player* player = mPlayers[mCurrentTeam];
    player->SetMoney(MatchBounds::AddMoney(player->GetMoney(), totalMoney));
}

// The current team's units are repaired by their neighbours and by their
// own repair buildings. A repair is never refused for want of money: the
// team pays what it can, and the event reports what was actually paid, so
// that the money shown never drops below nothing.
void Game::RepairUnits()
{
    Player* player = mPlayers[mCurrentTeam];
    for (Unit* unit : mUnits)
    {
        if (unit->GetTeam() != mCurrentTeam || unit->IsInTransport())
            continue;
        const int tileX = unit->GetTileX();
        const int tileY = unit->GetTileY();
        const UnitType unitType = unit->GetUnitType();

        int amount = 0;
        bool refilled = false;
        for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
        {
            int nextTileX = 0;
            int nextTileY = 0;
            Map::GetNextTile(tileX, tileY, static_cast<Direction>(direction), nextTileX, nextTileY);
            const Unit* neighbour = GetUnit(nextTileX, nextTileY);
            if (neighbour && neighbour->GetTeam() == unit->GetTeam())
                amount += neighbour->GetRepair(unitType);
        }
        if (Unit::CanBeRepairedAt(unitType, mMap->GetTerrainType(tileX, tileY)) &&
            mMap->GetOwner(tileX, tileY) == mCurrentTeam)
        {
            amount += BUILDING_REPAIR;
            if (!unit->HasUnlimitedAmmoGun1() && unit->GetAmmoGun1() < unit->GetMaxAmmoGun1())
            {
                unit->SetAmmoGun1(unit->GetMaxAmmoGun1());
                refilled = true;
            }
        }
        // The tables keep repairs and prices small and never below 0.
        amount = Min(amount, Unit::GetMaxHealth() - unit->GetHealth());
        if (amount < 1 && !refilled)
            continue;

        const int cost = amount * Unit::GetCost(unitType) / Unit::GetMaxHealth();
        const int paid = Min(cost, player->GetMoney());
        unit->SetHealth(unit->GetHealth() + amount);
        player->SetMoney(player->GetMoney() - paid);
        mOutgoingEventQueue->AddEvent(GameEvent::UnitRepaired(unit->GetUnitId(), amount, paid));
    }
}
