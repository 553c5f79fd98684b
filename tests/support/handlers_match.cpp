/*
 * Test support for the match's command handlers. A global environment loads the shipped unit
 * tables, GameEventLog turns each event the game sends out into a line, and TestBoard lays out a
 * board in an editor match. TestBoard's Start writes a mission file to a scratch folder, then
 * streams the mission info, both players, five statistics, the options and the editor's map, units
 * and state, which a new Game reads. Settle updates a match until it waits for a command and
 * returns the lines logged meanwhile.
 */
#include "support/handlers_match.h"

#include "data_stream/memory_data_stream.h"
#include "game/deck.h"
#include "game/game_options.h"
#include "game/game_tables.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "support/every_game_event.h"
#include "support/test_paths.h"

#include <sstream>

void ShippedTablesEnvironment::SetUp()
{
    // The tables are made once per test program here and destroyed in TearDown, so every test of
    // the group shares them.
    ASSERT_TRUE(GameTables::CreateSingleton(TestPaths::Source("data/tables.txt")));
}

void ShippedTablesEnvironment::TearDown()
{
    GameTables::DestroySingleton();
}

GameEventLog::GameEventLog(Game& game)
{
    ListenToEveryGameEvent(this, game.GetOutgoingEventQueue());
}

std::vector<std::string> GameEventLog::Take()
{
    std::vector<std::string> lines;
    // Swapping leaves mLines empty for the next batch and hands back the old lines without copying
    // each one.
    lines.swap(mLines);
    return lines;
}

namespace
{
    // Joins the words with single spaces.
    template <typename... Words>
    std::string Line(const Words&... words)
    {
        std::ostringstream line;
        const char* separator = "";
        ((line << separator << words, separator = " "), ...);
        return line.str();
    }
}

std::string GameEventLog::PathText(const Path& path)
{
    std::ostringstream text;
    // Each step prints its X and Z with no separator between steps, so a two-step path reads
    // "(2,5)(3,5)".
    for (int index = 0; index < path.GetPathLength(); ++index)
        text << "(" << path.GetX(index) << "," << path.GetZ(index) << ")";
    return text.str();
}

// These events carry no fields, so the line is the name alone.
void GameEventLog::ReceiveEvent(const GameEvent::MissionReady&) { Note("MissionReady"); }
void GameEventLog::ReceiveEvent(const GameEvent::TurnReady&) { Note("TurnReady"); }
void GameEventLog::ReceiveEvent(const GameEvent::TurnStarted&) { Note("TurnStarted"); }

void GameEventLog::ReceiveEvent(const GameEvent::UnitRepaired& event)
{
    Note(Line("UnitRepaired", event.GetUnitId(), event.GetHealthGained(), event.GetMoneyCost()));
}

void GameEventLog::ReceiveEvent(const GameEvent::GotMoneyFromCities& event)
{
    Note(Line("GotMoneyFromCities", event.GetTotalMoney()));
}

void GameEventLog::ReceiveEvent(const GameEvent::UnitCreated& event)
{
    Note(Line("UnitCreated", event.GetUnitId()));
}

void GameEventLog::ReceiveEvent(const GameEvent::UnitDestroyed& event)
{
    Note(Line("UnitDestroyed", event.GetUnitId()));
}

void GameEventLog::ReceiveEvent(const GameEvent::UnitMoved& event)
{
    Note(Line("UnitMoved", event.GetUnitId(), PathText(event.GetPath()), event.GetAmbushed() ? "ambushed" : "free"));
}

void GameEventLog::ReceiveEvent(const GameEvent::UnitDoneTurn& event)
{
    Note(Line("UnitDoneTurn", event.GetUnitId(), event.IsDoneTurn() ? "done" : "active"));
}

void GameEventLog::ReceiveEvent(const GameEvent::UnitsMerged& event)
{
    Note(Line("UnitsMerged", event.GetFromUnitId(), event.GetToUnitId(), PathText(event.GetPath())));
}

void GameEventLog::ReceiveEvent(const GameEvent::UnitLoadedForTransport& event)
{
    Note(Line("UnitLoadedForTransport", event.GetFromUnitId(), event.GetToUnitId(), PathText(event.GetPath())));
}

void GameEventLog::ReceiveEvent(const GameEvent::UnitUnloadedFromTransport& event)
{
    Note(Line("UnitUnloadedFromTransport", event.GetUnitId(), event.GetFromUnitId(), PathText(event.GetPath())));
}

