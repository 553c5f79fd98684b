#include "flow_fixture.h"

#include "data_stream/socket_data_stream.h"
#include "event_system/event_queue.h"
#include "game/card_factory.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/map.h"
#include "game_view/format_money_string.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/building_captured.h"
#include "game_view/states/card_played.h"
#include "game_view/states/dialog.h"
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
#include <map>
#include <memory>
#include <string>

using namespace GameViewStates;

// The side bar's money line against the match's money, looked at after
// every frame: whatever changed the money, and whatever window or dialog
// stands over the match, the line reads what the side it names holds.

namespace
{
    const char* const SCRIPT = "data/scripts/money.scr";
    const char* const SAY = "say colonel \"Close in on the trees before you attack: the forest gives their "
                            "infantry cover.\"\n";

    // Looks at the turn panel: its money is that of the side it names, shown
    // as money for a person at this computer and as "$?" for the computer
    // or the other computer. Keeps the first look that disagreed in each
    // moment of the screen.
    class MoneyWatch
    {
    public:
        explicit MoneyWatch(const GameView& view) : mView(view) {}

        void Look(const std::string& when, int frame)
        {
            const TurnInfoWidget* panel = mView.GetSideBarWidget()->GetTurnInfoWidget();
            const Game& game = mView.GetGame();
            const Team team = panel->GetTeamText()->GetText() == "Allied Forces" ? TEAM_ALLIES : TEAM_AXIS;
            const int held = game.GetTeamMoney(team);
            const bool hidden = !game.GetPlayer(team)->IsLocalUser();
            const std::string expected = hidden ? "$?" : FormatMoneyString(held);
            const std::string& shown = panel->GetMoneyText()->GetText();
            ++mLooks[when];
            mHiddenLooks += hidden ? 1 : 0;
            const bool agrees = shown == expected && (hidden || panel->GetMoney() == held);
            if (!agrees && !mMismatches.count(when))
                mMismatches[when] = "frame " + std::to_string(frame) + ": the bar read " + shown +
                                    " while the side held " + FormatMoneyString(held);
        }

        const std::map<std::string, std::string>& GetMismatches() const { return mMismatches; }
        int GetLooks(const std::string& when) const
        {
            const auto found = mLooks.find(when);
            return found == mLooks.end() ? 0 : found->second;
        }
        int GetHiddenLooks() const { return mHiddenLooks; }

    private:
        const GameView& mView;
        std::map<std::string, std::string> mMismatches;
        std::map<std::string, int> mLooks;
        int mHiddenLooks = 0;
    };

    const char* const UNDER_DIALOG = "under the dialog";
    const std::map<std::string, std::string> NO_MISMATCH;

    class MoneyTest : public BattleFlowTest
    {
    protected:
        void TearDown() override
        {
            mGuest.reset();
            BattleFlowTest::TearDown();
        }

        // Frames until `done`, the money line looked at before each frame
        // and after the last; the other computer's match, when there is
        // one, runs along.
        bool RunWatching(MoneyWatch& watch, const std::function<bool()>& done, int maxFrames)
        {
            for (int frame = 0;; ++frame)
            {
                watch.Look(StateName(), mFrameCount);
                if (done())
                    return true;
                if (frame == maxFrames)
                    return false;
                Frame();
                if (mGuest)
                    mGuest->Update(true);
            }
        }

        // The side's turn stands with nothing left to show.
        bool InTurn(Team team) const
        {
            return mGame->GetCurrentTeam() == team && CurrentState<TurnInProgress>() && !mView->IsStateQueued() &&
                   mGame->GetCurrentState() == Game::STATE_TURN_IN_PROGRESS &&
                   mGame->GetOutgoingEventQueue()->IsEmpty();
        }

