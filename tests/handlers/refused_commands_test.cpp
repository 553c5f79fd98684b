#include "handlers/command_board.h"
#include "support/game_event_log.h"

#include "data_stream/memory_data_stream.h"
#include "game/game.h"
#include "game/map.h"
#include "game/unit.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Every command is checked again when the match applies it, whatever its
// source. One that fails its check must leave the whole match as it was and
// tell the battle screen nothing.

using namespace CommandBoard;

namespace
{
    template <typename C>
    Sender Send(const C& command)
    {
        return [command](Game& game) { game.AddCommand(command); };
    }

    // Everything a command could change: the map, every unit with its
    // flags and cargo, the players with money and decks, the turn, the
    // statistics and the undo record.
    std::string Snapshot(const Game& game)
    {
        MemoryDataStream stream;
        EXPECT_TRUE(game.SaveMapUnitAndGamestate(stream));
        EXPECT_TRUE(game.SavePlayers(stream));
        const GameStats& stats = game.GetGameStats();
        return stream.GetBytes() + "|" + std::to_string(stats.GetElapsedTurns()) + " " +
               std::to_string(stats.GetKillsDoneBy(TEAM_ALLIES)) + " " +
               std::to_string(stats.GetKillsDoneBy(TEAM_AXIS)) + " " +
               std::to_string(stats.GetDamageDoneBy(TEAM_ALLIES)) + " " +
               std::to_string(stats.GetDamageDoneBy(TEAM_AXIS)) + "|" + std::to_string(game.GetUndoMoveUnitId()) +
               "|" + std::to_string(game.GetCurrentState());
    }

    struct RefusedCase
    {
        const char* mWhat;
        // Commands applied first, to bring the match where the case needs it.
        std::vector<Sender> mPrepare;
        Sender mCommand;
    };

    void PrintTo(const RefusedCase& c, std::ostream* out)
    {
        *out << c.mWhat;
    }

    class RefusedCommandTest : public ::testing::TestWithParam<RefusedCase>
    {
    };
}

TEST_P(RefusedCommandTest, ChangesNothingAndQueuesNothing)
{
    const RefusedCase& c = GetParam();
    std::unique_ptr<Game> game = StartCommandBoard();
    ASSERT_TRUE(game);
    GameEventLog log(*game);
    Settle(*game, log);
    for (const Sender& prepare : c.mPrepare)
    {
        prepare(*game);
        EXPECT_NE(Settle(*game, log), Lines()) << "a preparing command was refused";
    }
    const std::string before = Snapshot(*game);

    c.mCommand(*game);
    EXPECT_EQ(Settle(*game, log), Lines());

    EXPECT_EQ(Snapshot(*game), before);
}

INSTANTIATE_TEST_SUITE_P(
    Move, RefusedCommandTest,
    ::testing::Values(RefusedCase{"enemy unit", {}, Send(GameCommand::MoveUnit(E, 7, 1))},
                      RefusedCase{"carried unit", {}, Send(GameCommand::MoveUnit(C, 0, 3))},
                      RefusedCase{"unit that has moved", {Send(GameCommand::MoveUnit(L, 2, 2))},
                                  Send(GameCommand::MoveUnit(L, 3, 2))},
                      RefusedCase{"done unit", {Send(GameCommand::Wait(L))}, Send(GameCommand::MoveUnit(L, 2, 2))},
                      RefusedCase{"beyond its range", {}, Send(GameCommand::MoveUnit(A, 6, 1))},
                      RefusedCase{"onto an own unit", {}, Send(GameCommand::MoveUnit(A, 2, 4))},
                      RefusedCase{"onto an enemy", {}, Send(GameCommand::MoveUnit(TK, 6, 2))},
                      RefusedCase{"onto a lake", {}, Send(GameCommand::MoveUnit(B, 1, 5))},
                      RefusedCase{"onto the off-limits top row", {}, Send(GameCommand::MoveUnit(L, 1, 0))},
                      RefusedCase{"column -1", {}, Send(GameCommand::MoveUnit(A, -1, 3))},
                      RefusedCase{"far off the map", {}, Send(GameCommand::MoveUnit(A, INT_MIN, INT_MAX))},
                      RefusedCase{"no such unit", {}, Send(GameCommand::MoveUnit(99, 3, 3))},
                      RefusedCase{"invalid id", {}, Send(GameCommand::MoveUnit(INVALID_UNIT_ID, 3, 3))}));

