#include "panel_fixture.h"

#include "event_system/event_listener.h"
#include "game/chat_events.h"
#include "game/game.h"
#include "game_view/camera.h"
#include "game_view/chat_window.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "gui/gui.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/render_sys.h"
#include "support/match_builder.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

// The chat window driven by its own updates, and its keys inside a battle
// screen.
namespace
{
    // The lines that reach the match's chat queue.
    class ChatLog : public EventListener<ChatLog>
    {
    public:
        explicit ChatLog(Game& game) { GameControl(game).ListenToChatEvent<ChatEvent::Say>(this); }
        void ReceiveEvent(const ChatEvent::Say& say)
        {
            mLines.push_back(say.GetMsg());
            mTeams.push_back(say.GetTeam());
        }
        std::vector<std::string> mLines;
        std::vector<Team> mTeams;
    };

    class ChatWindowTest : public PanelTest
    {
    protected:
        void SetUp() override
        {
            PanelTest::SetUp();
            MatchBuilder match(12, 8);
            match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1);
            match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 8, 1);
            match.SetPlayerType(TEAM_ALLIES, Player::TYPE_REMOTE_USER);
            match.SetPlayerType(TEAM_AXIS, Player::TYPE_LOCAL_USER);
            mGame.reset(LoadMatch(match));
            ASSERT_TRUE(mGame);
            mWindow.reset(new ChatWindow(GameControl(*mGame)));
        mWindow->SetX(100);
        mWindow->SetY(600);
        }

        void TearDown() override
        {
            mWindow.reset();
            mGame.reset();
            PanelTest::TearDown();
        }

        // The slots that hold a line.
        int CountShown() const
        {
            int shown = 0;
            for (int i = 0; i < ChatWindow::LINE_COUNT; ++i)
                shown += mWindow->GetLine(i).text->GetText().empty() ? 0 : 1;
            return shown;
        }

        const ChatWindow::Line& Newest() const { return mWindow->GetLine(ChatWindow::LINE_COUNT - 1); }

        // The newest slot's backing drawn over white, read beside its text,
        // inside the frame's left edge.
        int BackingGrey()
        {
            RenderSys* render = RenderSys::GetSingleton();
            render->Clear(1.0f, 1.0f, 1.0f);
            mWindow->Render();
            render->Flip();
            const TextWidget* text = Newest().text;
            return CaptureShownFrame().GetRgb(text->GetX() - 3, text->GetY() + text->GetSizeY() / 2).r;
        }

        // Updates in steps of dt until the slot is empty; the time taken.
        float RunUntilEmpty(int slot, float dt)
        {
            float seconds = 0.0f;
            while (!mWindow->GetLine(slot).text->GetText().empty() && seconds < 60.0f)
            {
                mWindow->Update(dt);
                seconds += dt;
                EXPECT_EQ(CountShown(), mWindow->GetVisibleLineCount());
            }
            return seconds;
        }

        std::unique_ptr<Game> mGame;
        std::unique_ptr<ChatWindow> mWindow;
    };
}

TEST_F(ChatWindowTest, ALineShowsTenSecondsThenFadesTwoWithItsBackingAtHalfItsAlpha)
{
    // No backing shows before the first line.
    for (int i = 0; i < ChatWindow::LINE_COUNT; ++i)
        EXPECT_FALSE(mWindow->GetLine(i).frame->IsVisible());
    EXPECT_FALSE(mWindow->GetEditFrame()->IsVisible());
    EXPECT_EQ(0, mWindow->GetVisibleLineCount());
    EXPECT_NEAR(255, BackingGrey(), 2);

    mWindow->AddMessage("hello", Colour(1.0f, 0.5f, 0.5f, 0.3f));
    EXPECT_EQ(1, mWindow->GetVisibleLineCount());
    EXPECT_FLOAT_EQ(1.0f, Newest().text->GetColour().a);
    // Black at half alpha over white.
    EXPECT_NEAR(128, BackingGrey(), 3);

    const float dt = 0.125f;
    float seconds = 0.0f;
    float fadeStart = -1.0f;
    bool probedHalf = false;
    while (!Newest().text->GetText().empty() && seconds < 20.0f)
    {
        mWindow->Update(dt);
        seconds += dt;
        const float alpha = Newest().text->GetColour().a;
        if (Newest().text->GetText().empty())
            break;
        if (alpha < 1.0f && fadeStart < 0.0f)
            fadeStart = seconds - dt;
        // Halfway through the fade the backing is at a quarter.
        if (alpha <= 0.5f && !probedHalf)
        {
            probedHalf = true;
            EXPECT_NEAR(255 - 255 * alpha * 0.5f, BackingGrey(), 3) << alpha;
        }
    }
    EXPECT_TRUE(probedHalf);
    EXPECT_NEAR(10.0f, fadeStart, 3 * dt);
    EXPECT_NEAR(12.0f, seconds, 3 * dt);
    EXPECT_EQ(0, mWindow->GetVisibleLineCount());
    EXPECT_FALSE(Newest().frame->IsVisible());
    EXPECT_FLOAT_EQ(1.0f, Newest().text->GetColour().a);
    EXPECT_NEAR(255, BackingGrey(), 2);
}

