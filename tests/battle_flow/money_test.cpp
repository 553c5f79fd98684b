#include "flow_fixture.h"

#include "data_stream/socket_data_stream.h"
#include "event_system/event_queue.h"
#include "game/card_factory.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/map.h"
#include "game/player.h"
#include "game/unit.h"
#include "game_view/format_money_string.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/building_captured.h"
#include "game_view/states/card_played.h"
#include "game_view/states/dialog.h"
#include "game_view/states/show_money_from_cities.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/turn_info_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/render_sys.h"
#include "support/loopback.h"
#include "support/screen/widget_box.h"
#include "support/test_paths.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

using namespace GameViewStates;

// The side bar's money line is the panel's own: the income and repair
// banners move it as they close, after the match has changed the money, and
// once the turn rests with nothing left to show it reads what the side
// holds, however the money changed.

namespace
{
    const char* const SCRIPT = "data/scripts/money.scr";
    const char* const SAY = "say colonel \"Close in on the trees before you attack: the forest gives their "
                            "infantry cover.\"\n";

    class MoneyTest : public BattleFlowTest
    {
    protected:
        void TearDown() override
        {
            mGuest.reset();
            BattleFlowTest::TearDown();
        }

        const TurnInfoWidget* Panel() const { return mView->GetSideBarWidget()->GetTurnInfoWidget(); }

        // Frames until `done`; the other computer's match, when there is
        // one, runs along.
        bool RunWithGuest(const std::function<bool()>& done, int maxFrames)
        {
            for (int frame = 0;; ++frame)
            {
                if (done())
                    return true;
                if (frame == maxFrames)
                    return false;
                Frame();
                if (mGuest)
                    mGuest->Update(true);
            }
        }

        // The side's turn rests with nothing left to show.
        bool InTurn(Team team) const
        {
            return mGame->GetCurrentTeam() == team && CurrentState<TurnInProgress>() && !mView->IsStateQueued() &&
                   mGame->GetCurrentState() == Game::STATE_TURN_IN_PROGRESS &&
                   mGame->GetOutgoingEventQueue()->IsEmpty() && !mGame->IsPaused();
        }

        // An allied infantry on an enemy city that its full health takes at
        // the start of the allies' third turn, the allies holding another
        // city and 2,000; the enemy is the computer, as in a campaign.
        static MatchBuilder CaptureBoard()
        {
            MatchBuilder board = GrassBoard();
            board.SetTerrain(1, 1, TERRAIN_TYPE_CITY, TEAM_ALLIES);
            board.SetTerrain(4, 2, TERRAIN_TYPE_CITY, TEAM_AXIS);
            board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 2);
            board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 8, 3);
            board.SetMoney(TEAM_ALLIES, 2000);
            board.SetPlayerType(TEAM_ALLIES, Player::TYPE_LOCAL_USER);
            board.SetPlayerType(TEAM_AXIS, Player::TYPE_CPU);
            board.SetState(Game::STATE_SET_UP_TURN);
            board.SetTurn(3);
            return board;
        }

        // The match of the board with a mission script of these lines.
        std::unique_ptr<Game> WithScript(MatchBuilder& board, const std::string& script)
        {
            std::filesystem::create_directories("data/scripts");
            TestPaths::WriteWholeFile(SCRIPT, script);
            TestMissionValues mission;
            mission.mScript = SCRIPT;
            return board.Load(*MakeTestMission(mission));
        }

        std::unique_ptr<Loopback::NetSession> mNet;
        std::unique_ptr<Game> mGuest;
    };
}

