/*
 * Checks how a Game reads the match block that follows a mission. A sound block round-trips byte
 * for byte, and each damaged block in a table fails the mission start. A match read whole from a
 * stream requeues the events of its saved state. Whole-match streams with two players on one team,
 * or cut short, fail to load. Blocks are built with MatchBuilder, damaged by overwriting one
 * big-endian word or by breaking the links between units, map tiles and carriers, then fed through
 * StartMission or ReadWholeMatch.
 */
#include "support/game_event_log.h"
#include "support/match_builder.h"

#include "data_stream/memory_data_stream.h"
#include "game/deck.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace
{
    // Event name lists, compared as whole vectors so both the order and the count of events
    // matter.
    typedef std::vector<std::string> Names;

    // Uses the stream-only Game constructor to read mission, players, stats, options and block in
    // one go. When the constructor clears ok the Game is destroyed and null is returned, so
    // callers test a single pointer.
    std::unique_ptr<Game> ReadWholeMatch(const std::string& bytes)
    {
        MemoryDataStream stream(bytes);
        bool ok = false;
        std::unique_ptr<Game> game(new Game(nullptr, stream, ok));
        if (!ok)
            game.reset();
        return game;
    }
}

// The block carries a carrier with cargo, turn 4 and the axis team, so the round trip covers
// transported units and header words that differ from the builder's defaults. The bytes written
// must equal the bytes read exactly.
TEST(MatchBlockTest, AMissionStartWritesBackTheBlockItRead)
{
    std::unique_ptr<MissionInfo> mission = LoadFixtureMission("match/versus.mis");
    ASSERT_TRUE(mission);
    MatchBuilder block(10, 8);
    block.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 7, 5);
    const UnitId ship = block.AddUnit(UNIT_TYPE_TRANSPORT_SHIP, TEAM_AXIS, 3, 5);
    block.AddCargo(UNIT_TYPE_INFANTRY, ship);
    block.SetTurn(4);
    block.SetCurrentTeam(TEAM_AXIS);
    std::unique_ptr<Game> game = StartMission(*mission, Player::TYPE_LOCAL_USER, Player::TYPE_CPU, block.BlockBytes());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->GetCurrentTurnNumber(), 4);
    EXPECT_EQ(game->GetCurrentTeam(), TEAM_AXIS);

    MemoryDataStream written;
    EXPECT_TRUE(game->SaveMapUnitAndGamestate(written));
    EXPECT_EQ(written.GetBytes(), block.BlockBytes());
}

// One damaged-block case: a name used as the test name suffix, and a generator for the bytes that
// runs only when its test runs.
struct DamagedBlockCase
{
    const char* mName;
    std::function<std::string()> mBytes;
};

// Lets gtest print a case by its name instead of dumping the struct's raw bytes.
void PrintTo(const DamagedBlockCase& damagedBlock, std::ostream* stream)
{
    *stream << damagedBlock.mName;
}

class DamagedBlockTest : public ::testing::TestWithParam<DamagedBlockCase>
{
};

// A block that the match could not play safely fails the mission start; the
// decks handed over are freed with the half-built match.
TEST_P(DamagedBlockTest, FailsTheMissionStart)
{
    std::unique_ptr<MissionInfo> mission = LoadFixtureMission("match/versus.mis");
    ASSERT_TRUE(mission);
    EXPECT_EQ(StartMission(*mission, Player::TYPE_LOCAL_USER, Player::TYPE_CPU, GetParam().mBytes()), nullptr);
}

