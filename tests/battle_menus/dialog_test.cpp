#include "battle_menus_fixture.h"

#include "game/campaign_progress.h"
#include "game/card.h"
#include "game/game.h"
#include "game/game_settings.h"
#include "game_view/game_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/card_received.h"
#include "game_view/states/dialog.h"
#include "game_view/states/mission_over.h"
#include "game_view/states/turn_in_progress.h"
#include "gui/gui.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font.h"
#include "rendering/font_manager.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "support/match_builder.h"

using GameViewStates::Dialog;

namespace
{
    const char* const DIALOG_CAMPAIGN = "type=campaign\nname=Test Campaign Mission";
    // A whole conversation of a match against the computer, from the turn's
    // start to the panel's leaving, frame by frame: a sanitizer build on a
    // busy machine takes far longer than the usual wait.
    const int SLOW_WAIT_MS = 60000;
    const char* const SEVEN_LINES = "First line\nSecond line\nThird line\nFourth line\nFifth line\nSixth line\n"
                                    "Seventh line";

    int LineHeight()
    {
        return RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 30)->GetHeight();
    }

    const Image* GetImage(const std::string& path)
    {
        return RenderSys::GetSingleton()->GetImageManager()->GetImage(path);
    }

    // The rows' texts without the spaces that wrapping leaves at their ends.
    std::vector<std::string> Rows(const Dialog* dialog)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < Dialog::LINES_PER_PAGE; ++row)
        {
            std::string text = dialog->GetLineWidget(row)->GetText();
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            rows.push_back(text);
        }
        return rows;
    }

    // The rows shown, joined as one text.
    std::string Shown(const Dialog* dialog)
    {
        std::string text;
        for (const std::string& row : Rows(dialog))
            if (!row.empty())
                text += (text.empty() ? "" : " ") + row;
        return text;
    }

    // The whole text that the panel shows page by page.
    std::string Text(const Dialog* dialog)
    {
        std::string text;
        for (const std::string& line : dialog->GetWrappedLines())
            text += line;
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    }
}

class DialogTest : public BattleMenusTest
{
protected:
    // A versus match in the middle of the allies' turn, so that the match
    // has nothing to do while it runs, whose battle screen shows a dialog
    // as its first state, the side bar up.
    Dialog* OpenDialog(const char* portrait, const char* text)
    {
        MatchBuilder board = BoardMatch();
        board.SetState(Game::STATE_TURN_IN_PROGRESS);
        Game* game = LoadMatch(board, {"type=versus\nname=Test Versus", ""});
        game->GetOutgoingEventQueue()->DispatchEvents(0);
        mView = new GameView(game, true);
        Dialog* dialog = new Dialog(mView, GameEvent::Dialog(portrait, text));
        mView->SetState(dialog);
        mDriver.RunFrame(0.0f);
        return dialog;
    }

    // Afresh, a versus match against the computer whose script opens a
    // dialog in the first turn, on the battle screen at speed 100; the
    // panel, once it types its first page, or null.
    Dialog* StartVersusDialog(const char* script, GameView*& view)
    {
        TearDown();
        SetUp();
        Game* game = StartMatch({"type=versus\nname=Test Versus", script}, Player::TYPE_LOCAL_USER, Player::TYPE_CPU);
        if (!game)
            return nullptr;
        GameSettings::GetSingleton()->SetGameSpeed(100);
        view = ShowBattle(game);
        Dialog* dialog = RunUntilState<Dialog>(view);
        if (!dialog || !mDriver.RunFramesUntil([&] { return dialog->GetMode() == Dialog::MODE_TYPING; }, SLOW_WAIT_MS))
            return nullptr;
        return dialog;
    }

    // Frames of dt seconds for the time given.
    void Run(float seconds, float dt = 0.01f)
    {
        for (float t = 0.0f; t < seconds - dt / 2; t += dt)
            mDriver.RunFrame(dt);
    }

    void ClickPanel()
    {
        mDriver.ClickAt(500, 700);
    }

    GameView* mView = nullptr;
};