        std::string StateName() const
        {
            if (CurrentState<Dialog>())
                return UNDER_DIALOG;
            if (CurrentState<BuildingCaptured>())
                return "under the capture's banner";
            if (CurrentState<CardPlayed>())
                return "under the card played";
            if (CurrentState<TurnInProgress>())
                return "in the turn";
            return "between the turn's banners";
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
// income. The bar shows the money the side holds under the dialog, as the
// dialog closes and in the turn after it.
TEST_F(MoneyTest, ACaptureAtTheTurnsStartReachesTheBarUnderTheMissionsDialog)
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
        MoneyWatch watch(*mView);
        int dialogFrames = 0;
        bool sawCapture = false;
        bool shotDialog = false;
        const bool settled = RunWatching(watch, [&] {
            sawCapture = sawCapture || CurrentState<BuildingCaptured>();
            if (CurrentState<Dialog>())
            {
                // A click shows the whole page, the next closes it; the
                // page is looked at in between.
                if (++dialogFrames % 20 == 0)
                    EXPECT_TRUE(InProcessDisplay::GetInput().Click(1));
                if (dialogFrames == 30)
                {
                    Shot(std::string("money-under-") + c.name);
                    shotDialog = true;
                }
            }
            return sawCapture && InTurn(TEAM_ALLIES);
        }, 1500);
        ASSERT_TRUE(settled);
        EXPECT_EQ(watch.GetMismatches(), NO_MISMATCH);
        EXPECT_GT(watch.GetLooks(UNDER_DIALOG), 0);
        EXPECT_TRUE(shotDialog);
        EXPECT_EQ(mGame->GetMap()->GetOwner(4, 2), TEAM_ALLIES);
        // Two cities in the third turn: 2,000 more.
        EXPECT_EQ(mGame->GetTeamMoney(TEAM_ALLIES), 4000);
        EXPECT_EQ(mView->GetSideBarWidget()->GetTurnInfoWidget()->GetMoneyText()->GetText(), "$4,000");
        Shot(std::string("money-after-") + c.name);
        CloseView();
    }
}

// Every way a side's money changes, each looked at frame by frame from the
// screen's first frame: a capture at the turn's start and the income it
// brings, a card, a purchase, a loaded match, and the other computer's
// command in a network match. (The income and repairs of a turn's start
// have their own test with the banners; merging units costs nothing, and
// no script command gives or takes money: a script's dialogs are the test
// above.)
TEST_F(MoneyTest, EveryWayTheMoneyChangesReachesTheBar)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<Game>()> start;
        // What the side on turn does once its turn stands; done when it
        // gives true.
        std::function<void()> act;
        std::function<bool()> done;
        Team team;
        int money;
    };
    const int infantryCost = Unit::GetCost(UNIT_TYPE_INFANTRY);
    const Case cases[] = {
        {"capture and its income",
         [] {
             MatchBuilder board = CaptureBoard();
             board.SetMoney(TEAM_ALLIES, 1000);
             return board.Load(*MakeTestMission(TestMissionValues()));
         },
         [] {}, [this] { return InTurn(TEAM_ALLIES); }, TEAM_ALLIES, 3000},
        {"Funds card",
         [] {
             MatchBuilder board = GrassBoard();
             board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 2);
             board.SetMoney(TEAM_ALLIES, 1500);
             std::unique_ptr<Game> game = LoadInTurn(board, Player::TYPE_LOCAL_USER, Player::TYPE_CPU);
             game->GetPlayer(TEAM_ALLIES)->GetDeck()->AddCard(CardFactory::GetSingleton()->CreateCard("Funds ($5,000)"));
             return game;
         },
         [this] {
             mView->GetGameControl().AddCommand(GameCommand::PlayCard(0));
         },
         [this] {
             // The card's window waits for its Ok.
             if (const CardPlayed* played = CurrentState<CardPlayed>())
             {
                 const Box ok = BoxOf(played->GetOkButton());
                 ClickScreen(ok.x + ok.w / 2, ok.y + ok.h / 2);
             }
             return InTurn(TEAM_ALLIES) && mLog->Records<GameEvent::CardPlayed>().size() == 1;
         },
         TEAM_ALLIES, 6500},
        {"purchase",
         [] {
             MatchBuilder board = GrassBoard();
             board.SetTerrain(2, 2, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
             board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 5, 2);
             board.SetMoney(TEAM_ALLIES, 3000);
             return LoadInTurn(board, Player::TYPE_LOCAL_USER, Player::TYPE_CPU);
         },
         [this] {
             mView->GetGameControl().AddCommand(GameCommand::BuyUnit(2, 2, UNIT_TYPE_INFANTRY));
         },
         [this] { return InTurn(TEAM_ALLIES) && mGame->GetUnit(2, 2); }, TEAM_ALLIES,
         3000 - infantryCost},
        {"loaded match",
         [] {
             MatchBuilder board = GrassBoard();
             board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 2);
             board.SetMoney(TEAM_ALLIES, 12500);
             return LoadInTurn(board, Player::TYPE_LOCAL_USER, Player::TYPE_CPU);
         },
         [] {}, [this] { return InTurn(TEAM_ALLIES); }, TEAM_ALLIES, 12500},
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
         [this] { return InTurn(TEAM_ALLIES); }, TEAM_AXIS, 3000 - infantryCost},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Game> game = c.start();
        ASSERT_TRUE(game);
        const Team firstTeam = game->GetCurrentTeam();
        StartView(std::move(game));
        MoneyWatch watch(*mView);
        // The turn the match was loaded or set up in, then the side's
        // action.
        ASSERT_TRUE(RunWatching(watch, [&] { return InTurn(firstTeam); }, 1500));
        c.act();
        ASSERT_TRUE(RunWatching(watch, [&] { return c.done(); }, 3000));
        EXPECT_EQ(watch.GetMismatches(), NO_MISMATCH);
        EXPECT_EQ(mGame->GetTeamMoney(c.team), c.money);
        // The other computer's money never shows on this one.
        EXPECT_EQ(watch.GetHiddenLooks() > 0, c.team == TEAM_AXIS);
        CloseView();
        mGuest.reset();
        mNet.reset();
    }
}