namespace
{
    std::string SoundBlock()
    {
        MatchBuilder block(10, 8);
        block.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 4, 4);
        return block.BlockBytes();
    }

    // Returns a copy with the four bytes starting offsetFromEnd before the end replaced by word,
    // most significant byte first. For example, 0x7FFFFFFF becomes 7F FF FF FF. offsetFromEnd must
    // lie between 4 and the size.
    std::string WithWord(std::string bytes, size_t offsetFromEnd, unsigned int word)
    {
        const size_t at = bytes.size() - offsetFromEnd;
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(word >> (24 - 8 * i));
        return bytes;
    }

    // The block of a 10 x 8 map ends in: unit count, units, next id, state,
    // turn, team.
    const size_t STATE_FROM_END = 12;
    // With turn and team after it, state begins 12 bytes before the end; team is the last word, 4
    // bytes before the end.
    const size_t TEAM_FROM_END = 4;
    // Assumes the saved map is 8 header bytes plus 16 per tile, so the unit count of a 10 x 8
    // block starts at byte 8 + 1280 = 1288. Cases pass size minus 1288 as the offset from the end,
    // so WithWord lands exactly on that count.
    const size_t MAP_BLOCK_SIZE = 8 + 16 * 10 * 8;

    // Each case breaks one rule of a sound block: truncated data, a state or team word outside the
    // accepted set, or a unit count that is negative or beyond the bytes present. Others use
    // duplicate or invalid ids, a tile and unit that disagree, cargo links that disagree or loop,
    // or a next-id counter not above the ids in use.
    const DamagedBlockCase damagedBlocks[] = {
        {"Empty", [] { return std::string(); }},
        {"CutShort", [] { std::string bytes = SoundBlock(); return bytes.substr(0, bytes.size() - 2); }},
        {"StateBattleResult", [] { return WithWord(SoundBlock(), STATE_FROM_END, 3); }},
        {"StateMissionOver", [] { return WithWord(SoundBlock(), STATE_FROM_END, 4); }},
        {"StateMinus1", [] { return WithWord(SoundBlock(), STATE_FROM_END, 0xFFFFFFFF); }},
        {"TeamNobody", [] { return WithWord(SoundBlock(), TEAM_FROM_END, 2); }},
        {"NegativeUnitCount",
         [] {
             // No units here, so the count word can become -1 with no unit data following it.
             MatchBuilder block(10, 8);
             std::string bytes = block.BlockBytes();
             return WithWord(bytes, bytes.size() - MAP_BLOCK_SIZE, 0xFFFFFFFF);
         }},
        {"UnitCountBeyondTheData",
         [] {
             // The count claims far more units than the single tank the bytes hold, so reading
             // runs past the end.
             std::string bytes = SoundBlock();
             return WithWord(bytes, bytes.size() - MAP_BLOCK_SIZE, 0x7FFFFFFF);
         }},
        {"TwoUnitsWithOneId",
         [] {
             MatchBuilder block(10, 8);
             block.AddUnitWithId(1, UNIT_TYPE_TANK, TEAM_ALLIES, 4, 4);
             block.AddUnitWithId(1, UNIT_TYPE_TANK, TEAM_AXIS, 5, 4);
             return block.BlockBytes();
         }},
        {"UnitWithTheInvalidId",
         [] {
             MatchBuilder block(10, 8);
             block.AddUnitWithId(INVALID_UNIT_ID, UNIT_TYPE_TANK, TEAM_ALLIES, 4, 4);
             return block.BlockBytes();
         }},
        {"UnitNotOnItsTile",
         [] {
             MatchBuilder block(10, 8);
             block.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 4, 4);
             // The tank still says it stands on 4,4, but the tile no longer names it.
             block.GetMap().ClearUnitId(4, 4);
             return block.BlockBytes();
         }},
        {"TileNamingNoUnit",
         [] {
             MatchBuilder block(10, 8);
             block.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 4, 4);
             // Id 17 was never given to any unit in this block.
             block.GetMap().SetUnitId(6, 6, 17);
             return block.BlockBytes();
         }},
        {"TwoTilesNamingOneUnit",
         [] {
             MatchBuilder block(10, 8);
             const UnitId tank = block.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 4, 4);
             block.GetMap().SetUnitId(6, 6, tank);
             return block.BlockBytes();
         }},
        {"CargoNotMarkedAsCarried",
         [] {
             MatchBuilder block(10, 8);
             const UnitId ship = block.AddUnit(UNIT_TYPE_TRANSPORT_SHIP, TEAM_AXIS, 3, 5);
             const UnitId cargo = block.AddCargo(UNIT_TYPE_INFANTRY, ship);
             block.GetUnit(cargo).SetIsInTransport(false);
             return block.BlockBytes();
         }},
        {"CarriedUnitWithoutCarrier",
         [] {
             MatchBuilder block(10, 8);
             // The unit is marked as carried and taken off its tile, but no carrier lists it.
             const UnitId tank = block.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 3, 5);
             block.GetUnit(tank).SetIsInTransport(true);
             block.GetMap().ClearUnitId(3, 5);
             return block.BlockBytes();
         }},
        {"CargoNamingNoUnit",
         [] {
             MatchBuilder block(10, 8);
             const UnitId ship = block.AddUnit(UNIT_TYPE_TRANSPORT_SHIP, TEAM_AXIS, 3, 5);
             // ghost is a local Unit never added to the block, so the ship lists id 40, which no
             // unit in the block has.
             Unit ghost(nullptr, 40, UNIT_TYPE_INFANTRY, TEAM_AXIS, 3, 5);
             block.GetUnit(ship).LoadUnitForTransport(&ghost);
             return block.BlockBytes();
         }},
        {"CargoInTwoCarriers",
         [] {
             MatchBuilder block(10, 8);
             const UnitId first = block.AddUnit(UNIT_TYPE_TRANSPORT_SHIP, TEAM_AXIS, 3, 5);
             const UnitId second = block.AddUnit(UNIT_TYPE_TRANSPORT_SHIP, TEAM_AXIS, 3, 5);
             const UnitId cargo = block.AddCargo(UNIT_TYPE_INFANTRY, first);
             block.GetUnit(second).LoadUnitForTransport(&block.GetUnit(cargo));
             // The second AddUnit left tile 3,5 naming the second ship; this points the tile back
             // at the first ship.
             block.GetMap().SetUnitId(3, 5, first);
             return block.BlockBytes();
         }},
        {"CargoAwayFromItsCarrier",
         [] {
             MatchBuilder block(10, 8);
             const UnitId ship = block.AddUnit(UNIT_TYPE_TRANSPORT_SHIP, TEAM_AXIS, 3, 5);
             const UnitId cargo = block.AddCargo(UNIT_TYPE_INFANTRY, ship);
             // The cargo keeps its carrier link, but its column moves from 3 to 6, away from the
             // carrier's tile.
             block.GetUnit(cargo).SetTileX(6);
             return block.BlockBytes();
         }},
        {"CounterBehindTheIds",
         [] {
             MatchBuilder block(10, 8);
             block.AddUnitWithId(9, UNIT_TYPE_TANK, TEAM_ALLIES, 4, 4);
             // Counter 3 is below the used id 9, so counting up from it would hand out 9 again.
             block.SetNextUnitId(3);
             return block.BlockBytes();
         }},
        {"CounterAtTheHighestId",
         [] {
             MatchBuilder block(10, 8);
             block.AddUnitWithId(9, UNIT_TYPE_TANK, TEAM_ALLIES, 4, 4);
             // A counter equal to the highest id fails too; it has to be above every id in use.
             block.SetNextUnitId(9);
             return block.BlockBytes();
         }},
        {"CarriersCarryingEachOther",
         [] {
             MatchBuilder block(10, 8);
             const UnitId first = block.AddUnit(UNIT_TYPE_TRANSPORT_SHIP, TEAM_AXIS, 3, 5);
             const UnitId second = block.AddCargo(UNIT_TYPE_TRANSPORT_SHIP, first);
             // Each ship now lists the other as cargo, and both are marked carried with the tile
             // cleared, so neither stands on the map.
             block.GetUnit(second).LoadUnitForTransport(&block.GetUnit(first));
             block.GetUnit(first).SetIsInTransport(true);
             block.GetMap().ClearUnitId(3, 5);
             return block.BlockBytes();
         }},
    };
}

