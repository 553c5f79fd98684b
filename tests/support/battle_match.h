#pragma once

#include "event_system/event_listener.h"
#include "game/game.h"
#include "game/game_events.h"
#include "game/map.h"
#include "game/player.h"
#include "game/unit.h"

#include <memory>
#include <string>
#include <vector>

// Unit tables from tests/fixtures/battle for the life of the object, so that
// battle and capture numbers do not follow the shipped tables when those are
// rebalanced. Replaces any tables already made.
class ScopedFixtureTables
{
public:
    // A file name below tests/fixtures/battle, such as "tables.txt".
    explicit ScopedFixtureTables(const std::string& fileName);
    ~ScopedFixtureTables();

private:
    ScopedFixtureTables(const ScopedFixtureTables&) = delete;
    ScopedFixtureTables& operator=(const ScopedFixtureTables&) = delete;
};

// Builds a match the way a save game holds it, so that every unit keeps
// exactly the health, experience, suppression and ammunition the test gives
// it (a mission start would clear the turn's suppression) and the turn stands
// where the test wants it.
class BattleMatchBuilder
{
public:
    BattleMatchBuilder(int tileCountX, int tileCountY);

    Map& GetMap() { return mMap; }

    // A unit on the tile; ids count up from 0 in the order added. The
    // reference stays good for the builder's life.
    Unit& AddUnit(UnitType unitType, Team team, int tileX, int tileY);
    Unit& AddCargo(UnitType unitType, Unit& carrier);

    // Team 0 is a person at this computer and team 1 the computer unless
    // said otherwise.
    void SetPlayerType(Team team, Player::Type type) { mPlayerTypes[team] = type; }
    void SetMoney(Team team, int money) { mMoney[team] = money; }
    void SetCurrentTeam(Team team) { mCurrentTeam = team; }
    // The state the match is read in: a turn in progress by default.
    void SetState(int state) { mState = state; }
    void SetFogOfWar(bool fogOfWar) { mFogOfWar = fogOfWar; }
    void SetElapsedTurns(int elapsedTurns) { mElapsedTurns = elapsedTurns; }
    // A mission file below tests/fixtures/battle; "versus.mis" by default.
    void SetMission(const std::string& fileName) { mMissionFile = fileName; }

    // The match read back from the bytes; null (with a test failure) when
    // it does not load.
    std::unique_ptr<Game> Load() const;

private:
    Map mMap;
    std::vector<std::unique_ptr<Unit>> mUnits;
    Player::Type mPlayerTypes[TEAM_COUNT];
    int mMoney[TEAM_COUNT];
    Team mCurrentTeam;
    int mState;
    bool mFogOfWar;
    int mElapsedTurns;
    std::string mMissionFile;
};

// Stands where the battle screen stands and keeps the game events that the
// battle and capture rules send, with their values, in delivery order.
class BattleEventLog : public EventListener<BattleEventLog>
{
public:
    explicit BattleEventLog(Game& game);

    // Names of every event received, in order.
    std::vector<std::string> mNames;
    std::vector<GameEvent::BattleResult> mBattleResults;
    std::vector<GameEvent::BuildingCaptured> mBuildingsCaptured;
    std::vector<GameEvent::BuildingCaptureStart> mCaptureStarts;
    std::vector<GameEvent::BuildingCaptureEnd> mCaptureEnds;
    std::vector<GameEvent::GotMoneyFromCities> mIncomes;
    std::vector<GameEvent::UnitRepaired> mRepairs;
    std::vector<GameEvent::UnitDoneTurn> mDoneTurns;
    std::vector<GameEvent::UnitDestroyed> mDestroyed;
    std::vector<GameEvent::MissionOver> mMissionsOver;

    void Clear();

    void ReceiveEvent(const GameEvent::MissionReady&) { mNames.push_back("MissionReady"); }
    void ReceiveEvent(const GameEvent::TurnReady&) { mNames.push_back("TurnReady"); }
    void ReceiveEvent(const GameEvent::TurnStarted&) { mNames.push_back("TurnStarted"); }
    void ReceiveEvent(const GameEvent::UnitRepaired& event) { Keep("UnitRepaired", mRepairs, event); }
    void ReceiveEvent(const GameEvent::GotMoneyFromCities& event) { Keep("GotMoneyFromCities", mIncomes, event); }
    void ReceiveEvent(const GameEvent::UnitCreated&) { mNames.push_back("UnitCreated"); }
    void ReceiveEvent(const GameEvent::UnitDestroyed& event) { Keep("UnitDestroyed", mDestroyed, event); }
    void ReceiveEvent(const GameEvent::UnitMoved&) { mNames.push_back("UnitMoved"); }
    void ReceiveEvent(const GameEvent::UnitDoneTurn& event) { Keep("UnitDoneTurn", mDoneTurns, event); }
    void ReceiveEvent(const GameEvent::BattleResult& event) { Keep("BattleResult", mBattleResults, event); }
    void ReceiveEvent(const GameEvent::BuildingCaptureStart& event) { Keep("BuildingCaptureStart", mCaptureStarts, event); }
    void ReceiveEvent(const GameEvent::BuildingCaptureEnd& event) { Keep("BuildingCaptureEnd", mCaptureEnds, event); }
    void ReceiveEvent(const GameEvent::BuildingCaptured& event) { Keep("BuildingCaptured", mBuildingsCaptured, event); }
    void ReceiveEvent(const GameEvent::MissionOver& event) { Keep("MissionOver", mMissionsOver, event); }

private:
    template <typename E>
    void Keep(const char* name, std::vector<E>& events, const E& event)
    {
        mNames.push_back(name);
        events.push_back(event);
    }
};

// Updates the match often enough for it to apply and show everything that
// is waiting; with people playing both teams nothing happens after that.
void RunUpdates(Game& game, int updateCount = 30);