// A city taken at the start of a turn raises the income of that very turn,
// while the mission's dialog is up: the turn's own dialog comes before the
// capture, the dialog of a city taken comes between the capture and the
// income. Under the dialog the bar still shows the money from before the
// income, which it gains as the income's banner closes; in the turn that
// follows it shows what the side holds.
TEST_F(MoneyTest, ACaptureAtTheTurnsStartShowsItsIncomeAsTheBannerCloses)
{
    struct Case
    {
        const char* name;
        const char* trigger;
    };
    const Case cases[] = {{"turn-dialog", "turn-3"}, {"capture-dialog", "user-captured-2-cities"}};
    const RenderSys* render = RenderSys::GetSingleton();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The pointer waits over the dialog's panel for the clicks that
        // page through it.
        PointAtScreen(render->GetScreenSizeX() / 2, render->GetScreenSizeY() - 20);
        MatchBuilder board = CaptureBoard();
        StartView(WithScript(board, std::string("trigger ") + c.trigger + "\n" + SAY));
        int dialogFrames = 0;
        bool sawCapture = false;
        std::set<int> shownUnderDialog;
        std::set<int> shownUnderIncome;
        int shownAfterIncome = -1;
        bool sawIncome = false;
        ASSERT_TRUE(RunUntil([&] {
            sawCapture = sawCapture || CurrentState<BuildingCaptured>();
            if (CurrentState<Dialog>())
            {
                shownUnderDialog.insert(Panel()->GetMoney());
                // A click shows the whole page, the next closes it; the
                // page is looked at in between.
                if (++dialogFrames % 20 == 0)
                {
                    EXPECT_TRUE(InProcessDisplay::GetInput().Click(1));
                }
                if (dialogFrames == 30)
                {
                    // The income is the match's already.
                    EXPECT_EQ(mGame->GetTeamMoney(TEAM_ALLIES), 4000);
                    Shot(std::string("money-under-") + c.name);
                }
            }
            if (CurrentState<ShowMoneyFromCities>())
            {
                sawIncome = true;
                shownUnderIncome.insert(Panel()->GetMoney());
            }
            else if (sawIncome && shownAfterIncome < 0)
            {
                shownAfterIncome = Panel()->GetMoney();
            }
            return sawCapture && InTurn(TEAM_ALLIES);
        }, 1500));
        EXPECT_EQ(shownUnderDialog, std::set<int>({2000}));
        EXPECT_EQ(shownUnderIncome, std::set<int>({2000}));
        EXPECT_EQ(shownAfterIncome, 4000);
        EXPECT_EQ(mGame->GetMap()->GetOwner(4, 2), TEAM_ALLIES);
        // Two cities in the third turn: 2,000 more.
        EXPECT_EQ(mGame->GetTeamMoney(TEAM_ALLIES), 4000);
        EXPECT_EQ(Panel()->GetMoney(), 4000);
        EXPECT_EQ(Panel()->GetMoneyText()->GetText(), "$4,000");
        Shot(std::string("money-after-") + c.name);
        CloseView();
    }
}