TEST_F(ChatWindowTest, OnlyWhileALineFadesDoesTheWindowAskForEveryFrameToBeDrawn)
{
    EXPECT_TRUE(mWindow->IsOnlyAnimating());
    mWindow->AddMessage("hello", Colour(1.0f, 1.0f, 1.0f, 1.0f));
    mWindow->Update(ChatWindow::SHOW_TIME - 0.5f);
    EXPECT_TRUE(mWindow->IsOnlyAnimating());
    // The fade begins, still at full alpha, and goes on.
    mWindow->Update(1.0f);
    EXPECT_FALSE(mWindow->IsOnlyAnimating());
    mWindow->Update(ChatWindow::FADE_TIME / 2.0f);
    EXPECT_FALSE(mWindow->IsOnlyAnimating());
    mWindow->Update(ChatWindow::FADE_TIME);
    EXPECT_EQ(0, CountShown());
    EXPECT_TRUE(mWindow->IsOnlyAnimating());
}

TEST_F(ChatWindowTest, LinesExpireOldestFirstAndTogetherWhenTheyCameTogether)
{
    // Three seconds apart: three seconds apart.
    mWindow->AddMessage("first", Colour());
    const float dt = 0.05f;
    for (int i = 0; i < 60; ++i)
        mWindow->Update(dt);
    mWindow->AddMessage("second", Colour());
    const float firstLeft = RunUntilEmpty(ChatWindow::LINE_COUNT - 2, dt);
    EXPECT_EQ("second", Newest().text->GetText());
    EXPECT_EQ(1, mWindow->GetVisibleLineCount());
    const float secondLeft = RunUntilEmpty(ChatWindow::LINE_COUNT - 1, dt);
    EXPECT_NEAR(3.0f, secondLeft, 2 * dt);
    EXPECT_NEAR(9.0f, firstLeft, 2 * dt);

    // Two in one frame, between older and newer lines: they leave in one
    // frame, and the count always matches the lines shown.
    mWindow->AddMessage("old", Colour());
    mWindow->Update(1.0f);
    mWindow->AddMessage("twin a", Colour());
    mWindow->AddMessage("twin b", Colour());
    mWindow->Update(1.0f);
    mWindow->AddMessage("new", Colour());
    EXPECT_EQ(4, mWindow->GetVisibleLineCount());
    const int twinA = ChatWindow::LINE_COUNT - 3;
    RunUntilEmpty(ChatWindow::LINE_COUNT - 4, 0.1f);
    RunUntilEmpty(twinA, 0.1f);
    EXPECT_TRUE(mWindow->GetLine(twinA + 1).text->GetText().empty());
    EXPECT_EQ("new", Newest().text->GetText());
    EXPECT_EQ(1, mWindow->GetVisibleLineCount());
}

TEST_F(ChatWindowTest, ASixthLinePushesTheOldestOut)
{
    for (int i = 1; i <= 6; ++i)
    {
        mWindow->AddMessage("line " + std::to_string(i), Colour());
        mWindow->Update(0.5f);
    }
    EXPECT_EQ(5, mWindow->GetVisibleLineCount());
    EXPECT_EQ("line 2", mWindow->GetLine(0).text->GetText());
    EXPECT_EQ("line 6", Newest().text->GetText());
    // Each line kept its age: the oldest shown leaves first.
    RunUntilEmpty(0, 0.1f);
    EXPECT_EQ("line 3", mWindow->GetLine(1).text->GetText());
    EXPECT_EQ(4, mWindow->GetVisibleLineCount());
}

