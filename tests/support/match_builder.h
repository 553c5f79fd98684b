#pragma once

#include "game/game.h"
#include "game/game_options.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game/player.h"
#include "game/unit.h"

#include <memory>
#include <string>
#include <vector>

class CampaignProgress;

// The values of a mission description written for a test (MakeTestMission).
struct TestMissionValues
{
    std::string mType = "versus";
    std::string mName = "Test Mission";
    int mTurnsForMaxSpeedStars = 5;
    int mRatioForMaxTechniqueStars = 200;
    int mTurnLimit = 0;
    std::string mScript;
    // The lesson text of a tutorial mission, a "data/..." name.
    std::string mTutorial;
};

// The statistics a loaded test match holds, in their stream order.
struct TestStatsValues
{
    int mElapsedTurns = 0;
    int mDamageDoneByAllies = 0;
    int mKillsDoneByAllies = 0;
    int mDamageDoneByAxis = 0;
    int mKillsDoneByAxis = 0;
};

// A match laid out by a test: the board, the units on it and where the turn
// stands, written as the match block of a mission's map file. The match is
// then built the way the game builds one, from bytes:
//   Start  a mission start from the block, as a map file starts one (the
//          mission gives the money; the turn is set up anew);
//   Load   the whole match as a save game or the network start holds it,
//          with the players, money, statistics and fog given here, so that
//          every unit keeps exactly the values the test gave it.
// Both players are people at this computer unless said otherwise, so that
// nobody acts between the test's commands.
class MatchBuilder
{
public:
    // Every tile grass, nothing owned.
    MatchBuilder(int tileCountX, int tileCountY);
    // A board drawn as text, one string per row and one character per tile
    // (spaces are ignored, so odd rows may be indented to show their shift):
    //   .  grass     f  forest    m  mountains   r  river     ~  lake
    //   =  road      c  city      F  factory     C  capital   a  airport
    //   s  seaport   b  bridge
    explicit MatchBuilder(const std::vector<std::string>& rows);

    Map& GetMap() { return mMap; }
    // A terrain with its owner, for buildings.
    void SetTerrain(int tileX, int tileY, TerrainType terrain, Team owner = TEAM_NOBODY);

    // A unit standing on the tile; ids count up from 0 in the order added.
    UnitId AddUnit(UnitType unitType, Team team, int tileX, int tileY);
    // The same with an id of the test's choice, which the count skips.
    void AddUnitWithId(UnitId unitId, UnitType unitType, Team team, int tileX, int tileY);
    // A unit carried by `carrier`, on the carrier's tile.
    UnitId AddCargo(UnitType unitType, UnitId carrier);
    // The reference stays good for the builder's life.
    Unit& GetUnit(UnitId unitId);

    // The turn: a turn start of the allies' first turn by default.
    void SetState(int state) { mState = state; }
    void SetTurn(int turnNumber) { mTurnNumber = turnNumber; }
    void SetCurrentTeam(Team team) { mCurrentTeam = team; }
    // One past the last unit added by default.
    void SetNextUnitId(int nextUnitId) { mNextUnitId = nextUnitId; }

    std::string BlockBytes() const;
    // The board as a mission's map file, set up for the allies' first turn
    // as the map compiler leaves one; false when it could not be written.
    bool WriteMapFile(const std::string& path) const;

    void SetPlayerType(Team team, Player::Type type) { mPlayerTypes[team] = type; }
    // Money, statistics and fog of war count only for Load; a mission start
    // takes them from the mission and the options.
    void SetMoney(Team team, int money) { mMoney[team] = money; }
    void SetStats(const TestStatsValues& stats) { mStats = stats; }
    void SetFogOfWar(bool fogOfWar) { mFogOfWar = fogOfWar; }

    // Null (and a test failure) when the match does not start or load.
    std::unique_ptr<Game> Start(const MissionInfo& mission, const GameOptions& options = GameOptions()) const;
    std::unique_ptr<Game> Load(const MissionInfo& mission, CampaignProgress* campaignProgress = nullptr) const;
    // The same with a mission below tests/fixtures, e.g. "battle/versus.mis".
    std::unique_ptr<Game> Load(const std::string& missionFixture) const;
    // A mission start as a versus mission in which nobody has money.
    std::unique_ptr<Game> StartVersus(bool fogOfWar = false) const;
    // The whole match of a mission with the test's values, players and
    // statistics, at the set-up of the allies' first turn as the map
    // compiler leaves a map: announced, but no turn set up yet.
    std::unique_ptr<Game> LoadTestMission(Player::Type alliesType, Player::Type axisType,
                                          const TestMissionValues& mission = TestMissionValues(),
                                          const TestStatsValues& stats = TestStatsValues(),
                                          CampaignProgress* campaignProgress = nullptr);

private:
    std::string BlockBytes(int state, int turnNumber, Team currentTeam) const;

    Map mMap;
    std::vector<std::unique_ptr<Unit>> mUnits;
    int mNextUnitId;
    int mState;
    int mTurnNumber;
    Team mCurrentTeam;
    Player::Type mPlayerTypes[TEAM_COUNT];
    int mMoney[TEAM_COUNT];
    TestStatsValues mStats;
    bool mFogOfWar;
};

// The board as text, one character per tile, for failure messages; `mark`
// gives the character of each tile.
template <typename MarkFunction>
std::string DrawBoard(int tileCountX, int tileCountY, MarkFunction mark)
{
    std::string text;
    for (int tileY = 0; tileY < tileCountY; ++tileY)
    {
        text += tileY % 2 ? "\n " : "\n";
        for (int tileX = 0; tileX < tileCountX; ++tileX)
        {
            text += mark(tileX, tileY);
            text += ' ';
        }
    }
    return text;
}

// A mission description below tests/fixtures, e.g. "battle/versus.mis".
std::unique_ptr<MissionInfo> LoadFixtureMission(const std::string& relative);
// A mission description with the test's values, written to a scratch file.
std::unique_ptr<MissionInfo> MakeTestMission(const TestMissionValues& values);

// Starts the mission on a match block with empty decks; null when it fails.
std::unique_ptr<Game> StartMission(const MissionInfo& missionInfo, Player::Type alliesType,
                                   Player::Type axisType, const std::string& matchBlock,
                                   const GameOptions& options = GameOptions());

// A whole match as a save game or the network start holds it: mission,
// players (empty decks, no money), statistics, options and the match block.
std::string WholeMatchBytes(const MissionInfo& missionInfo, Player::Type alliesType, Player::Type axisType,
                            const std::string& matchBlock);
