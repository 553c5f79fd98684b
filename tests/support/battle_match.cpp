/*
 * Builds a match for battle tests by writing mission, players, statistics, options, map and units
 * into a memory stream and then constructing the Game from those bytes, so the match starts
 * exactly as the builder set it. ScopedFixtureTables swaps the game tables for fixture ones for a
 * scope, BattleEventLog records what the game's outgoing queue delivers, and RunUpdates steps the
 * game.
 */
#include "support/battle_match.h"

#include "data_stream/memory_data_stream.h"
#include "game/deck.h"
#include "game/game_options.h"
#include "game/game_stats.h"
#include "game/game_tables.h"
#include "game/mission_info.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

ScopedFixtureTables::ScopedFixtureTables(const std::string& fileName)
{
    // The singleton is destroyed first so CreateSingleton builds it afresh from the fixture file;
    // a failure is reported but the object still stands.
    GameTables::DestroySingleton();
    EXPECT_TRUE(GameTables::CreateSingleton(TestPaths::Fixture("battle/" + fileName))) << fileName;
    EXPECT_EQ(GameTables::GetSingleton()->GetLoadResult(), GameTables::LOAD_COMPLETE) << fileName;
}

ScopedFixtureTables::~ScopedFixtureTables()
{
    // Leaves no tables at all, so a later test must make its own.
    GameTables::DestroySingleton();
}

BattleMatchBuilder::BattleMatchBuilder(int tileCountX, int tileCountY)
    : mMap(tileCountX, tileCountY), mPlayerTypes{Player::TYPE_LOCAL_USER, Player::TYPE_CPU}, mMoney{0, 0},
      mCurrentTeam(TEAM_ALLIES), mState(Game::STATE_TURN_IN_PROGRESS), mFogOfWar(false),
      mElapsedTurns(0), mMissionFile("versus.mis")
{
}

Unit& BattleMatchBuilder::AddUnit(UnitType unitType, Team team, int tileX, int tileY)
{
    const UnitId unitId = static_cast<UnitId>(mUnits.size());
    mUnits.emplace_back(new Unit(nullptr, unitId, unitType, team, tileX, tileY));
    // The tile records the unit by its id, which is also its index in mUnits.
    mMap.SetUnitId(tileX, tileY, unitId);
    return *mUnits.back();
}

Unit& BattleMatchBuilder::AddCargo(UnitType unitType, Unit& carrier)
{
    const UnitId unitId = static_cast<UnitId>(mUnits.size());
    // Cargo gets the carrier's team and tile but is not entered on the map, so the tile keeps the
    // carrier's id.
    mUnits.emplace_back(new Unit(nullptr, unitId, unitType, carrier.GetTeam(), carrier.GetTileX(), carrier.GetTileY()));
    Unit& cargo = *mUnits.back();
    cargo.SetIsInTransport(true);
    carrier.LoadUnitForTransport(&cargo);
    return cargo;
}

std::unique_ptr<Game> BattleMatchBuilder::Load() const
{
    std::unique_ptr<MissionInfo> missionInfo(
        MissionInfo::LoadFromMisFile(TestPaths::Fixture("battle/" + mMissionFile)));
    if (!missionInfo)
    {
        ADD_FAILURE() << "no mission " << mMissionFile;
        return nullptr;
    }

    MemoryDataStream stream;
    // The sections are written in this fixed order and the Game constructor is handed them as they
    // are; after the units come four words: the unit count again, the state, a 1 and the current
    // team.
    missionInfo->Save(stream);
    for (int team = 0; team < TEAM_COUNT; ++team)
    {
        Player player(static_cast<Team>(team), mPlayerTypes[team], new Deck(), nullptr);
        player.SetMoney(mMoney[team]);
        player.Save(stream);
    }
    GameStats stats;
    for (int turn = 0; turn < mElapsedTurns; ++turn)
        stats.IncrementElapsedTurns();
    stats.Write(stream);
    GameOptions options;
    options.SetFogOfWar(mFogOfWar);
    options.Save(stream);

    mMap.Save(stream);
    int unitCount = static_cast<int>(mUnits.size());
    stream.Write(&unitCount);
    for (const std::unique_ptr<Unit>& unit : mUnits)
        unit->Save(stream);
    int words[] = {static_cast<int>(mUnits.size()), mState, 1, mCurrentTeam};
    for (int& word : words)
        stream.Write(&word);

    // A separate stream over the finished bytes, read from its start.
    MemoryDataStream input(stream.GetBytes());
    bool ok = false;
    std::unique_ptr<Game> game(new Game(nullptr, input, ok));
    // ok reports whether the constructor read the match; a failed read gives a test failure and
    // null instead of a partly loaded game.
    if (!ok)
    {
        ADD_FAILURE() << "the match did not load";
        return nullptr;
    }
    return game;
}

BattleEventLog::BattleEventLog(Game& game)
{
    // All fourteen kinds are heard on the game's outgoing queue, each landing in the matching
    // ReceiveEvent overload.
    EventQueue* queue = game.GetOutgoingEventQueue();
    ListenToEvent<GameEvent::MissionReady>(this, queue);
    ListenToEvent<GameEvent::TurnReady>(this, queue);
    ListenToEvent<GameEvent::TurnStarted>(this, queue);
    ListenToEvent<GameEvent::UnitRepaired>(this, queue);
    ListenToEvent<GameEvent::GotMoneyFromCities>(this, queue);
    ListenToEvent<GameEvent::UnitCreated>(this, queue);
    ListenToEvent<GameEvent::UnitDestroyed>(this, queue);
    ListenToEvent<GameEvent::UnitMoved>(this, queue);
    ListenToEvent<GameEvent::UnitDoneTurn>(this, queue);
    ListenToEvent<GameEvent::BattleResult>(this, queue);
    ListenToEvent<GameEvent::BuildingCaptureStart>(this, queue);
    ListenToEvent<GameEvent::BuildingCaptureEnd>(this, queue);
    ListenToEvent<GameEvent::BuildingCaptured>(this, queue);
    ListenToEvent<GameEvent::MissionOver>(this, queue);
}

void BattleEventLog::Clear()
{
    // Empties every record, names included, so a test can look at just the events of its next
    // step.
    mNames.clear();
    mBattleResults.clear();
    mBuildingsCaptured.clear();
    mCaptureStarts.clear();
    mCaptureEnds.clear();
    mIncomes.clear();
    mRepairs.clear();
    mDoneTurns.clear();
    mDestroyed.clear();
    mMissionsOver.clear();
}

void RunUpdates(Game& game, int updateCount)
{
    for (int update = 0; update < updateCount; ++update)
        game.Update(true);
}
