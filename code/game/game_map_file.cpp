#include "game/game.h"

#include "data_stream/file_data_stream.h"
#include "game/deck.h"
#include "game/mission_info.h"

// The map file of a mission is one match block, written at the set-up of
// the allies' first turn so that every match played on it starts alike.

namespace
{
    // Where an editor match without a mission keeps its map.
    const char* const NEW_MAP_FILE_NAME = "data/missions/new.map";
}

Game* Game::LoadMap(const MissionInfo* missionInfo, Player::Type* playerTypes, Deck** decks,
                    const GameOptions& gameOptions, CampaignProgress* campaignProgress)
{
    FileDataStream stream(DataStream::READ, missionInfo ? missionInfo->GetMapFileName() : std::string());
    if (!missionInfo || !stream.IsGood())
    {
        for (int team = 0; team < TEAM_COUNT; ++team)
        {
            delete decks[team];
        }
        return nullptr;
    }
    bool ok = false;
    Game* game = new Game(missionInfo, playerTypes, decks, gameOptions, campaignProgress, stream, ok);
    if (!ok)
    {
        delete game;
        return nullptr;
    }
    return game;
}

bool Game::SaveMap()
{
    FileDataStream stream(DataStream::WRITE, mMissionInfo ? mMissionInfo->GetMapFileName() : NEW_MAP_FILE_NAME);
    return stream.IsGood() && SaveMap(stream) && stream.Commit();
}

bool Game::SaveMap(DataStream& stream)
{
    mState = STATE_SET_UP_TURN;
    mCurrentTeam = TEAM_ALLIES;
    mTurnNumber = 1;
    SetUpTurn();
    return SaveMapUnitAndGamestate(stream);
}