INSTANTIATE_TEST_SUITE_P(
    Attack, RefusedCommandTest,
    ::testing::Values(RefusedCase{"at a carried unit", {}, Send(GameCommand::Attack(TK, AC))},
                      RefusedCase{"from inside a transport", {}, Send(GameCommand::Attack(ZI, E))},
                      RefusedCase{"at an own unit", {}, Send(GameCommand::Attack(A, B))},
                      RefusedCase{"by the team not in turn", {}, Send(GameCommand::Attack(E, TK))},
                      RefusedCase{"out of range", {}, Send(GameCommand::Attack(A, E))},
                      RefusedCase{"by a done unit", {Send(GameCommand::Wait(TK))}, Send(GameCommand::Attack(TK, E))},
                      RefusedCase{"at no such unit", {}, Send(GameCommand::Attack(TK, 99))},
                      RefusedCase{"by no such unit", {}, Send(GameCommand::Attack(INVALID_UNIT_ID, E))}));

INSTANTIATE_TEST_SUITE_P(
    Buy, RefusedCommandTest,
    ::testing::Values(
        RefusedCase{"at the enemy's factory", {}, Send(GameCommand::BuyUnit(6, 6, UNIT_TYPE_INFANTRY))},
        RefusedCase{"at nobody's factory", {}, Send(GameCommand::BuyUnit(8, 6, UNIT_TYPE_INFANTRY))},
        RefusedCase{"on grass", {}, Send(GameCommand::BuyUnit(3, 5, UNIT_TYPE_INFANTRY))},
        RefusedCase{"on a taken factory",
                    {Send(GameCommand::BuyUnit(7, 2, UNIT_TYPE_INFANTRY))},
                    Send(GameCommand::BuyUnit(7, 2, UNIT_TYPE_INFANTRY))},
        RefusedCase{"more than the money", {}, Send(GameCommand::BuyUnit(2, 6, UNIT_TYPE_BOMBER))},
        RefusedCase{"more than the money left",
                    {Send(GameCommand::BuyUnit(7, 2, UNIT_TYPE_TANK))},
                    Send(GameCommand::BuyUnit(2, 6, UNIT_TYPE_FIGHTER))},
        RefusedCase{"an air unit at a factory", {}, Send(GameCommand::BuyUnit(7, 2, UNIT_TYPE_FIGHTER))},
        RefusedCase{"type -1", {}, Send(GameCommand::BuyUnit(7, 2, static_cast<UnitType>(-1)))},
        RefusedCase{"type past the last", {}, Send(GameCommand::BuyUnit(7, 2, UNIT_TYPE_COUNT))},
        RefusedCase{"off the map", {}, Send(GameCommand::BuyUnit(-1, 2, UNIT_TYPE_INFANTRY))}));

INSTANTIATE_TEST_SUITE_P(
    Merge, RefusedCommandTest,
    ::testing::Values(RefusedCase{"carried mover", {}, Send(GameCommand::MergeUnits(C, B))},
                      RefusedCase{"carried target", {}, Send(GameCommand::MergeUnits(B, C))},
                      RefusedCase{"mover carrying a unit", {}, Send(GameCommand::MergeUnits(TR, TR2))},
                      RefusedCase{"target carrying a unit", {}, Send(GameCommand::MergeUnits(TR2, TR))},
                      RefusedCase{"different types", {}, Send(GameCommand::MergeUnits(L, TR))},
                      RefusedCase{"into an enemy", {}, Send(GameCommand::MergeUnits(TK, E))},
                      RefusedCase{"into itself", {}, Send(GameCommand::MergeUnits(A, A))},
                      RefusedCase{"mover that has moved", {Send(GameCommand::MoveUnit(A, 3, 3))},
                                  Send(GameCommand::MergeUnits(A, B))},
                      RefusedCase{"no such target", {}, Send(GameCommand::MergeUnits(A, 99))}));