// A burst from the other computer draws no more lines than the window
// shows: the first five of the frame at once, the newest five of the rest at
// the next update, in the order they came.
TEST_F(ChatWindowTest, ABurstOfLinesShowsItsNewestFiveAfterTheNextUpdate)
{
    for (int i = 1; i <= 50; ++i)
        mWindow->AddMessage("line " + std::to_string(i), Colour());
    EXPECT_EQ("line 5", Newest().text->GetText());
    mWindow->Update(0.0f);
    for (int slot = 0; slot < ChatWindow::LINE_COUNT; ++slot)
        EXPECT_EQ("line " + std::to_string(46 + slot), mWindow->GetLine(slot).text->GetText());
    EXPECT_EQ(5, mWindow->GetVisibleLineCount());
    // The next frame draws at once again.
    mWindow->AddMessage("after", Colour());
    EXPECT_EQ("after", Newest().text->GetText());
}

TEST_F(ChatWindowTest, LinesTakeTheColourOfTheirSideAndOtherTeamsTheGrey)
{
    const struct
    {
        Team team;
        Colour colour;
    } CASES[] = {{TEAM_ALLIES, Colour(0.5f, 0.7f, 1.0f, 1.0f)},
                 {TEAM_AXIS, Colour(1.0f, 0.5f, 0.5f, 1.0f)},
                 {TEAM_NOBODY, Colour(0.7f, 0.7f, 0.7f, 1.0f)},
                 {static_cast<Team>(77), Colour(0.7f, 0.7f, 0.7f, 1.0f)}};
    for (const auto& testCase : CASES)
    {
        mWindow->ReceiveEvent(ChatEvent::Say("hi", testCase.team));
        const Colour& colour = Newest().text->GetColour();
        EXPECT_FLOAT_EQ(testCase.colour.r, colour.r) << testCase.team;
        EXPECT_FLOAT_EQ(testCase.colour.g, colour.g) << testCase.team;
        EXPECT_FLOAT_EQ(testCase.colour.b, colour.b) << testCase.team;
    }
}

TEST_F(ChatWindowTest, ALongLineIsCutAtTheWindowsEdge)
{
    EXPECT_EQ(SCREEN_WIDTH - 140, mWindow->GetEditText()->GetSizeX());
    const std::string longest(ChatEvent::MAX_MESSAGE_LEN, 'W');
    mWindow->ReceiveEvent(ChatEvent::Say(longest, TEAM_ALLIES));
    const TextWidget* text = Newest().text;
    ASSERT_FALSE(text->GetText().empty());
    EXPECT_LT(text->GetText().size(), longest.size());
    EXPECT_EQ(0u, longest.find(text->GetText()));
    EXPECT_LE(text->GetSizeX(), SCREEN_WIDTH - 140);
    // One more character would not fit.
    EXPECT_GT(text->GetSizeX() + text->GetSizeX() / static_cast<int>(text->GetText().size()),
              SCREEN_WIDTH - 140 - 2);
    // And it is drawn.
    EXPECT_GT(text->GetSizeY(), 0);
}

