/*
 * Starts the real program with the built data linked into a scratch folder, loads shipped versus
 * missions, and scripts each test as FrameScript steps run inside Application::RunFrameLoop. Each
 * step checks state, saves screenshots and sends real X input, which reaches the program only in
 * later frames, so the following step waits on its effect. The first test drives the side bar:
 * unit panels, the grid button, one end of turn, and clicks that the bar and the mini map must
 * keep from the state beneath. The second joins two games over a loopback socket and checks chat
 * lines and their colours on both sides.
 */
#include "frame_script.h"
#include "support/screen/screen_test.h"

#include "application/application.h"
#include "data_stream/socket_data_stream.h"
#include "event_system/event_listener.h"
#include "game/chat_events.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/mission_info.h"
#include "game/unit.h"
#include "game_view/camera.h"
#include "game_view/chat_window.h"
#include "game_view/game_view.h"
#include "game_view/game_view_state.h"
#include "game_view/map_view.h"
#include "game_view/mini_map_view2.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/unit_info_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/text_widget.h"
#include "input/mouse.h"
#include "rendering/font.h"
#include "support/loopback.h"
#include "support/screen/game_folder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The side bar and the chat window in the program's own start-up, window
// and frame loop, over the content the build makes and a shipped versus
// map, driven by real keys and clicks.
namespace
{
    const int SCREEN_HEIGHT = 768;

    // A state covering the whole screen that notes the clicks it gets.
    class ClickState : public GameViewState
    {
    public:
        // Sized to the full 1024 by 768 screen, so any click the bar or mini map does not take
        // lands here.
        explicit ClickState(GameView* view) : GameViewState(view)
        {
            SetSizeX(1024);
            SetSizeY(SCREEN_HEIGHT);
        }
        bool OnMouseButtonDown(MouseButton, int, int) override
        {
            ++mClicks;
            // Returning true marks the click as handled.
            return true;
        }
        int mClicks = 0;
    };

    // The lines that reach one match's chat queue.
    class ProgramChatLog : public EventListener<ProgramChatLog>
    {
    public:
        // Registers for the game's Say events on construction; each one delivered afterwards is
        // appended in order.
        explicit ProgramChatLog(Game& game) { GameControl(game).ListenToChatEvent<ChatEvent::Say>(this); }
        void ReceiveEvent(const ChatEvent::Say& say) { mLines.push_back(say.GetMsg()); }
        std::vector<std::string> mLines;
    };

    bool ColourIs(const Colour& colour, float r, float g, float b)
    {
        // Per-channel tolerance on 0..1 float colours: 0.7 matches a stored 0.7005 but not 0.702.
        const float e = 0.001f;
        return std::abs(colour.r - r) < e && std::abs(colour.g - g) < e && std::abs(colour.b - b) < e;
    }

    class BattlePanelsProgramTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
            mFolder = TestPaths::MakeScratchFolder(std::string("panels-program-") + info->name());
            // The built data, with save folders of its own: what the game
            // writes stays in this test's folder.
            std::filesystem::create_directories(mFolder + "/data/savegames/campaign");
            std::filesystem::create_directories(mFolder + "/data/savegames/versus");
            // savegames is left out of the links and made as real folders above, so anything saved
            // lands in this test's copy.
            LinkBuiltEntries(TestPaths::Built("data"), mFolder + "/data", {"savegames"});
            mPreviousFolder = std::filesystem::current_path().string();
        }

        void TearDown() override
        {
            std::error_code error;
            std::filesystem::current_path(mPreviousFolder, error);
        }

        bool StartProgram()
        {
            std::string program = mFolder + "/corvellan";
            // argv[0] points into the scratch folder; the string stays alive through the
            // synchronous StartUp call.
            char* argv[] = {&program[0]};
            return Application::StartUp(1, argv, Application::FirstScreenMaker());
        }

        // A shipped versus mission as the versus screen starts it.
        Game* LoadVersus(const std::string& name, Player::Type allies, Player::Type axis)
        {
            std::unique_ptr<MissionInfo> mission(
                MissionInfo::LoadFromMisFile("data/missions/versus/" + name + ".mis"));
            // Null when the shipped mission file fails to load; the path is relative, so it is
            // read from whatever folder is current once the program has started.
            if (!mission)
                return nullptr;
            Player::Type types[TEAM_COUNT] = {allies, axis};
            // A fresh, empty deck for each team, with default GameOptions.
            Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
            return Game::LoadMap(mission.get(), types, decks, GameOptions(), nullptr);
        }

        static XInput Input() { return InProcessDisplay::GetInput(); }

        static void Centre(const Widget* widget, int& x, int& y)
        {
            x = widget->GetX() + widget->GetSizeX() / 2;
            y = widget->GetY() + widget->GetSizeY() / 2;
        }

        std::string mFolder;

    private:
        std::string mPreviousFolder;
    };
}

