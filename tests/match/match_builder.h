#pragma once

#include "game/game.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game/unit.h"

#include <memory>
#include <string>
#include <vector>

// Writes the match block that a mission's map file holds, so that tests can
// start missions on boards of their own without files.
class MatchBlockBuilder
{
public:
    MatchBlockBuilder(int tileCountX, int tileCountY);

    // A unit standing on the tile; ids count up from 0 in the order added.
    UnitId AddUnit(UnitType unitType, Team team, int tileX, int tileY);
    // The same with an id of the test's choice.
    void AddUnitWithId(UnitId unitId, UnitType unitType, Team team, int tileX, int tileY);
    // A unit carried by `carrier`, on the carrier's tile.
    UnitId AddCargo(UnitType unitType, UnitId carrier);

    Map& GetMap() { return mMap; }
    Unit& GetUnit(UnitId unitId);

    void SetState(int state) { mState = state; }
    void SetTurn(int turnNumber) { mTurnNumber = turnNumber; }
    void SetCurrentTeam(int team) { mCurrentTeam = team; }
    void SetNextUnitId(int nextUnitId) { mNextUnitId = nextUnitId; }

    std::string Bytes() const;

private:
    Map mMap;
    std::vector<std::unique_ptr<Unit>> mUnits;
    int mNextUnitId;
    int mState;
    int mTurnNumber;
    int mCurrentTeam;
};

// A mission description read from tests/fixtures/match.
std::unique_ptr<MissionInfo> LoadFixtureMission(const std::string& name);

// Starts the mission on the block with empty decks; null when it fails.
std::unique_ptr<Game> StartMission(const MissionInfo& missionInfo, Player::Type alliesType,
                                   Player::Type axisType, const std::string& matchBlock,
                                   const GameOptions& options = GameOptions());

// A whole match as a save game or the network start holds it: mission,
// players (empty decks, no money), statistics, options and the match block.
std::string WholeMatchBytes(MissionInfo& missionInfo, Player::Type alliesType, Player::Type axisType,
                            const std::string& matchBlock);

// Updates the match once and gives the names of the game events delivered.
class EventRecorder;
std::vector<std::string> UpdateAndTake(Game& game, EventRecorder& recorder, bool advance = true);