TEST_F(DialogTest, APanelSlidesInAndTypesItsPagesAtTwentyLettersASecond)
{
    Dialog* dialog = OpenDialog("general", SEVEN_LINES);
    const int F = LineHeight();
    const Image* portrait = GetImage("data/portraits/general.png");
    const Image* marker = GetImage("data/gui/next_page.png");
    ASSERT_TRUE(portrait && marker);
    EXPECT_EQ(portrait, dialog->GetPortrait()->GetImage());
    EXPECT_EQ(7u, dialog->GetWrappedLines().size());
    EXPECT_EQ(Dialog::MODE_SLIDING_IN, dialog->GetMode());
    EXPECT_FALSE(mView->GetUpdateGame());
    SideBarWidget* bar = mView->GetSideBarWidget();
    EXPECT_TRUE(bar->IsTotallyVisible());

    // The text area: five rows of the 30-point line over the whole width,
    // the portrait at its bottom left, the marker at its bottom right.
    const int areaTop = dialog->GetLineWidget(0)->GetY();
    for (int row = 0; row < Dialog::LINES_PER_PAGE; ++row)
    {
        EXPECT_EQ(areaTop + F * row, dialog->GetLineWidget(row)->GetY());
        EXPECT_EQ(portrait->GetSizeX(), dialog->GetLineWidget(row)->GetX());
    }
    EXPECT_EQ(0, dialog->GetPortrait()->GetX());
    EXPECT_EQ(areaTop + 5 * F, dialog->GetPortrait()->GetY() + dialog->GetPortrait()->GetSizeY());
    EXPECT_EQ(1024 - marker->GetSizeX(), dialog->GetNextPageMarker()->GetX());
    EXPECT_EQ(areaTop + 5 * F, dialog->GetNextPageMarker()->GetY() + dialog->GetNextPageMarker()->GetSizeY());
    EXPECT_EQ(768, dialog->GetY());

    // Half-way up after half of 0.3 s; the side bar goes once it is up.
    Run(0.15f);
    EXPECT_NEAR(768 - dialog->GetSizeY() / 2, dialog->GetY(), 1);
    EXPECT_TRUE(bar->IsTotallyVisible());
    Run(0.16f);
    EXPECT_EQ(Dialog::MODE_TYPING, dialog->GetMode());
    EXPECT_EQ(768 - dialog->GetSizeY(), dialog->GetY());
    EXPECT_FALSE(bar->IsTotallyVisible());

    // 20 letters a second; each row starts when the one above is done.
    // Frames of one letter's time each, so that no rounding of the clock
    // moves a letter.
    const std::vector<std::string>& lines = dialog->GetWrappedLines();
    Run(0.5f, 0.05f);
    EXPECT_EQ("First line", dialog->GetLineWidget(0)->GetText());
    EXPECT_EQ("", dialog->GetLineWidget(1)->GetText());
    Run(0.5f, 0.05f);
    const size_t secondRowLetters = 20 - lines[0].size();
    EXPECT_EQ(lines[0], dialog->GetLineWidget(0)->GetText());
    EXPECT_EQ(lines[1].substr(0, secondRowLetters), dialog->GetLineWidget(1)->GetText());
    EXPECT_FALSE(dialog->GetNextPageMarker()->IsVisible());

    // A click completes the page; the marker blinks a quarter second on,
    // a quarter off.
    ClickPanel();
    EXPECT_EQ(Dialog::MODE_PAGE_COMPLETE, dialog->GetMode());
    EXPECT_EQ(std::vector<std::string>({"First line", "Second line", "Third line", "Fourth line", "Fifth line"}),
              Rows(dialog));
    Run(0.26f);
    EXPECT_TRUE(dialog->GetNextPageMarker()->IsVisible());
    Shoot("battle-dialog-page");
    Run(0.25f);
    EXPECT_FALSE(dialog->GetNextPageMarker()->IsVisible());
    Run(0.25f);
    EXPECT_TRUE(dialog->GetNextPageMarker()->IsVisible());

    // The next click turns the page: the last two lines, three empty rows.
    ClickPanel();
    EXPECT_EQ(Dialog::MODE_TYPING, dialog->GetMode());
    Run(2.0f);
    EXPECT_EQ(std::vector<std::string>({"Sixth line", "Seventh line", "", "", ""}), Rows(dialog));
    EXPECT_EQ(Dialog::MODE_PAGE_COMPLETE, dialog->GetMode());
    EXPECT_FALSE(mView->GetUpdateGame());

    // After the last page the match goes on, the panel stays.
    ClickPanel();
    EXPECT_EQ(Dialog::MODE_FINISHED, dialog->GetMode());
    EXPECT_TRUE(mView->GetUpdateGame());
    mDriver.RunFrames(10);
    EXPECT_EQ(dialog, mView->GetState());
    EXPECT_EQ(768 - dialog->GetSizeY(), dialog->GetY());
}

