/*
 * Builds match-block bytes in memory and wraps the steps match tests repeat: loading a fixture
 * mission, starting a mission on a block, writing a whole-match stream, and taking events after
 * one update. Units are owned by the builder and linked to the map as they are added. Bytes writes
 * the map, the unit count, each unit and four trailing words, in that order.
 */
#include "match_builder.h"

#include "data_stream/memory_data_stream.h"
#include "event_recorder.h"
#include "game/deck.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

// A fresh block has no units, next id 0, state START_TURN, turn 1 and the allies to move.
MatchBlockBuilder::MatchBlockBuilder(int tileCountX, int tileCountY)
    : mMap(tileCountX, tileCountY), mNextUnitId(0), mState(Game::STATE_START_TURN), mTurnNumber(1),
      mCurrentTeam(TEAM_ALLIES)
{
}

UnitId MatchBlockBuilder::AddUnit(UnitType unitType, Team team, int tileX, int tileY)
{
    const UnitId unitId = mNextUnitId++;
    mUnits.emplace_back(new Unit(nullptr, unitId, unitType, team, tileX, tileY));
    mMap.SetUnitId(tileX, tileY, unitId);
    return unitId;
}

// Does not advance mNextUnitId, so tests that choose ids set the counter themselves when it
// matters.
void MatchBlockBuilder::AddUnitWithId(UnitId unitId, UnitType unitType, Team team, int tileX, int tileY)
{
    mUnits.emplace_back(new Unit(nullptr, unitId, unitType, team, tileX, tileY));
    mMap.SetUnitId(tileX, tileY, unitId);
}

// The cargo takes the carrier's team and tile but is not put on the map; only the carrier names
// that tile.
UnitId MatchBlockBuilder::AddCargo(UnitType unitType, UnitId carrierId)
{
    Unit& carrier = GetUnit(carrierId);
    const UnitId unitId = mNextUnitId++;
    mUnits.emplace_back(new Unit(nullptr, unitId, unitType, carrier.GetTeam(), carrier.GetTileX(), carrier.GetTileY()));
    mUnits.back()->SetIsInTransport(true);
    carrier.LoadUnitForTransport(mUnits.back().get());
    return unitId;
}

// Linear search by id. On a miss it records a non-fatal test failure and returns the first unit so
// the caller can carry on.
Unit& MatchBlockBuilder::GetUnit(UnitId unitId)
{
    for (std::unique_ptr<Unit>& unit : mUnits)
    {
        if (unit->GetUnitId() == unitId)
            return *unit;
    }
    ADD_FAILURE() << "no unit " << unitId;
    return *mUnits.front();
}

std::string MatchBlockBuilder::Bytes() const
{
    MemoryDataStream stream;
    mMap.Save(stream);
    int unitCount = static_cast<int>(mUnits.size());
    stream.Write(&unitCount);
    for (const std::unique_ptr<Unit>& unit : mUnits)
        unit->Save(stream);
    // Next id, state, turn and team, each written as one int, matching the offsets counted from
    // the end in the block tests.
    int words[] = {mNextUnitId, mState, mTurnNumber, mCurrentTeam};
    for (int& word : words)
        stream.Write(&word);
    return stream.GetBytes();
}

std::unique_ptr<MissionInfo> LoadFixtureMission(const std::string& name)
{
    std::unique_ptr<MissionInfo> missionInfo(MissionInfo::LoadFromMisFile(TestPaths::Fixture("match/" + name)));
    EXPECT_TRUE(missionInfo) << name;
    return missionInfo;
}

std::unique_ptr<Game> StartMission(const MissionInfo& missionInfo, Player::Type alliesType,
                                   Player::Type axisType, const std::string& matchBlock,
                                   const GameOptions& options)
{
    Player::Type types[TEAM_COUNT] = {alliesType, axisType};
    // The decks go to the Game as raw pointers; nothing in this function frees them.
    Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
    MemoryDataStream stream(matchBlock);
    bool ok = false;
    std::unique_ptr<Game> game(new Game(&missionInfo, types, decks, options, nullptr, stream, ok));
    if (!ok)
        game.reset();
    return game;
}

std::string WholeMatchBytes(MissionInfo& missionInfo, Player::Type alliesType, Player::Type axisType,
                            const std::string& matchBlock)
{
    MemoryDataStream stream;
    missionInfo.Save(stream);
    Player allies(TEAM_ALLIES, alliesType, new Deck(), nullptr);
    Player axis(TEAM_AXIS, axisType, new Deck(), nullptr);
    allies.Save(stream);
    axis.Save(stream);
    GameStats().Write(stream);
    GameOptions().Save(stream);
    return stream.GetBytes() + matchBlock;
}

std::vector<std::string> UpdateAndTake(Game& game, EventRecorder& recorder, bool advance)
{
    game.Update(advance);
    return recorder.Take();
}
