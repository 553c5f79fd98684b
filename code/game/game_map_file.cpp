#include "game/game.h"

#include "data_stream/file_data_stream.h"
#include "data_stream/memory_data_stream.h"
#include "game/deck.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "utils/content_file_name.h"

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
    // A mission record may come from a save game or from the other
    // computer: only a map inside the content folder is opened.
    const std::string fileName = missionInfo ? missionInfo->GetMapFileName() : std::string();
    FileDataStream stream(DataStream::READ, IsContentFileName(fileName) ? fileName : std::string());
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
    const std::string fileName = mMissionInfo ? mMissionInfo->GetMapFileName() : NEW_MAP_FILE_NAME;
    if (!IsContentFileName(fileName))
        return false;
    FileDataStream stream(DataStream::WRITE, fileName);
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

bool Game::SaveMapFromCopy() const
{
    MemoryDataStream block;
    if (!SaveMapUnitAndGamestate(block))
        return false;
    // An editor match of the same size takes the board, units and turn in
    // place of its empty ones; SaveMap then sets the copy up for the first
    // turn and writes it.
    Game copy(mMap->GetTileCountX(), mMap->GetTileCountY());
    delete copy.mMap;
    copy.mMap = nullptr;
    for (int*& fogGrid : copy.mFogGrids)
    {
        delete[] fogGrid;
        fogGrid = nullptr;
    }
    if (mMissionInfo)
        copy.mMissionInfo = new MissionInfo(*mMissionInfo);
    return copy.LoadMapUnitAndGamestate(block) && copy.SaveMap();
}