// Every way a side's money changes reaches the bar by the time the turn
// rests: a capture at the turn's start and the income it brings, a repair,
// a card, a purchase, a loaded match, the other computer's command in a
// network match, and a change that no game event tells the screen of.
// Merging units costs nothing, and no script command gives or takes money.
TEST_F(MoneyTest, EveryWayTheMoneyChangesReachesTheBarOnceTheTurnRests)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<Game>()> start;
        // What happens once the turn the match starts in rests; done when
        // it gives true.
        std::function<void()> act;
        std::function<bool()> done;
        // The side whose money changed, and what it holds after.
        Team team;
        std::function<int()> money;
    };
    const int infantryCost = Unit::GetCost(UNIT_TYPE_INFANTRY);
    const Case cases[] = {
        {"capture and its income",
         [] {
             MatchBuilder board = CaptureBoard();
             board.SetMoney(TEAM_ALLIES, 1000);
             return board.Load(*MakeTestMission(TestMissionValues()));
         },
         [] {}, [this] { return InTurn(TEAM_ALLIES); }, TEAM_ALLIES, [] { return 3000; }},
        {"repair",
         [] {
             // The truck beside the tank repairs it.
             MatchBuilder board = GrassBoard();
             board.SetTerrain(1, 1, TERRAIN_TYPE_CITY, TEAM_ALLIES);
             const UnitId tank = board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 4, 2);
             board.GetUnit(tank).SetHealth(5);
             board.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 5, 2);
             board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 8, 3);
             board.SetMoney(TEAM_ALLIES, 3000);
             board.SetPlayerType(TEAM_AXIS, Player::TYPE_CPU);
             board.SetState(Game::STATE_SET_UP_TURN);
             return board.Load(*MakeTestMission(TestMissionValues()));
         },
         [] {}, [this] { return InTurn(TEAM_ALLIES); }, TEAM_ALLIES,
         [this] {
             // The income of the one city, less what the repair cost.
             const auto repairs = mLog->Records<GameEvent::UnitRepaired>();
             EXPECT_EQ(repairs.size(), 1u);
             return repairs.empty() ? -1 : 4000 - repairs[0].GetMoneyCost();
         }},
        {"Funds card",
         [] {
             MatchBuilder board = GrassBoard();
             board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 2);
             board.SetMoney(TEAM_ALLIES, 1500);
             std::unique_ptr<Game> game = LoadInTurn(board, Player::TYPE_LOCAL_USER, Player::TYPE_CPU);
             game->GetPlayer(TEAM_ALLIES)->GetDeck()->AddCard(CardFactory::GetSingleton()->CreateCard("Funds ($5,000)"));
             return game;
         },
         [this] { mView->GetGameControl().AddCommand(GameCommand::PlayCard(0)); },
         [this] {
             // The card's window waits for its Ok.
             if (const CardPlayed* played = CurrentState<CardPlayed>())
             {
                 const Box ok = BoxOf(played->GetOkButton());
                 ClickScreen(ok.x + ok.w / 2, ok.y + ok.h / 2);
             }
             return InTurn(TEAM_ALLIES) && mLog->Records<GameEvent::CardPlayed>().size() == 1;
         },
         TEAM_ALLIES, [] { return 6500; }},
        {"purchase",
         [] {
             MatchBuilder board = GrassBoard();
             board.SetTerrain(2, 2, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
             board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 5, 2);
             board.SetMoney(TEAM_ALLIES, 3000);
             return LoadInTurn(board, Player::TYPE_LOCAL_USER, Player::TYPE_CPU);
         },
         [this] { mView->GetGameControl().AddCommand(GameCommand::BuyUnit(2, 2, UNIT_TYPE_INFANTRY)); },
         [this] { return InTurn(TEAM_ALLIES) && mGame->GetUnit(2, 2); }, TEAM_ALLIES,
         [=] { return 3000 - infantryCost; }},
        {"loaded match",
         [] {
             MatchBuilder board = GrassBoard();
             board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 2);
             board.SetMoney(TEAM_ALLIES, 12500);
             return LoadInTurn(board, Player::TYPE_LOCAL_USER, Player::TYPE_CPU);
         },
         [] {}, [this] { return InTurn(TEAM_ALLIES); }, TEAM_ALLIES, [] { return 12500; }},
        {"the other computer's purchase",
         [this]() -> std::unique_ptr<Game> {
             mNet.reset(new Loopback::NetSession());
             Loopback::SocketPair sockets;
             if (!mNet->IsUp() || !sockets.IsConnected())
                 return nullptr;
             MatchBuilder board = GrassBoard();
             board.SetTerrain(7, 2, TERRAIN_TYPE_FACTORY, TEAM_AXIS);
             board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
             board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 8, 3);
             board.SetMoney(TEAM_ALLIES, 1200);
             board.SetMoney(TEAM_AXIS, 3000);
             std::unique_ptr<Game> host =
                 LoadInTurn(board, Player::TYPE_LOCAL_USER, Player::TYPE_REMOTE_USER, TEAM_AXIS);
             if (!host->SendOverNetwork(new SocketDataStream(sockets.TakeHost())))
                 return nullptr;
             mGuest.reset(Game::ReceiveOverNetwork(new SocketDataStream(sockets.TakeGuest())));
             return mGuest ? std::move(host) : nullptr;
         },
         [this] {
             // The other computer buys in its turn and passes the turn on.
             mGuest->AddCommand(GameCommand::BuyUnit(7, 2, UNIT_TYPE_INFANTRY));
             mGuest->AddCommand(GameCommand::EndTurn());
         },
         [this] { return InTurn(TEAM_ALLIES); }, TEAM_AXIS,
         [=] { return 3000 - infantryCost; }},
        {"a change no game event tells of",
         [] {
             MatchBuilder board = GrassBoard();
             board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 2);
             board.SetMoney(TEAM_ALLIES, 2500);
             return LoadInTurn(board, Player::TYPE_LOCAL_USER, Player::TYPE_CPU);
         },
         [this] { mGame->GetPlayer(TEAM_ALLIES)->SetMoney(7500); }, [this] { return InTurn(TEAM_ALLIES); },
         TEAM_ALLIES, [] { return 7500; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Game> game = c.start();
        ASSERT_TRUE(game);
        const Team firstTeam = game->GetCurrentTeam();
        StartView(std::move(game));
        ASSERT_TRUE(RunWithGuest([&] { return InTurn(firstTeam); }, 1500));
        c.act();
        ASSERT_TRUE(RunWithGuest([&] { return c.done(); }, 3000));
        EXPECT_EQ(mGame->GetTeamMoney(c.team), c.money());
        // The turn has rested a frame: the bar shows the money of the side
        // on turn, this computer's.
        Frame();
        const Team onTurn = mGame->GetCurrentTeam();
        ASSERT_TRUE(mGame->GetPlayer(onTurn)->IsLocalUser());
        EXPECT_EQ(Panel()->GetMoney(), mGame->GetTeamMoney(onTurn));
        EXPECT_EQ(Panel()->GetMoneyText()->GetText(), FormatMoneyString(mGame->GetTeamMoney(onTurn)));
        CloseView();
        mGuest.reset();
        mNet.reset();
    }
}
