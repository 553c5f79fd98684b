/*
 * Turns the opponent's transport choices into commands. Boarding scans every unit in index order
 * for one that the match lets the unit board. Unloading scores each possible drop by how near its
 * tile is to a building the team can capture, and adds the nearest.
 */
#include "ai/transport_actions.h"

#include "ai/ai_command_sink.h"
#include "game/game.h"
#include "game/map.h"
#include "game/unit.h"

#include <vector>

namespace
{
    const int TRAVEL_TYPE_GROUND = 0;
}

bool TransportActions::TryLoadingForTransport(const Unit* unit, bool allowGroundTransport,
                                              bool requireGroundTransport)
{
    for (int index = 0; index < mGame->GetUnitCount(); ++index)
    {
        const Unit* transport = mGame->GetUnitByIndex(index);
        const GameCommand::LoadUnitForTransport command(unit->GetUnitId(), transport->GetUnitId());
        if (!mGame->CanLoadUnitForTransport(command, nullptr))
            continue;
        const bool ground = transport->GetTravelType() == TRAVEL_TYPE_GROUND;
        // With allowGroundTransport false a truck is skipped, and with requireGroundTransport true
        // any non-ground transport is skipped. Both true takes only trucks; require without allow
        // takes none.
        if ((ground && !allowGroundTransport) || (requireGroundTransport && !ground))
            continue;
        mSink->Add(command);
        return true;
    }
    return false;
}

bool TransportActions::TryUnloadingFromTransport(const Unit* transport)
{
    std::vector<GameCommand::UnloadUnitFromTransport> unloads;
    mGame->GetListOfPossibleUnloadUnitCommands(transport->GetUnitId(), unloads);
    const GameCommand::UnloadUnitFromTransport* choice = nullptr;
    int choiceDistance = 0;
    for (const GameCommand::UnloadUnitFromTransport& unload : unloads)
    {
        int tileX = 0;
        int tileY = 0;
        // The score uses the neighbouring tile in the unload's direction, where the cargo would
        // land, not the transport's own tile.
        Map::GetNextTile(transport->GetTileX(), transport->GetTileY(), unload.GetDirection(), tileX, tileY);
        int distance = 0;
        // A drop from which no capturable building is found is left out; when every drop is,
        // nothing is unloaded.
        if (!mProximity.FindDistanceToNearestCapturableBuilding(transport->GetTeam(), tileX, tileY, distance))
            continue;
        // Strict less-than keeps the earlier command on equal distances; choice points into
        // unloads, which stays unchanged until the return.
        if (!choice || distance < choiceDistance)
        {
            choice = &unload;
            choiceDistance = distance;
        }
    }
    if (!choice)
        return false;
    mSink->Add(*choice);
    return true;
}