void GameEventLog::ReceiveEvent(const GameEvent::BattleResult& event)
{
    Note(Line("BattleResult", event.GetAttackerUnitId(), event.GetDefenderUnitId(), event.GetAttackerEndHealth(),
              event.GetDefenderEndHealth()));
}

void GameEventLog::ReceiveEvent(const GameEvent::MoveUndone& event)
{
    Note(Line("MoveUndone", event.GetUnitId(), event.GetTileX(), event.GetTileY()));
}

void GameEventLog::ReceiveEvent(const GameEvent::BuildingCaptureStart& event)
{
    Note(Line("BuildingCaptureStart", event.GetTileX(), event.GetTileY(), event.GetCapturingTeam()));
}

void GameEventLog::ReceiveEvent(const GameEvent::BuildingCaptureEnd& event)
{
    Note(Line("BuildingCaptureEnd", event.GetTileX(), event.GetTileY()));
}

void GameEventLog::ReceiveEvent(const GameEvent::BuildingCaptured& event)
{
    Note(Line("BuildingCaptured", event.GetTileX(), event.GetTileY(), event.GetNewHealth(), event.GetMaxHealth(),
              event.GetCapturer()));
}

void GameEventLog::ReceiveEvent(const GameEvent::MissionOver& event)
{
    Note(Line("MissionOver", event.GetWinner(), event.GetSpeedStars(), event.GetTechniqueStars(),
              event.GetTotalStars(), event.GetNumTurns(), event.GetNumKills(), event.GetNumLosses()));
}

void GameEventLog::ReceiveEvent(const GameEvent::Dialog& event)
{
    Note(Line("Dialog", event.GetPortrait(), event.GetDialog()));
}

void GameEventLog::ReceiveEvent(const GameEvent::EndDialog&) { Note("EndDialog"); }

void GameEventLog::ReceiveEvent(const GameEvent::CardPlayed& event)
{
    Note(Line("CardPlayed", event.GetIndex()));
}

void GameEventLog::ReceiveEvent(const GameEvent::CardReceived& event)
{
    Note(Line("CardReceived", event.GetIndex()));
}

void GameEventLog::ReceiveEvent(const GameEvent::ScrollTo& event)
{
    Note(Line("ScrollTo", event.GetTileX(), event.GetTileY()));
}

TestBoard::TestBoard(int tileCountX, int tileCountY) : mEditor(Game::CreateNewMap(tileCountX, tileCountY))
{
}

Map& TestBoard::GetMap()
{
    return *mEditor->GetMap();
}

UnitId TestBoard::AddUnit(UnitType unitType, Team team, int tileX, int tileY)
{
    // Comparing the unit count before and after tells whether the editor made the unit; the
    // failure message names the tile.
    const int countBefore = mEditor->GetUnitCount();
    mEditor->ReceiveEvent(GameCommand::CreateUnit(unitType, team, tileX, tileY));
    EXPECT_EQ(mEditor->GetUnitCount(), countBefore + 1) << "no room for a unit at " << tileX << "," << tileY;
    return mEditor->GetUnit(tileX, tileY)->GetUnitId();
}

UnitId TestBoard::AddCargo(UnitType unitType, UnitId carrierId)
{
    // Made on a free corner tile, then put aboard the way boarding leaves
    // a unit: in the cargo, off the map, on the carrier's tile.
    Map& map = GetMap();
    // The bottom-right tile is borrowed: it must be free, the cargo is made there as a normal unit
    // of the carrier's team, and then the cargo's id is cleared from that tile. On a 6 by 8 board
    // this is tile (5,7).
    const int spareX = map.GetTileCountX() - 1;
    const int spareY = map.GetTileCountY() - 1;
    EXPECT_EQ(map.GetUnitId(spareX, spareY), INVALID_UNIT_ID) << "the last tile is kept free for cargo";
    const UnitId cargoId = AddUnit(unitType, GetUnit(carrierId).GetTeam(), spareX, spareY);
    Unit& carrier = GetUnit(carrierId);
    Unit& cargo = GetUnit(cargoId);
    map.ClearUnitId(spareX, spareY);
    carrier.LoadUnitForTransport(&cargo);
    cargo.SetIsInTransport(true);
    cargo.SetTileX(carrier.GetTileX());
    cargo.SetTileY(carrier.GetTileY());
    return cargoId;
}

Unit& TestBoard::GetUnit(UnitId unitId)
{
    Unit* unit = mEditor->GetUnit(unitId);
    EXPECT_NE(unit, nullptr) << "no unit " << unitId;
    return *unit;
}