TEST_F(BattlePanelsProgramTest, TheSideBarOverAShippedVersusMatch)
{
    ASSERT_TRUE(StartProgram());
    // Two people at this computer, so that nobody else ends a turn.
    // The largest map, which the mini map shows whole and the screen does not.
    Game* game = LoadVersus("grand_front", Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER);
    ASSERT_TRUE(game);
    // Passed true here, against false for the unshown guest view in the chat test.
    GameView* view = new GameView(game, true);
    SideBarWidget* bar = view->GetSideBarWidget();
    MapView* map = view->GetMapView();
    Camera* camera = view->GetCamera();
    ClickState* state = nullptr;
    int teamChanges = 0;
    Team lastTeam = game->GetCurrentTeam();
    FrameScript script;
    // Runs once per frame after the update: each frame whose team differs from the previous
    // frame's adds one, so a single hand-over gives 1.
    script.EveryFrame([&](float) {
        if (game->GetCurrentTeam() != lastTeam)
            ++teamChanges;
        lastTeam = game->GetCurrentTeam();
    });

    // The allies' turn, once the turn state has enabled the buttons.
    script.Add("turn in progress", [&] {
        return game->GetCurrentState() == Game::STATE_TURN_IN_PROGRESS && view->IsWipeComplete() &&
               dynamic_cast<GameViewStates::TurnInProgress*>(view->GetState()) && !view->IsDisabled();
    });
    script.Add("shown", [&] {
        // GetStepFrames counts this step's false returns: calls seeing 0, 1 and 2 return false,
        // the fourth sees 3 and goes on, so the capture comes three frames after the turn settled.
        if (script.GetStepFrames() < 3)
            return false;
        const Picture frame = CaptureShownFrame();
        frame.SavePng(ScreenshotPath("panels-program-side-bar"));
        // The bar flush with the bottom, over the map.
        EXPECT_EQ(SCREEN_HEIGHT - bar->GetSizeY(), bar->GetY());
        EXPECT_FALSE(map->GetShowGridLines());
        // The panels of an allied truck and the tile it stands on, as the
        // unit states show them.
        for (int i = 0; i < game->GetUnitCount(); ++i)
        {
            const Unit* unit = game->GetUnitByIndex(i);
            // The first allied truck by index; with none, nothing is shown and the visibility
            // check below fails.
            if (unit->GetTeam() == TEAM_ALLIES && unit->GetUnitType() == UNIT_TYPE_TRUCK)
            {
                bar->ShowUnitInfo(unit);
                bar->ShowTerrainInfo(unit->GetTileX(), unit->GetTileY());
                break;
            }
        }
        EXPECT_TRUE(bar->GetUnitInfoWidget()->IsVisible());
        return true;
    });
    script.Add("unit panels", [&] {
        if (script.GetStepFrames() < 2)
            return false;
        CaptureShownFrame().SavePng(ScreenshotPath("panels-program-unit-panel"));
        bar->HideUnitInfo();
        bar->HideTerrainInfo();
        // The step passes only if the key was sent; otherwise it runs again next frame, hiding and
        // sending once more.
        return Input().Key("g");
    });
    script.Add("grid", [&] {
        // Waits for the g key to take effect on the map.
        if (!map->GetShowGridLines())
            return false;
        EXPECT_TRUE(bar->GetToggleGridButton()->IsStuckDown());
        CaptureShownFrame().SavePng(ScreenshotPath("panels-program-grid"));
        // Two Return presses; the next step expects the axis turn to follow.
        return Input().Key("Return") && Input().Key("Return");
    });
    script.Add("one end of turn", [&] {
        if (game->GetCurrentTeam() != TEAM_AXIS || game->GetCurrentState() != Game::STATE_TURN_IN_PROGRESS ||
            !dynamic_cast<GameViewStates::TurnInProgress*>(view->GetState()))
            return false;
        // Passes once 31 frames have gone by in the axis turn, long enough for any further team
        // change to show in teamChanges.
        return script.GetStepFrames() > 30;
    });
    // A state under the bar that notes its clicks, in place of the turn's.
    script.Add("click state", [&] {
        // Exactly one hand-over, allies to axis, since both players sit at this computer.
        EXPECT_EQ(1, teamChanges);
        EXPECT_EQ(TEAM_AXIS, game->GetCurrentTeam());
        state = new ClickState(view);
        // The following step waits until the view reports this state before clicking.
        view->SetState(state);
        return true;
    });
    script.Add("clicks on the bar", [&] {
        // Clicking only once the view uses the new state and is enabled, so the click is judged
        // against it.
        if (view->GetState() != state || view->IsDisabled())
            return false;
        // The bar's background, away from its panels and buttons.
        return Input().ClickAt(600, SCREEN_HEIGHT - 6);
    });
    script.Add("control click", [&] {
        if (script.GetStepFrames() < 5)
            return false;
        // The click at y = 768 - 6 = 762, on the bar, must not have reached the state.
        EXPECT_EQ(0, state->mClicks);
        // Above the bar, this click should land on the full-screen state.
        return Input().ClickAt(600, 300);
    });
    int miniX = 0;
    int miniY = 0;
    script.Add("click reached the state", [&] {
        if (state->mClicks == 0)
            return false;
        EXPECT_EQ(1, state->mClicks);
        // Scrolling is turned on before the mini map clicks, which the next steps expect to move
        // the camera.
        view->SetScrollingEnabled(true);
        // Near the left and the right end of the map as the mini map shows it.
        const MiniMapView2* miniMap = bar->GetMiniMap();
        const MiniMapLayout& layout = miniMap->GetLayout();
        // Four pixels in from the inner left edge, halfway down the inner area.
        miniX = miniMap->GetX() + layout.GetOffsetX() + 4;
        miniY = miniMap->GetY() + layout.GetOffsetY() + layout.GetInnerSizeY() / 2;
        return Input().ClickAt(miniX, miniY);
    });
    float leftX = 0.0f;
    script.Add("mini map left", [&] {
        // The pointer at miniX confirms the click was delivered; five more frames let the camera
        // follow it.
        if (!Mouse::GetSingleton() || Mouse::GetSingleton()->GetX() != miniX || script.GetStepFrames() < 5)
            return false;
        // Camera x after the left click, the baseline for the right one.
        leftX = camera->GetPosition().GetX();
        const MiniMapView2* miniMap = bar->GetMiniMap();
        const MiniMapLayout& layout = miniMap->GetLayout();
        return Input().ClickAt(miniMap->GetX() + layout.GetOffsetX() + layout.GetInnerSizeX() - 4, miniY);
    });
    script.Add("mini map right", [&] {
        // Waits until the camera sits more than 100 units right of where the left click put it.
        if (camera->GetPosition().GetX() <= leftX + 100.0f)
            return false;
        // The mini map took both clicks.
        EXPECT_EQ(1, state->mClicks);
        CaptureShownFrame().SavePng(ScreenshotPath("panels-program-mini-map"));
        // y = 748, on the bar.
        return Input().MouseMove(300, SCREEN_HEIGHT - 20);
    });
    script.Add("pointer on the bar", [&] {
        if (Mouse::GetSingleton()->GetY() != SCREEN_HEIGHT - 20 || script.GetStepFrames() < 3)
            return false;
        int tileX = 0;
        int tileY = 0;
        // No hover tile is reported while the pointer is over the bar.
        EXPECT_FALSE(map->GetHoverTile(tileX, tileY));
        return true;
    });

    // Returns once the script quits, after its last step or when a step has waited more than 1500
    // frames; IsDone is false in the latter case.
    Application::RunFrameLoop(&script);
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(Application::ShutDown(), 0);
}