TEST_F(DialogTest, TheFrameIsBlackAndDrawnOverTheSideBar)
{
    Dialog* dialog = OpenDialog("general", "Hold the line.");
    Run(0.4f);
    ClickPanel();
    Picture shown = Shoot("battle-dialog");
    // Between the typed line and the marker the panel is black.
    EXPECT_GT(shown.ShareNear(600, dialog->GetLineWidget(2)->GetY(), 200, 40, {0, 0, 0}, 12), 0.95);
    // The portrait is drawn, not black.
    const ImageWidget* portrait = dialog->GetPortrait();
    EXPECT_LT(shown.ShareNear(portrait->GetX(), portrait->GetY(), portrait->GetSizeX(), portrait->GetSizeY(),
                              {0, 0, 0}, 12),
              0.8);
    // On top of every panel of the battle screen.
    EXPECT_EQ(dialog, mView->GetChild(mView->GetChildCount() - 1));
}

// An empty "say" wraps into no line at all; its page is complete at once
// instead of typing a line that is not there.
TEST_F(DialogTest, AnEmptySayIsACompletePage)
{
    Dialog* dialog = OpenDialog("general", "");
    Run(0.4f);
    EXPECT_EQ(Dialog::MODE_PAGE_COMPLETE, dialog->GetMode());
    EXPECT_EQ(std::vector<std::string>({"", "", "", "", ""}), Rows(dialog));
    ClickPanel();
    EXPECT_EQ(Dialog::MODE_FINISHED, dialog->GetMode());
}

// Portrait names come from the mission script: only a plain word names a
// picture, so a script cannot reach any other file.
TEST_F(DialogTest, OnlyAPlainWordNamesAPortrait)
{
    struct PortraitCase
    {
        const char* speaker;
        bool shown;
    };
    const PortraitCase cases[] = {
        {"general", true},          {"enemy_general", true},         {"air_marshal", true},
        {"../gui/close", false},    {"/data/portraits/general", false}, {"general.png", false},
        {"gen eral", false},        {"", false},                     {"nobody-here", false},
    };
    for (const PortraitCase& portrait : cases)
    {
        SCOPED_TRACE(portrait.speaker);
        EXPECT_EQ(portrait.shown, Dialog::GetPortraitImage(portrait.speaker) != nullptr);
    }
    // Without a portrait the text starts at the left edge and has the
    // whole width less the marker.
    Dialog* dialog = OpenDialog("../gui/close", "Who speaks?");
    EXPECT_EQ(0, dialog->GetPortrait()->GetSizeX());
    EXPECT_EQ(0, dialog->GetLineWidget(0)->GetX());
}

// A dialog that another state replaced before the conversation ended left
// the side bar away, and with it End Turn.
TEST_F(DialogTest, AReplacedDialogBringsTheSideBarBack)
{
    Dialog* dialog = OpenDialog("general", SEVEN_LINES);
    Run(0.4f);
    SideBarWidget* bar = mView->GetSideBarWidget();
    ASSERT_FALSE(bar->IsTotallyVisible());
    ASSERT_EQ(Dialog::MODE_TYPING, dialog->GetMode());
    // The mission ends under the panel.
    mView->ReceiveEvent(GameEvent::MissionOver(TEAM_AXIS, 1, 0, 1, 3, 0, 2));
    Run(0.5f);
    EXPECT_TRUE(dynamic_cast<GameViewStates::MissionOver*>(mView->GetState()));
    EXPECT_TRUE(bar->IsTotallyVisible());
    // The state that took over stopped the match, and it stays stopped.
    EXPECT_FALSE(mView->GetUpdateGame());
}