INSTANTIATE_TEST_SUITE_P(
    Load, RefusedCommandTest,
    ::testing::Values(RefusedCase{"carried mover", {}, Send(GameCommand::LoadUnitForTransport(C, TR2))},
                      RefusedCase{"full carrier",
                                  {Send(GameCommand::LoadUnitForTransport(L, TR))},
                                  Send(GameCommand::LoadUnitForTransport(A, TR))},
                      RefusedCase{"type the carrier cannot take", {},
                                  Send(GameCommand::LoadUnitForTransport(TR2, TR))},
                      RefusedCase{"into itself", {}, Send(GameCommand::LoadUnitForTransport(TR2, TR2))},
                      RefusedCase{"mover that has moved",
                                  {Send(GameCommand::MoveUnit(L, 2, 2))},
                                  Send(GameCommand::LoadUnitForTransport(L, TR))},
                      RefusedCase{"no such carrier", {}, Send(GameCommand::LoadUnitForTransport(L, 99))}));

INSTANTIATE_TEST_SUITE_P(
    Unload, RefusedCommandTest,
    ::testing::Values(
        RefusedCase{"onto an own unit", {}, Send(GameCommand::UnloadUnitFromTransport(TR, 0, DIRECTION_UP_RIGHT))},
        RefusedCase{"onto an off-limits tile", {}, Send(GameCommand::UnloadUnitFromTransport(TR, 0, DIRECTION_LEFT))},
        RefusedCase{"into a lake", {}, Send(GameCommand::UnloadUnitFromTransport(TR, 0, DIRECTION_DOWN_RIGHT))},
        RefusedCase{"direction -1", {}, Send(GameCommand::UnloadUnitFromTransport(TR, 0, static_cast<Direction>(-1)))},
        RefusedCase{"direction past the last", {},
                    Send(GameCommand::UnloadUnitFromTransport(TR, 0, static_cast<Direction>(DIRECTION_COUNT)))},
        RefusedCase{"empty slot", {}, Send(GameCommand::UnloadUnitFromTransport(TR, 1, DIRECTION_UP_LEFT))},
        RefusedCase{"slot -1", {}, Send(GameCommand::UnloadUnitFromTransport(TR, -1, DIRECTION_UP_LEFT))},
        RefusedCase{"from the enemy's carrier", {},
                    Send(GameCommand::UnloadUnitFromTransport(AT, 0, DIRECTION_DOWN_LEFT))},
        RefusedCase{"from a carrier that is itself carried", {},
                    Send(GameCommand::UnloadUnitFromTransport(T3, 0, DIRECTION_DOWN_RIGHT))},
        RefusedCase{"from a done carrier",
                    {Send(GameCommand::Wait(TR))},
                    Send(GameCommand::UnloadUnitFromTransport(TR, 0, DIRECTION_UP_LEFT))},
        RefusedCase{"from no such carrier", {},
                    Send(GameCommand::UnloadUnitFromTransport(99, 0, DIRECTION_UP_LEFT))}));

INSTANTIATE_TEST_SUITE_P(
    UnfreezeWaitUndoAndCards, RefusedCommandTest,
    ::testing::Values(RefusedCase{"unfreeze an empty carrier", {}, Send(GameCommand::UnfreezeUnit(TR2))},
                      RefusedCase{"unfreeze the enemy's carrier", {}, Send(GameCommand::UnfreezeUnit(AT))},
                      RefusedCase{"unfreeze a carried carrier", {}, Send(GameCommand::UnfreezeUnit(T3))},
                      RefusedCase{"unfreeze no such unit", {}, Send(GameCommand::UnfreezeUnit(99))},
                      RefusedCase{"wait in a truck", {}, Send(GameCommand::Wait(C))},
                      RefusedCase{"wait in a zeppelin", {}, Send(GameCommand::Wait(ZI))},
                      RefusedCase{"wait with an enemy", {}, Send(GameCommand::Wait(E))},
                      RefusedCase{"undo with nothing moved", {}, Send(GameCommand::UndoMove())},
                      RefusedCase{"undo a committed move",
                                  {Send(GameCommand::MoveUnit(L, 2, 2)), Send(GameCommand::Wait(L))},
                                  Send(GameCommand::UndoMove())},
                      RefusedCase{"undo after boarding",
                                  {Send(GameCommand::MoveUnit(A, 3, 3)), Send(GameCommand::LoadUnitForTransport(L, TR))},
                                  Send(GameCommand::UndoMove())},
                      RefusedCase{"card from an empty deck", {}, Send(GameCommand::PlayCard(0))},
                      RefusedCase{"card index -1", {}, Send(GameCommand::PlayCard(-1))}));
