#include "flow_fixture.h"

#include "data_stream/socket_data_stream.h"
#include "game/game.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/do_battle.h"
#include "game_view/states/pause_menu.h"
#include "game_view/states/prepare_for_battle.h"
#include "game_view/states/show_money_from_cities.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/turn_start.h"
#include "game_view/states/unit_moving.h"
#include "game_view/states/unit_selected.h"
#include "game_view/turn_info_widget.h"
#include "support/loopback.h"

#include <functional>
#include <string>
#include <vector>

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

// End Turn (Return) and a click on the moved unit can land in one frame:
// the click's wait is flushed behind the end of turn. The flush must stop
// at the turn banner, which stops the match; running on, it would deliver
// the next turn's income while the banner waits.
TEST_F(BattleFlowTest, AWaitFlushedBehindTheEndOfTurnStopsAtTheTurnBanner)
{
    MatchBuilder board = GrassBoard();
    board.SetTerrain(8, 4, TERRAIN_TYPE_CITY, TEAM_AXIS);
    board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 2);
    board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 7, 3);
    StartInTurn(LoadInTurn(board));
    ClickTile(3, 2);
    ASSERT_TRUE(RunUntilState<UnitSelected>(10));
    ClickTile(4, 2);
    UnitSelected* selected = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        selected = CurrentState<UnitSelected>();
        return selected && !mView->IsStateQueued() && Mark(4, 2) == MapView::ACTION_INDICATOR_WAIT;
    }, 120));
    mLog->Clear();

    mView->GetGameControl().AddCommand(GameCommand::EndTurn());
    int x = 0;
    int y = 0;
    mView->GetMapView()->GetTileCenterScreenCoords(4, 2, x, y);
    EXPECT_TRUE(selected->OnMouseButtonDown(MOUSE_BUTTON_LEFT, x, y));
    EXPECT_EQ(mLog->Names(), (std::vector<std::string>{"TurnReady"}));
    EXPECT_FALSE(mView->GetUpdateGame());
    EXPECT_TRUE(mView->IsStateQueued());

    // The axis turn is shown step by step: banner, income, turn.
    ASSERT_TRUE(RunUntilState<TurnStart>(5));
    ASSERT_TRUE(RunUntilState<ShowMoneyFromCities>(300));
    ASSERT_TRUE(RunUntil([&] { return CurrentState<TurnInProgress>() && !mView->IsStateQueued(); }, 300));
    EXPECT_EQ(mGame->GetCurrentTeam(), TEAM_AXIS);
    EXPECT_EQ(mGame->GetTeamMoney(TEAM_AXIS), mView->GetSideBarWidget()->GetTurnInfoWidget()->GetMoney());
    // The wait came after the end of turn, in its order, and found its unit
    // out of turn: it was dropped as it would have been without the pause.
    const std::vector<std::string> expected{"TurnReady", "GotMoneyFromCities", "TurnStarted"};
    EXPECT_EQ(mLog->Names(), expected);
}

namespace
{
    // Stands for a state that lets the match go on as it leaves, as the
    // movement, battle and card states do for the state they queue
    // themselves, and that a game event replaces while the match runs.
    class LetsTheMatchGoOn : public GameViewState
    {
    public:
        explicit LetsTheMatchGoOn(GameView* gameView) : GameViewState(gameView) {}
        void OnEnter() override { mGameView->SetUpdateGame(true); }
        void OnExit() override { mGameView->SetUpdateGame(true); }
    };

    template <typename S>
    bool IsA(const GameViewState* state)
    {
        return dynamic_cast<const S*>(state) != nullptr;
    }
}

// The state a game event opens starts with the match stopped, whatever the
// state it replaces does as it leaves; otherwise the next event arrives
// while the first is shown (a move cut short, a second state queued in the
// frame the income's state queues the turn).
TEST_F(BattleFlowTest, AStateAnEventOpensShowsItWithTheMatchStoppedWhateverTheStateBeforeDidOnLeaving)
{
    UnitId first = INVALID_UNIT_ID;
    UnitId second = INVALID_UNIT_ID;
    UnitId attacker = INVALID_UNIT_ID;
    UnitId enemy = INVALID_UNIT_ID;
    struct Row
    {
        const char* what;
        // Brings the match, stopped, to where running it delivers the event.
        std::function<void()> prepare;
        std::function<bool(const GameViewState*)> opened;
        // The events delivered once the event's state is up, and in all.
        std::vector<std::string> shown;
        std::vector<std::string> all;
    };
    const std::vector<Row> rows = {
        {"a move, another waiting",
         [&] {
             mGame->AddCommand(GameCommand::MoveUnit(first, 2, 1));
             mGame->AddCommand(GameCommand::MoveUnit(second, 2, 3));
         },
         IsA<UnitMoving>, {"UnitMoved"}, {"UnitMoved", "UnitMoved"}},
        {"a battle, a move waiting",
         [&] {
             mGame->AddCommand(GameCommand::Attack(attacker, enemy));
             mGame->AddCommand(GameCommand::MoveUnit(first, 2, 1));
         },
         IsA<PrepareForBattle>, {"BattleResult"}, {"BattleResult", "UnitDoneTurn", "UnitMoved"}},
        {"the turn's income, the turn's start waiting",
         [&] {
             mGame->AddCommand(GameCommand::EndTurn());
             mView->SetUpdateGame(true);
             ASSERT_TRUE(RunUntilState<TurnStart>(60));
             mLog->Clear();
         },
         IsA<ShowMoneyFromCities>, {"GotMoneyFromCities"}, {"GotMoneyFromCities", "TurnStarted"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        MatchBuilder board = GrassBoard();
        board.SetTerrain(8, 4, TERRAIN_TYPE_CITY, TEAM_AXIS);
        first = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1);
        second = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 3);
        attacker = board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 6, 2);
        enemy = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 7, 2);
        StartInTurn(LoadInTurn(board));
        mView->SetUpdateGame(false);
        row.prepare();
        mView->SetState(new LetsTheMatchGoOn(mView));

        ASSERT_TRUE(RunUntil([&] { return row.opened(GetState()); }, 120));
        EXPECT_FALSE(mView->GetUpdateGame());
        EXPECT_EQ(mLog->Names(), row.shown);
        // Nothing more arrives while the event is shown.
        for (int frame = 0; frame < 600 && row.opened(GetState()); ++frame)
        {
            ASSERT_EQ(mLog->Names(), row.shown) << "frame " << frame;
            Frame();
        }
        ASSERT_TRUE(RunUntil(
            [&] { return mLog->Names().size() >= row.all.size() && !mView->IsStateQueued() && mView->GetUpdateGame(); },
            600));
        EXPECT_EQ(mLog->Names(), row.all);
        CloseView();
    }
}