TEST_F(DialogTest, TheScriptsConversationSharesOnePanelAndEndsWithTheSideBarBack)
{
    static const char* const SCRIPT = "trigger turn-1\n"
                                      "say general \"Hold the bridge until the reinforcements arrive.\"\n"
                                      "say colonel \"Sir!\"\n"
                                      "end-dialog\n"
                                      "give-card \"Rust\"\n";
    CampaignProgress* campaign = MakeCampaign({});
    Game* game = StartMatch({DIALOG_CAMPAIGN, SCRIPT}, Player::TYPE_LOCAL_USER, Player::TYPE_CPU, false, MakeDeck({}),
                            campaign);
    ASSERT_TRUE(game);
    GameSettings::GetSingleton()->SetGameSpeed(100);
    GameView* view = ShowBattle(game);
    Dialog* dialog = RunUntilState<Dialog>(view);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(mDriver.RunFramesUntil([&] { return dialog->GetMode() == Dialog::MODE_TYPING; }));
    ClickPanel();
    EXPECT_EQ("Hold the bridge until the reinforcements arrive.", Shown(dialog));
    ClickPanel();
    // The second "say" in the same panel, with its own portrait.
    ASSERT_TRUE(mDriver.RunFramesUntil([&] { return dialog->GetMode() == Dialog::MODE_TYPING; }));
    EXPECT_EQ(dialog, view->GetState());
    EXPECT_EQ(GetImage("data/portraits/colonel.png"), dialog->GetPortrait()->GetImage());
    ClickPanel();
    EXPECT_EQ("Sir!", Shown(dialog));
    ClickPanel();

    // The end: the side bar is all the way back before the panel moves.
    SideBarWidget* bar = view->GetSideBarWidget();
    const int shownY = dialog->GetY();
    bool sawBarComing = false;
    ASSERT_TRUE(mDriver.RunFramesUntil([&] {
        if (view->GetState() != dialog)
            return true;
        if (dialog->GetMode() == Dialog::MODE_WAITING_FOR_SIDE_BAR && !bar->IsTotallyVisible())
            sawBarComing = true;
        if (dialog->GetY() != shownY)
        {
            EXPECT_TRUE(bar->IsTotallyVisible());
        }
        return false;
    }));
    EXPECT_TRUE(sawBarComing);

    // Then the card the script gave.
    GameViewStates::CardReceived* received = RunUntilState<GameViewStates::CardReceived>(view);
    ASSERT_TRUE(received);
    ASSERT_EQ(1, campaign->GetCardCount());
    EXPECT_EQ("Rust", campaign->GetCard(0)->GetName());
    const Widget* title = FindText(received, "Card Received");
    ASSERT_TRUE(title);
    EXPECT_EQ(20, title->GetY());
    EXPECT_EQ(RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 48)->GetHeight(),
              title->GetSizeY());
    EXPECT_FALSE(view->GetUpdateGame());
    const Picture shown = Shoot("battle-card-received");
    // The grey title reads over a sunlit map: above its letters, across its
    // width, the map shows darkened.
    int brightness = 0;
    const int strip = title->GetY() + 2;
    for (int x = title->GetX(); x < title->GetX() + title->GetSizeX(); ++x)
    {
        const Rgb colour = shown.GetRgb(x, strip);
        brightness += (colour.r + colour.g + colour.b) / 3;
    }
    EXPECT_LT(brightness / title->GetSizeX(), 100);
    // Only the left button goes on.
    mDriver.ClickAt(400, 300, 3);
    mDriver.RunFrames(3);
    EXPECT_EQ(received, view->GetState());
    mDriver.ClickAt(400, 300, 1);
    ASSERT_TRUE(RunUntilState<GameViewStates::TurnInProgress>(view));
    EXPECT_TRUE(view->GetUpdateGame());
}