// The case name becomes the test name suffix, for example
// Blocks/DamagedBlockTest.TwoUnitsWithOneId.
INSTANTIATE_TEST_SUITE_P(Blocks, DamagedBlockTest, ::testing::ValuesIn(damagedBlocks),
                         [](const ::testing::TestParamInfo<DamagedBlockCase>& info) { return info.param.mName; });

// A state to save in the block, and the event names expected one per update after the match is
// read back.
struct LoadedStateCase
{
    int mState;
    std::vector<std::string> mEvents;
};

class LoadedStateTest : public ::testing::TestWithParam<LoadedStateCase>
{
};

// A match read back from a stream tells the battle screen where its turn
// stands, and goes on from there without repeating the turn start.
TEST_P(LoadedStateTest, RequeuesTheEventsOfItsState)
{
    std::unique_ptr<MissionInfo> mission = LoadFixtureMission("match/versus.mis");
    ASSERT_TRUE(mission);
    MatchBuilder block(10, 8);
    block.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 4, 4);
    block.SetState(GetParam().mState);
    block.SetTurn(3);
    block.SetCurrentTeam(TEAM_AXIS);
    // Both players are local, so reading needs no network. The block goes through WholeMatchBytes
    // and the stream constructor rather than StartMission.
    std::unique_ptr<Game> game =
        ReadWholeMatch(WholeMatchBytes(*mission, Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER, block.BlockBytes()));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->GetCurrentState(), GetParam().mState);
    EXPECT_EQ(game->GetCurrentTurnNumber(), 3);
    EXPECT_EQ(game->GetCurrentTeam(), TEAM_AXIS);
    EXPECT_EQ(game->GetMissionInfo()->GetName(), "Test Versus");

    // One event per update, even where two were queued together.
    GameEventLog recorder(*game);
    for (const std::string& expected : GetParam().mEvents)
        EXPECT_EQ(UpdateAndTake(*game, recorder), Names({expected}));
    // After the listed events a further update delivers nothing, and the match has settled in
    // turn-in-progress whatever state it was saved in.
    EXPECT_EQ(UpdateAndTake(*game, recorder), Names());
    EXPECT_EQ(game->GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);
}