TEST_F(BattlePanelsProgramTest, ChatBetweenTwoComputersOverLoopback)
{
    ASSERT_TRUE(StartProgram());
    Loopback::NetSession net;
    // Both loopback helpers must be up before any match is shared.
    ASSERT_TRUE(net.IsUp());
    Loopback::SocketPair sockets;
    ASSERT_TRUE(sockets.IsConnected());

    Game* host = LoadVersus("skirmish", Player::TYPE_LOCAL_USER, Player::TYPE_REMOTE_USER);
    ASSERT_TRUE(host);
    // The host's end goes to SendOverNetwork; the guest end is received into a second Game in this
    // same process.
    ASSERT_TRUE(host->SendOverNetwork(new SocketDataStream(sockets.TakeHost())));
    SocketDataStream* guestStream = new SocketDataStream(sockets.TakeGuest());
    Game* guest = Game::ReceiveOverNetwork(guestStream);
    // The stream is deleted here only when no game came back.
    if (!guest)
        delete guestStream;
    ASSERT_TRUE(guest);

    GameView* view = new GameView(host, true);
    ProgramChatLog hostLog(*host);
    ProgramChatLog guestLog(*guest);
    // The other computer's screen, run beside this one but not shown.
    std::unique_ptr<GameView> guestView(new GameView(guest, false));
    ChatWindow* chat = view->GetChatWindow();
    ChatWindow* guestChat = guestView->GetChatWindow();
    ASSERT_TRUE(chat);
    ASSERT_TRUE(guestChat);
    const SideBarWidget* bar = view->GetSideBarWidget();

    FrameScript script;
    // Advances the guest view each frame with the loop's dt, so lines reaching the guest are
    // handled alongside the host's frames.
    script.EveryFrame([&](float dt) { guestView->Update(dt); });
    auto newest = [](const ChatWindow* window) -> const ChatWindow::Line& {
        // Index LINE_COUNT - 1 is the bottom line, where the newest message appears; the one above
        // is LINE_COUNT - 2.
        return window->GetLine(ChatWindow::LINE_COUNT - 1);
    };

    script.Add("welcome", [&] {
        if (!view->IsWipeComplete() || script.GetStepFrames() < 3)
            return false;
        const Picture frame = CaptureShownFrame();
        frame.SavePng(ScreenshotPath("panels-program-chat-welcome"));
        EXPECT_EQ("*** Press T to talk to your opponent. ***", newest(chat).text->GetText());
        EXPECT_TRUE(ColourIs(newest(chat).text->GetColour(), 0.0f, 1.0f, 1.0f));
        // The chat window ends two pixels above the side bar.
        EXPECT_EQ(bar->GetY() - 2, chat->GetY() + chat->GetSizeY());
        const TextWidget* text = newest(chat).text;
        EXPECT_TRUE(RegionNear(frame, text->GetX(), text->GetY(), text->GetSizeX(), text->GetSizeY(),
                               {0, 255, 255}, 60, 0.05));
        // The line starts a space's width in from the screen's edge, and
        // its backing begins on the screen, dark before the first letter.
        EXPECT_GE(text->GetX(), text->GetFont()->GetTextWidth(" "));
        EXPECT_GE(newest(chat).frame->GetX(), 0);
        EXPECT_FALSE(RegionNear(frame, 0, text->GetY(), text->GetX(), text->GetSizeY(), {0, 255, 255}, 60, 0.05));
        // t opens typing; the next step waits for it.
        return Input().Key("t");
    });
    script.Add("typing", [&] {
        if (!chat->IsTyping())
            return false;
        // Both keys go out in one frame; if either send fails, the step retries next frame.
        return Input().Type("gg") && Input().Key("Return");
    });
    script.Add("sent", [&] {
        if (guestLog.mLines.empty() || hostLog.mLines.empty())
            return false;
        // More than 10 frames after both logs filled, so a second line would already have arrived.
        return script.GetStepFrames() > 10;
    });
    script.Add("shown on both sides", [&] {
        // One line went across, and typing toggled nothing.
        EXPECT_EQ(std::vector<std::string>{"gg"}, guestLog.mLines);
        EXPECT_EQ(std::vector<std::string>{"gg"}, hostLog.mLines);
        // Typing gg must not have reached the grid key used in the side bar test.
        EXPECT_FALSE(view->GetMapView()->GetShowGridLines());
        EXPECT_FALSE(chat->IsTyping());
        for (const ChatWindow* window : {chat, guestChat})
        {
            EXPECT_EQ("gg", newest(window).text->GetText());
            // Own lines are (0.5, 0.7, 1.0) on both screens; in bytes that is about {128, 179,
            // 255}, e.g. 0.7 × 255 = 178.5.
            EXPECT_TRUE(ColourIs(newest(window).text->GetColour(), 0.5f, 0.7f, 1.0f));
        }
        const Picture frame = CaptureShownFrame();
        frame.SavePng(ScreenshotPath("panels-program-chat-sent"));
        const TextWidget* text = newest(chat).text;
        EXPECT_TRUE(RegionNear(frame, text->GetX(), text->GetY(), text->GetSizeX(), text->GetSizeY(),
                               {128, 179, 255}, 60, 0.05));
        // The guest says a line as its own local team, which the host should show as coming from
        // its peer.
        GameControl(*guest).AddChatEvent(ChatEvent::Say("well played", guestChat->GetLocalTeam()));
        return true;
    });
    script.Add("the peer's line", [&] {
        if (newest(chat).text->GetText() != "well played")
            return false;
        // (1.0, 0.5, 0.5) for the peer, about {255, 128, 128} in the capture.
        EXPECT_TRUE(ColourIs(newest(chat).text->GetColour(), 1.0f, 0.5f, 0.5f));
        // gg has moved up one line.
        EXPECT_EQ("gg", chat->GetLine(ChatWindow::LINE_COUNT - 2).text->GetText());
        const Picture frame = CaptureShownFrame();
        frame.SavePng(ScreenshotPath("panels-program-chat-peer"));
        const TextWidget* text = newest(chat).text;
        EXPECT_TRUE(RegionNear(frame, text->GetX(), text->GetY(), text->GetSizeX(), text->GetSizeY(),
                               {255, 128, 128}, 60, 0.05));
        return true;
    });

    Application::RunFrameLoop(&script);
    EXPECT_TRUE(script.IsDone());
    // The guest view is destroyed first, so it is gone before the program shuts down.
    guestView.reset();
    EXPECT_EQ(Application::ShutDown(), 0);
}