TEST_F(DialogTest, EscapeOrSpaceSkipsTheRestOfTheConversation)
{
    static const char* const SCRIPT = "trigger turn-1\n"
                                      "say general \"The first line of three.\"\n"
                                      "say colonel \"The second, never shown.\"\n"
                                      "say sergeant \"The third, never shown.\"\n"
                                      "end-dialog\n";
    for (const char* key : {"Escape", "space"})
    {
        SCOPED_TRACE(key);
        GameView* view = nullptr;
        Dialog* dialog = StartVersusDialog(SCRIPT, view);
        ASSERT_TRUE(dialog);
        mDriver.PressKey(key);
        // Nothing but the first text shows until the panel has gone.
        std::vector<std::string> shown;
        ASSERT_TRUE(mDriver.RunFramesUntil([&] {
            if (view->GetState() != dialog)
                return true;
            if (shown.empty() || shown.back() != Text(dialog))
                shown.push_back(Text(dialog));
            return false;
        }, SLOW_WAIT_MS));
        EXPECT_EQ(std::vector<std::string>({"The first line of three."}), shown);
        EXPECT_FALSE(view->IsSkippingDialog());
        EXPECT_TRUE(RunUntilState<GameViewStates::TurnInProgress>(view));
    }
}

// Once the conversation has ended the panel leaves with the match stopped:
// let go by a late key, the match's next event (here the turn's start)
// would queue a state over the leaving panel, in the very frame in which
// the panel may queue its own. The key still skips: the script's next
// conversation is not shown, and its end clears the skip.
TEST_F(DialogTest, AKeyWhileThePanelLeavesKeepsTheMatchStoppedUntilItHasGoneAndSkipsTheNextConversation)
{
    static const char* const SCRIPT = "trigger turn-1\n"
                                      "say general \"Short.\"\n"
                                      "end-dialog\n"
                                      "say colonel \"Later, never shown.\"\n"
                                      "end-dialog\n";
    for (const char* key : {"Escape", "space"})
    {
        SCOPED_TRACE(key);
        GameView* view = nullptr;
        Dialog* dialog = StartVersusDialog(SCRIPT, view);
        ASSERT_TRUE(dialog);
        ClickPanel();
        ClickPanel();
        ASSERT_TRUE(mDriver.RunFramesUntil([&] { return dialog->GetMode() == Dialog::MODE_WAITING_FOR_SIDE_BAR; },
                                           SLOW_WAIT_MS));
        mDriver.PressKey(key);
        bool stopped = true;
        bool skipping = false;
        int lastMode = dialog->GetMode();
        ASSERT_TRUE(mDriver.RunFramesUntil([&] {
            // The panel is deleted as the next state takes over.
            if (view->GetState() != dialog)
                return true;
            lastMode = dialog->GetMode();
            if (lastMode == Dialog::MODE_WAITING_FOR_SIDE_BAR || lastMode == Dialog::MODE_SLIDING_OUT)
                stopped = stopped && !view->GetUpdateGame();
            skipping = view->IsSkippingDialog();
            return false;
        }, SLOW_WAIT_MS));
        EXPECT_TRUE(stopped);
        EXPECT_TRUE(skipping);
        // The panel went all the way and queued the turn; the turn's start
        // followed, and the later conversation was passed over on the way.
        EXPECT_EQ(Dialog::MODE_FINISHED, lastMode);
        bool laterShown = false;
        ASSERT_TRUE(mDriver.RunFramesUntil([&] {
            if (const Dialog* later = dynamic_cast<const Dialog*>(view->GetState()))
                laterShown = laterShown || Text(later) == "Later, never shown.";
            return laterShown || (view->GetGame().GetCurrentState() == Game::STATE_TURN_IN_PROGRESS &&
                                  dynamic_cast<GameViewStates::TurnInProgress*>(view->GetState()) &&
                                  !view->IsStateQueued() && !view->IsSkippingDialog());
        }, SLOW_WAIT_MS));
        EXPECT_FALSE(laterShown);
    }
}
