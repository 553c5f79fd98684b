#pragma once

#include "event_system/event_listener.h"
#include "game/game.h"
#include "game/game_events.h"
#include "game/player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class CampaignProgress;

// Loads the unit tables the game ships with for a whole test program; a
// group registers it once with ::testing::AddGlobalTestEnvironment.
class ShippedTablesEnvironment : public ::testing::Environment
{
public:
    void SetUp() override;
    void TearDown() override;
};

// Stands where the battle screen stands and writes down every game event it
// receives as one line: the event's name and its fields, so that a test can
// compare what a command did with a table of expected lines.
class GameEventLog : public EventListener<GameEventLog>
{
public:
    explicit GameEventLog(Game& game);

    // The lines received since the last call, which forgets them.
    std::vector<std::string> Take();

    void ReceiveEvent(const GameEvent::MissionReady&);
    void ReceiveEvent(const GameEvent::TurnReady&);
    void ReceiveEvent(const GameEvent::TurnStarted&);
    void ReceiveEvent(const GameEvent::UnitRepaired& event);
    void ReceiveEvent(const GameEvent::GotMoneyFromCities& event);
    void ReceiveEvent(const GameEvent::UnitCreated& event);
    void ReceiveEvent(const GameEvent::UnitDestroyed& event);
    void ReceiveEvent(const GameEvent::UnitMoved& event);
    void ReceiveEvent(const GameEvent::UnitDoneTurn& event);
    void ReceiveEvent(const GameEvent::UnitsMerged& event);
    void ReceiveEvent(const GameEvent::UnitLoadedForTransport& event);
    void ReceiveEvent(const GameEvent::UnitUnloadedFromTransport& event);
    void ReceiveEvent(const GameEvent::BattleResult& event);
    void ReceiveEvent(const GameEvent::MoveUndone& event);
    void ReceiveEvent(const GameEvent::BuildingCaptureStart& event);
    void ReceiveEvent(const GameEvent::BuildingCaptureEnd& event);
    void ReceiveEvent(const GameEvent::BuildingCaptured& event);
    void ReceiveEvent(const GameEvent::MissionOver& event);
    void ReceiveEvent(const GameEvent::Dialog& event);
    void ReceiveEvent(const GameEvent::EndDialog&);
    void ReceiveEvent(const GameEvent::CardPlayed& event);
    void ReceiveEvent(const GameEvent::CardReceived& event);
    void ReceiveEvent(const GameEvent::ScrollTo& event);

    // A path as its tiles, "(x,y)(x,y)...", the start first.
    static std::string PathText(const Path& path);

private:
    void Note(const std::string& line) { mLines.push_back(line); }

    std::vector<std::string> mLines;
};

// The numbers of a test mission's description.
struct TestMissionValues
{
    std::string mType = "versus";
    std::string mName = "Test Mission";
    int mTurnsForMaxSpeedStars = 5;
    int mRatioForMaxTechniqueStars = 200;
    int mTurnLimit = 0;
    std::string mScript;
};

// The statistics a test match starts with, in their stream order.
struct TestStatsValues
{
    int mElapsedTurns = 0;
    int mDamageDoneByAllies = 0;
    int mKillsDoneByAllies = 0;
    int mDamageDoneByAxis = 0;
    int mKillsDoneByAxis = 0;
};

// Lays out a board (terrain, owners, units) in an editor match and starts a
// mission on it as a save game would hold it: the match's own writers and
// readers carry the board over, so what a test sets up is what a loaded
// match would have.
class TestBoard
{
public:
    TestBoard(int tileCountX, int tileCountY);

    Map& GetMap();
    // A unit on the tile; ids count up from 0 in the order added.
    UnitId AddUnit(UnitType unitType, Team team, int tileX, int tileY);
    // A unit carried by `carrier`.
    UnitId AddCargo(UnitType unitType, UnitId carrier);
    Unit& GetUnit(UnitId unitId);
    void SetMoney(Team team, int money) { mMoney[team] = money; }
    // The id the next new unit of the started match gets.
    void SetNextUnitId(int nextUnitId) { mNextUnitId = nextUnitId; }

    // The board as a mission's map file, set up for the allies' first turn
    // as the map compiler leaves one; false when it could not be written.
    bool WriteMapFile(const std::string& path);

    // The mission match, with the players of the given types and the
    // statistics given; null (and a test failure) when it does not load.
    // The match is announced but no turn has been set up yet.
    std::unique_ptr<Game> Start(Player::Type alliesType, Player::Type axisType,
                                const TestMissionValues& mission = TestMissionValues(),
                                const TestStatsValues& stats = TestStatsValues(),
                                CampaignProgress* campaignProgress = nullptr);

private:
    std::unique_ptr<Game> mEditor;
    int mMoney[TEAM_COUNT] = {0, 0};
    int mNextUnitId = -1;
};

// Updates the match until it has applied every queued command and shown
// every event and waits for a command (or the mission is over); gives the
// lines logged meanwhile.
std::vector<std::string> Settle(Game& game, GameEventLog& log);

// Adds the command and settles the match.
template <typename C>
std::vector<std::string> Apply(Game& game, GameEventLog& log, const C& command)
{
    game.AddCommand(command);
    return Settle(game, log);
}
