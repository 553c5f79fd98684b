#include "flow_fixture.h"

#include "data_stream/socket_data_stream.h"
#include "game/game.h"
#include "game_view/game_view.h"
#include "game_view/states/do_battle.h"
#include "game_view/states/pause_menu.h"
#include "game_view/states/prepare_for_battle.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/unit_moving.h"
#include "game_view/states/unit_selected.h"
#include "support/loopback.h"

using namespace GameViewStates;

// A state that queues the next state from its own update while the match
// runs would let a game event of the same frame queue a second one, which
// the screen refuses ("mNextState == 0"). Each state that leaves from its
// update while the match would run is tried with an event waiting.

TEST_F(BattleFlowTest, TheEndOfABattleQueuesNothingWhileAnEventWaits)
{
    MatchBuilder board = GrassBoard();
    board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 2);
    board.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 4, 2);
    const UnitId other = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 3);
    StartInTurn(LoadInTurn(board));
    ClickTile(3, 2);
    ASSERT_TRUE(RunUntilState<UnitSelected>(10));
    ClickTile(4, 2);
    ASSERT_TRUE(RunUntilState<DoBattle>(120));
    // A command waiting when the battle ends: the match applies it as soon
    // as it runs again, and its move queues a state.
    mGame->AddCommand(GameCommand::MoveUnit(other, 2, 3));
    ASSERT_TRUE(RunUntilState<TurnInProgress>(120));
    EXPECT_TRUE(RunUntilState<UnitMoving>(10));
    EXPECT_EQ(mLog->Records<GameEvent::UnitMoved>().size(), 1u);
}

TEST_F(BattleFlowTest, ALostConnectionStopsTheMatchBeforeAnotherStateIsQueued)
{
    Loopback::NetSession net;
    ASSERT_TRUE(net.IsUp());
    Loopback::SocketPair sockets;
    ASSERT_TRUE(sockets.IsConnected());
    MatchBuilder board = GrassBoard();
    const UnitId infantry = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 2);
    board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 7, 3);
    std::unique_ptr<Game> host = LoadInTurn(board, Player::TYPE_LOCAL_USER, Player::TYPE_REMOTE_USER);
    ASSERT_TRUE(host->SendOverNetwork(new SocketDataStream(sockets.TakeHost())));
    SocketDataStream* guestStream = new SocketDataStream(sockets.TakeGuest());
    std::unique_ptr<Game> guest(Game::ReceiveOverNetwork(guestStream));
    ASSERT_TRUE(guest);
    StartInTurn(std::move(host));
    ASSERT_TRUE(mGame->IsNetworkGame());

    // The other computer goes away; a move of this one comes after.
    guest.reset();
    ASSERT_TRUE(RunUntil([&] { return mGame->IsDisconnected(); }, 60));
    mGame->AddCommand(GameCommand::MoveUnit(infantry, 4, 3));
    Frames(30);
    EXPECT_FALSE(mView->GetUpdateGame());
    // The pause menu says the other player has gone.
    EXPECT_TRUE(CurrentState<PauseMenu>());
    EXPECT_TRUE(mLog->Records<GameEvent::UnitMoved>().empty());
}
