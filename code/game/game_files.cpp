#include "game/game.h"

#include "cross_platform/file_system.h"
#include "data_stream/file_data_stream.h"
#include "game/campaign_progress.h"
#include "game/map.h"
#include "game/match_bounds.h"
#include "game/mission_info.h"
#include "game/unit.h"
#include "game/unit_type_info.h"
#include "utils/assert.h"
#include "utils/content_file_name.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>

namespace
{
    // No unit type carries a transport, so a tile holds at most one unit
    // and the cargo of that one.
    int64_t GetMaxUnitCount(const Map& map)
    {
        int maxCapacity = 0;
        for (int unitType = 0; unitType < UNIT_TYPE_COUNT; ++unitType)
            maxCapacity = std::max(maxCapacity, UnitTypeInfo::GetTransportCapacity(static_cast<UnitType>(unitType)));
        return static_cast<int64_t>(map.GetTileCountX()) * map.GetTileCountY() * (1 + maxCapacity);
    }
}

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
    if (stream.HadShortRead() || unitCount < 0 || unitCount > GetMaxUnitCount(*mMap))
        return false;
    for (int index = 0; index < unitCount; ++index)
    {
        Unit* unit = Unit::Load(this, stream, *mMap);
        if (!unit)
            return false;
        mUnits.push_back(unit);
        ++mUnitListVersion;
        mUnitsById.Add(unit);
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
    // Turns count from 1, and the match stops counting at its bound.
    if (!MatchBounds::IsWithin(mTurnNumber, 1, MatchBounds::MAX_TURN))
        return false;
    // The id counter stops where the match stops making units.
    if (!MatchBounds::IsWithin(mNextUnitId, 0, MatchBounds::MAX_NEXT_UNIT_ID))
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
    // would hand out an id twice. Every writer keeps it ahead, so a lagging
    // one means the block was damaged and the rest is not to be trusted.
    return mNextUnitId > highestUnitId;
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

bool Game::SaveWholeMatch(DataStream& stream) const
{
    ASSERT(mMissionInfo);
    mMissionInfo->Save(stream);
    SavePlayers(stream);
    GameOptions options = mGameOptions;
    options.Save(stream);
    return SaveMapUnitAndGamestate(stream);
}

bool Game::NamesOnlyContentFiles() const
{
    // The names come with the mission from a file or the other computer,
    // and the match opens them: the script and the tutorial pages are read,
    // the map file is written by the editor, the music is played. An empty
    // name names no file.
    for (const std::string* fileName : {&mMissionInfo->GetMapFileName(), &mMissionInfo->GetScriptFileName(),
                                        &mMissionInfo->GetTutorialFileName()})
    {
        if (!fileName->empty() && !IsContentFileName(*fileName))
            return false;
    }
    // The battle screen plays the music from the music folder by its name.
    return IsPlainFileName(mMissionInfo->GetMusicFilename());
}

bool Game::GetSaveGameHeader(const std::string& path, std::string& title, std::string& missionName,
                             std::string& gameType)
{
    FileDataStream stream(DataStream::READ, path);
    stream.Read(&title);
    stream.Read(&missionName);
    stream.Read(&gameType);
    return stream.IsGood() && !stream.HadShortRead();
}

void Game::GetSaveGameHeader(std::string& missionName, std::string& gameType) const
{
    missionName = mMissionInfo ? mMissionInfo->GetName() : std::string();
    GetGameTypeString(mCampaignProgress != nullptr, gameType);
}

void Game::GetGameTypeString(bool campaign, std::string& gameType) const
{
    const Player::Type first = mPlayers[TEAM_ALLIES]->GetType();
    const Player::Type second = mPlayers[TEAM_AXIS]->GetType();
    if (campaign)
        gameType = "campaign";
    else if (first == Player::TYPE_LOCAL_USER && second == Player::TYPE_LOCAL_USER)
        gameType = "vs hotseat";
    else if ((first == Player::TYPE_LOCAL_USER && second == Player::TYPE_REMOTE_USER) ||
             (first == Player::TYPE_REMOTE_USER && second == Player::TYPE_LOCAL_USER))
        gameType = "vs netgame";
    else
        gameType = "vs cpu";
}

bool Game::CanSave() const
{
    // Only the states between battles can be stored and read back; a match
    // without a mission (the editor's) has no save game form at all.
    return mOutgoingEventQueue->IsEmpty() && mPlayers[mCurrentTeam]->GetType() != Player::TYPE_CPU &&
           mMissionInfo && mMissionInfo->GetType() != MISSION_TYPE_TUTORIAL &&
           mState <= STATE_TURN_IN_PROGRESS;
}

bool Game::OverwriteSaveGame(const std::string& path, const std::string& title) const
{
    // A file that could not be read back would replace the player's
    // previous save, so such a match is not written at all.
    if (!mMissionInfo || mState > STATE_TURN_IN_PROGRESS)
        return false;
    FileDataStream stream(DataStream::WRITE, path);
    std::string titleWord = title;
    std::string missionName;
    std::string gameType;
    GetSaveGameHeader(missionName, gameType);
    bool hasCampaign = mCampaignProgress != nullptr;
    bool hasGame = true;
    stream.Write(&titleWord);
    stream.Write(&missionName);
    stream.Write(&gameType);
    stream.Write(&hasCampaign);
    stream.Write(&hasGame);
    if (hasCampaign)
        mCampaignProgress->Save(stream);
    SaveWholeMatch(stream);
    return stream.Commit();
}

std::string Game::GetUnusedSaveGameName(const std::string& folder)
{
    const int lastNumber = INT_MAX - 1;
    for (int number = 0; number < lastNumber; ++number)
    {
        const std::string path = folder + "game-" + std::to_string(number) + ".sav";
        if (!MyFileExists(path))
            return path;
    }
    return folder + "game-" + std::to_string(lastNumber) + ".sav";
}

bool Game::NewSaveGame(const std::string& folder, const std::string& title) const
{
    return OverwriteSaveGame(GetUnusedSaveGameName(folder), title);
}

Game* Game::LoadGame(const std::string& path, CampaignProgress** campaignProgress)
{
    *campaignProgress = nullptr;
    FileDataStream stream(DataStream::READ, path);
    if (!stream.IsGood())
        return nullptr;
    std::string title;
    std::string missionName;
    std::string gameType;
    bool hasCampaign = false;
    bool hasGame = false;
    stream.Read(&title);
    stream.Read(&missionName);
    stream.Read(&gameType);
    stream.Read(&hasCampaign);
    stream.Read(&hasGame);
    if (!stream.IsGood() || stream.HadShortRead())
        return nullptr;

    if (hasCampaign)
    {
        *campaignProgress = CampaignProgress::Load(stream, path);
        if (!*campaignProgress)
            return nullptr;
    }
    if (!hasGame)
        return nullptr;

    bool ok = false;
    Game* game = new Game(*campaignProgress, stream, ok);
    if (!ok || !game->HasPlayableSides())
    {
        // A campaign without the battle that was saved with it would look
        // like a save of the campaign alone and drop the mission under way:
        // the whole file is refused. The match points to the campaign, so
        // it goes first.
        delete game;
        delete *campaignProgress;
        *campaignProgress = nullptr;
        return nullptr;
    }
    return game;
}

bool Game::HasPlayableSides() const
{
    const Player::Type allies = mPlayers[TEAM_ALLIES]->GetType();
    const Player::Type axis = mPlayers[TEAM_AXIS]->GetType();
    // A campaign battle is the person here, as the allies, against the
    // computer.
    if (mCampaignProgress)
        return allies == Player::TYPE_LOCAL_USER && axis == Player::TYPE_CPU;
    // A versus match has a person here, against the computer, a second
    // person here, or the person at the other computer once this one has
    // hosted it; without a person here nobody could play it.
    return allies == Player::TYPE_LOCAL_USER || axis == Player::TYPE_LOCAL_USER;
}

bool Game::SaveGameCampaignProgressOnly(CampaignProgress* campaignProgress)
{
    ASSERT(campaignProgress);
    FileDataStream stream(DataStream::WRITE, campaignProgress->GetFileName());
    std::string title = campaignProgress->GetPlayerName();
    std::string missionName;
    std::string gameType = "campaign";
    bool hasCampaign = true;
    bool hasGame = false;
    stream.Write(&title);
    stream.Write(&missionName);
    stream.Write(&gameType);
    stream.Write(&hasCampaign);
    stream.Write(&hasGame);
    campaignProgress->Save(stream);
    return stream.Commit();
}