TEST_F(ChatWindowTest, TypingSendsThroughTheMatchOnlyWhatWasTyped)
{
    ChatLog log(*mGame);
    EXPECT_EQ(TEAM_AXIS, mWindow->GetLocalTeam());

    // T opens the line without typing a t; T again types one.
    EXPECT_FALSE(mWindow->IsTyping());
    EXPECT_TRUE(mWindow->OnKeyDown(SDLK_t, 't'));
    EXPECT_TRUE(mWindow->IsTyping());
    EXPECT_TRUE(mWindow->GetEditFrame()->IsVisible());
    EXPECT_EQ("", mWindow->GetEditText()->GetText());
    EXPECT_TRUE(mWindow->OnKeyDown(SDLK_t, 'T'));
    EXPECT_TRUE(mWindow->OnKeyDown(SDLK_o, 'o'));
    EXPECT_EQ("To", mWindow->GetEditText()->GetText());

    // Enter sends it, in the local side's name, through the match.
    EXPECT_TRUE(mWindow->OnKeyDown(SDLK_RETURN, '\r'));
    EXPECT_FALSE(mWindow->IsTyping());
    EXPECT_FALSE(mWindow->GetEditFrame()->IsVisible());
    EXPECT_EQ("", mWindow->GetEditText()->GetText());
    mGame->Update(false);
    ASSERT_EQ(1u, log.mLines.size());
    EXPECT_EQ("To", log.mLines[0]);
    EXPECT_EQ(TEAM_AXIS, log.mTeams[0]);
    EXPECT_EQ("To", Newest().text->GetText());

    // Enter on an empty line only closes it; Escape drops what was typed.
    mWindow->OnKeyDown(SDLK_t, 't');
    mWindow->OnKeyDown(SDLK_RETURN, '\r');
    EXPECT_FALSE(mWindow->IsTyping());
    mWindow->OnKeyDown(SDLK_t, 't');
    mWindow->OnKeyDown(SDLK_x, 'x');
    mWindow->OnKeyDown(SDLK_ESCAPE, 27);
    EXPECT_FALSE(mWindow->IsTyping());
    EXPECT_EQ("", mWindow->GetEditText()->GetText());
    mGame->Update(false);
    EXPECT_EQ(1u, log.mLines.size());

    // Disabled: no key opens it, and disabling drops a line being typed.
    mWindow->OnKeyDown(SDLK_t, 't');
    mWindow->OnKeyDown(SDLK_x, 'x');
    mWindow->SetDisabled(true);
    EXPECT_FALSE(mWindow->IsTyping());
    EXPECT_EQ("", mWindow->GetEditText()->GetText());
    EXPECT_FALSE(mWindow->OnKeyDown(SDLK_t, 't'));
    EXPECT_FALSE(mWindow->IsTyping());
    mWindow->SetDisabled(false);

    // Clicks pass through, also on the edit line, which opens only with T.
    const EditableTextWidget* edit = mWindow->GetEditText();
    EXPECT_FALSE(mWindow->OnMouseButtonDown(MOUSE_BUTTON_LEFT, edit->GetX() + 5, edit->GetY() + 2));
    EXPECT_FALSE(mWindow->IsTyping());
}

TEST_F(ChatWindowTest, WhileTypingNoKeyReachesTheSideBarBelow)
{
    MatchBuilder match(12, 8);
    match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1);
    match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 1);
    Game* game = LoadMatch(match);
    ASSERT_TRUE(game);
    GameView* view = ShowBattle(game);
    // Over the turn state and the bar, where the screen keeps its own chat.
    ASSERT_TRUE(SettleInTurn(view));
    ChatWindow* window = new ChatWindow(view->GetGameControl());
    view->AddChild(window);
    SideBarWidget* bar = view->GetSideBarWidget();
    bar->EnableEndTurnButton();
    bar->EnableToggleGridButton();
    bar->EnableCycleUnitButtons(nullptr);
    const float cameraX = view->GetCamera()->GetDestination().GetX();

    PressKey("t");
    ASSERT_TRUE(window->IsTyping());
    PressKey("g");
    PressKey("Tab");
    PressKeyWith("shift", "Tab");
    PressKeyWith("shift", "g");
    EXPECT_FALSE(view->GetMapView()->GetShowGridLines());
    EXPECT_FLOAT_EQ(cameraX, view->GetCamera()->GetDestination().GetX());
    EXPECT_EQ("gG", window->GetEditText()->GetText());
    PressKey("Return");
    EXPECT_FALSE(window->IsTyping());
    EXPECT_FALSE(bar->GetEndTurnButton()->IsDisabled());
    Shoot("chat-typed");

    // Closed, the same keys reach the bar.
    PressKey("g");
    EXPECT_TRUE(view->GetMapView()->GetShowGridLines());
    PressKey("t");
    PressKey("Escape");
    EXPECT_FALSE(window->IsTyping());
    PressKey("Return");
    EXPECT_TRUE(bar->GetEndTurnButton()->IsDisabled());
}