// Only a block saved in set-up-turn adds MissionReady before TurnReady and TurnStarted; the other
// two states requeue just those two events.
INSTANTIATE_TEST_SUITE_P(
    States, LoadedStateTest,
    ::testing::Values(LoadedStateCase{Game::STATE_SET_UP_TURN, {"MissionReady", "TurnReady", "TurnStarted"}},
                      LoadedStateCase{Game::STATE_START_TURN, {"TurnReady", "TurnStarted"}},
                      LoadedStateCase{Game::STATE_TURN_IN_PROGRESS, {"TurnReady", "TurnStarted"}}));

// Writes the whole-match stream by hand in WholeMatchBytes' order, but with both players on the
// axis team. The empty 10 x 8 block is sound, so the player pair alone makes the read fail.
TEST(WholeMatchTest, AMatchWithAPlayerForTheWrongTeamFailsToLoad)
{
    std::unique_ptr<MissionInfo> mission = LoadFixtureMission("match/versus.mis");
    ASSERT_TRUE(mission);
    MemoryDataStream stream;
    mission->Save(stream);
    Player first(TEAM_AXIS, Player::TYPE_LOCAL_USER, new Deck(), nullptr);
    Player second(TEAM_AXIS, Player::TYPE_LOCAL_USER, new Deck(), nullptr);
    first.Save(stream);
    second.Save(stream);
    GameStats().Write(stream);
    GameOptions().Save(stream);
    MatchBuilder block(10, 8);
    EXPECT_EQ(ReadWholeMatch(stream.GetBytes() + block.BlockBytes()), nullptr);
}

// A 6 x 5 board keeps the stream short. The full stream must load first, showing that the cuts are
// what fail; then every third prefix length from 0 upward is read and each must give null.
TEST(WholeMatchTest, EveryCutOfAWholeMatchFailsToLoad)
{
    std::unique_ptr<MissionInfo> mission = LoadFixtureMission("match/versus.mis");
    ASSERT_TRUE(mission);
    MatchBuilder block(6, 5);
    block.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 2, 2);
    const std::string bytes = WholeMatchBytes(*mission, Player::TYPE_LOCAL_USER, Player::TYPE_CPU, block.BlockBytes());
    ASSERT_TRUE(ReadWholeMatch(bytes));
    for (size_t length = 0; length < bytes.size(); length += 3)
        EXPECT_EQ(ReadWholeMatch(bytes.substr(0, length)), nullptr) << length;
}