bool TestBoard::WriteMapFile(const std::string& path)
{
    MemoryDataStream stream;
    // A failed save returns false before any file is written.
    if (!mEditor->SaveMap(stream))
        return false;
    TestPaths::WriteWholeFile(path, stream.GetBytes());
    return true;
}

std::unique_ptr<Game> TestBoard::Start(Player::Type alliesType, Player::Type axisType,
                                       const TestMissionValues& mission, const TestStatsValues& stats,
                                       CampaignProgress* campaignProgress)
{
    // Each field of TestMissionValues becomes a key=value line; fog of war is always written as 0,
    // and a script line appears only when a script is given.
    const std::string folder = TestPaths::MakeScratchFolder("test_board");
    const std::string misPath = folder + "/mission.mis";
    std::ostringstream mis;
    mis << "type=" << mission.mType << "\n"
        << "name=" << mission.mName << "\n"
        << "map=data/missions/unused.map\n"
        << "fog_of_war=0\n"
        << "turn_limit=" << mission.mTurnLimit << "\n"
        << "turns_for_max_speed_stars=" << mission.mTurnsForMaxSpeedStars << "\n"
        << "ratio_for_max_technique_stars=" << mission.mRatioForMaxTechniqueStars << "\n";
    if (!mission.mScript.empty())
        mis << "script=" << mission.mScript << "\n";
    TestPaths::WriteWholeFile(misPath, mis.str());
    std::unique_ptr<MissionInfo> missionInfo(MissionInfo::LoadFromMisFile(misPath));
    // EXPECT_TRUE is used because gtest's ASSERT macros work only in functions returning void; the
    // null return carries the failure to the caller.
    EXPECT_TRUE(missionInfo);
    if (!missionInfo)
        return nullptr;

    // The stream is, in order: the mission info, the allies, the axis, the five statistics in
    // TestStatsValues order, default options, then the editor's map, units and state.
    MemoryDataStream stream;
    missionInfo->Save(stream);
    Player allies(TEAM_ALLIES, alliesType, new Deck(), nullptr);
    Player axis(TEAM_AXIS, axisType, new Deck(), nullptr);
    // The money must be set before Save, because only the saved players reach the match.
    allies.SetMoney(mMoney[TEAM_ALLIES]);
    axis.SetMoney(mMoney[TEAM_AXIS]);
    allies.Save(stream);
    axis.Save(stream);
    int statsWords[] = {stats.mElapsedTurns, stats.mDamageDoneByAllies, stats.mKillsDoneByAllies,
                        stats.mDamageDoneByAxis, stats.mKillsDoneByAxis};
    for (int& word : statsWords)
        stream.Write(&word);
    GameOptions().Save(stream);
    mEditor->SaveMapUnitAndGamestate(stream);
    std::string bytes = stream.GetBytes();
    // The default of -1 leaves the id the editor wrote.
    if (mNextUnitId >= 0)
    {
        // The match block ends with the next unit id, the state, the turn
        // number and the current team.
        const size_t offset = bytes.size() - 16;
        // mNextUnitId overwrites the word that starts 16 bytes from the end, most significant byte
        // first; with mNextUnitId 10, those four bytes become 0, 0, 0, 10.
        for (int shift = 24, index = 0; shift >= 0; shift -= 8, ++index)
            bytes[offset + index] = static_cast<char>((static_cast<unsigned>(mNextUnitId) >> shift) & 0xff);
    }

    MemoryDataStream reader(bytes);
    bool ok = false;
    std::unique_ptr<Game> game(new Game(campaignProgress, reader, ok));
    EXPECT_TRUE(ok) << "the test match did not load";
    // On a failed load, the half-made game is dropped and null is returned.
    if (!ok)
        game.reset();
    return game;
}

std::vector<std::string> Settle(Game& game, GameEventLog& log)
{
    game.FlushCommands();
    // Turn phases and battles run on later updates, each once the events
    // before it have been shown.
    for (int frame = 0; frame < 1000; ++frame)
    {
        const int state = game.GetCurrentState();
        const bool waitsForCommand = state == Game::STATE_TURN_IN_PROGRESS || state == Game::STATE_MISSION_OVER;
        // The loop stops only when the match waits for a command or is over and its outgoing queue
        // is empty. The cap of 1000 updates ends a match that never settles, and the lines logged
        // so far are still returned.
        if (waitsForCommand && game.GetOutgoingEventQueue()->IsEmpty())
            break;
        game.Update(true);
    }
    return log.Take();
}
