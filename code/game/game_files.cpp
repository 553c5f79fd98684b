#include "game/game.h"

#include "game/map.h"
#include "game/unit.h"

#include <algorithm>
#include <map>

bool Game::SaveMapUnitAndGamestate(DataStream& stream) const
{
    mMap->Save(stream);
    int unitCount = GetUnitCount();
    stream.Write(&unitCount);
    for (Unit* unit : mUnits)
        unit->Save(stream);
    int nextUnitId = mNextUnitId;
    int state = mState;
    int turnNumber = mTurnNumber;
    Team currentTeam = mCurrentTeam;
    stream.Write(&nextUnitId);
    stream.Write(&state);
    stream.Write(&turnNumber);
    stream.ReadOrWriteEnum(DataStream::WRITE, &currentTeam);
    return stream.IsGood();
}

bool Game::LoadMapUnitAndGamestate(DataStream& stream)
{
    mMap = Map::Load(stream);
    if (!mMap)
        return false;
    AllocateFogGrids();

    int unitCount = 0;
    stream.Read(&unitCount);
    if (stream.HadShortRead() || unitCount < 0)
        return false;
    for (int index = 0; index < unitCount; ++index)
    {
        Unit* unit = Unit::Load(this, stream, *mMap);
        if (!unit)
            return false;
        mUnits.push_back(unit);
        // A count far beyond what follows ends with the data, not after
        // billions of empty records.
        if (stream.HadShortRead() || !stream.IsGood())
            return false;
    }

    stream.Read(&mNextUnitId);
    stream.Read(&mState);
    stream.Read(&mTurnNumber);
    stream.ReadOrWriteEnum(DataStream::READ, &mCurrentTeam);
    if (stream.HadShortRead() || !stream.IsGood())
        return false;
    if (mState < STATE_SET_UP_TURN || mState > STATE_TURN_IN_PROGRESS)
        return false;
    if (mCurrentTeam != TEAM_ALLIES && mCurrentTeam != TEAM_AXIS)
        return false;
    return AreUnitsConsistent();
}

bool Game::AreUnitsConsistent()
{
    // Every rule of the match relies on the map and the unit list agreeing;
    // a file or a peer that breaks that could lead the match into its
    // internal checks, so such a block fails to load instead.
    std::map<UnitId, const Unit*> unitsById;
    int highestUnitId = INVALID_UNIT_ID;
    for (const Unit* unit : mUnits)
    {
        const UnitId unitId = unit->GetUnitId();
        if (unitId == INVALID_UNIT_ID || unitsById.count(unitId) != 0)
            return false;
        unitsById[unitId] = unit;
        highestUnitId = std::max(highestUnitId, unitId);
    }

    std::map<UnitId, const Unit*> carrierOf;
    int unitsOnMap = 0;
    for (const Unit* unit : mUnits)
    {
        if (!unit->IsInTransport())
        {
            if (mMap->GetUnitId(unit->GetTileX(), unit->GetTileY()) != unit->GetUnitId())
                return false;
            ++unitsOnMap;
        }
        for (int slot = 0; slot < unit->GetTransportUnitsCount(); ++slot)
        {
            const UnitId cargoId = unit->GetTransportUnit(slot);
            auto cargo = unitsById.find(cargoId);
            if (cargo == unitsById.end() || !cargo->second->IsInTransport() ||
                carrierOf.count(cargoId) != 0)
                return false;
            if (cargo->second->GetTileX() != unit->GetTileX() ||
                cargo->second->GetTileY() != unit->GetTileY())
                return false;
            carrierOf[cargoId] = unit;
        }
    }

    // Each tile's id names the unit standing there, and nothing else.
    int idsOnMap = 0;
    for (int tileY = 0; tileY < mMap->GetTileCountY(); ++tileY)
    {
        for (int tileX = 0; tileX < mMap->GetTileCountX(); ++tileX)
        {
            if (mMap->GetUnitId(tileX, tileY) != INVALID_UNIT_ID)
                ++idsOnMap;
        }
    }
    if (idsOnMap != unitsOnMap)
        return false;

    // Every carried unit has one carrier, and following the carriers ends
    // at a unit on the map rather than going round in a circle.
    for (const Unit* unit : mUnits)
    {
        const Unit* current = unit;
        int steps = 0;
        while (current->IsInTransport())
        {
            auto carrier = carrierOf.find(current->GetUnitId());
            if (carrier == carrierOf.end() || ++steps > GetUnitCount())
                return false;
            current = carrier->second;
        }
    }

    // Ids are never reused; a block whose counter lags behind its own units
    // would hand out an id twice.
    mNextUnitId = std::max(mNextUnitId, highestUnitId + 1);
    return true;
}

bool Game::SavePlayers(DataStream& stream) const
{
    for (Player* player : mPlayers)
        player->Save(stream);
    return mGameStats.Write(stream);
}

bool Game::LoadPlayers(DataStream& stream)
{
    for (int team = 0; team < TEAM_COUNT; ++team)
    {
        mPlayers[team] = Player::Load(stream, this);
        // The records are in team order; one for the wrong team would hand
        // a side to the wrong player.
        if (!mPlayers[team] || mPlayers[team]->GetTeam() != team)
            return false;
    }
    return mGameStats.Read(stream);
}
