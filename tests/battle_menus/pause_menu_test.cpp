/*
 * Tests the battle screen's pause menu through the fixture's driver, using clicks, key presses,
 * frames and screenshots. OpenPauseMenu builds a GameView whose first state is the PauseMenu,
 * while other tests show the running battle and press Escape; Next waits for the view to reach a
 * given state. The tests cover which items show and can be chosen for each kind of match, and that
 * the match stands still until Continue or Escape. They also cover quitting, saving inside and
 * outside a campaign, the objective popup for every shipped mission, writing the settings, and how
 * a lost or stalled network peer leads to the menu. Tests that loop over cases call TearDown and
 * SetUp so that each case starts from a fresh fixture.
 */
#include "battle_menus_fixture.h"

#include "campaign_view/campaign_view.h"
#include "data_stream/socket_data_stream.h"
#include "frontend/main_menu_screen.h"
#include "frontend/save_load_widget.h"
#include "frontend/settings_screen.h"
#include "game/campaign_progress.h"
#include "game/game.h"
#include "game/game_settings.h"
#include "game/map.h"
#include "game/player.h"
#include "game/unit.h"
#include "game_view/chat_window.h"
#include "game_view/game_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/intel_screen.h"
#include "game_view/states/modify_game_settings.h"
#include "game_view/states/pause_menu.h"
#include "game_view/states/save_in_game.h"
#include "game_view/states/show_objective.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/view_deck.h"
#include "gui/gui.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"
#include "support/loopback.h"
#include "support/match_builder.h"
#include "support/raw_peer.h"
#include "support/step_clock.h"
#include "support/screen/widget_box.h"
#include "support/test_paths.h"

#include <algorithm>
#include <filesystem>

using GameViewStates::PauseMenu;

namespace
{
    const char* const PAUSED_VERSUS = "type=versus\nname=Test Versus";
    // Only the campaign mission carries a description, which the Objective test reads back exactly
    // as it stands.
    const char* const PAUSED_CAMPAIGN =
        "type=campaign\nname=Test Campaign Mission\ndescription=Hold the bridge at Corvel until the fourth turn.";
    const char* const PAUSED_TUTORIAL = "type=tutorial\nname=Test Tutorial";

    // The items of the menu, in their order, with their ids and whether
    // they can be chosen: "Save+5" or "Deck-1".
    std::vector<std::string> Items(const PauseMenu* menu)
    {
        std::vector<std::string> items;
        for (const ClickableTextWidget* item : CollectWidgets<ClickableTextWidget>(menu->GetMenu()))
        {
            // Each clickable text is matched against every id from CONTINUE_ID to QUIT_ID, so a
            // text with no id is left out and the number is the menu's id, not the item's place: a
            // versus menu gives Intel+2 with no Deck or Objective before it.
            for (int id = PauseMenu::CONTINUE_ID; id <= PauseMenu::QUIT_ID; ++id)
                if (menu->GetMenu()->GetItemWidget(id) == item)
                    items.push_back(item->GetText() + (item->IsDisabled() ? "-" : "+") + std::to_string(id));
        }
        return items;
    }

    // Names only, in the directory iterator's order, which is unspecified; the tests compare the
    // result only when it is empty or holds one file.
    std::vector<std::string> Files(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }
}

class PauseMenuTest : public BattleMenusTest
{
protected:
    // The battle screen with the pause menu as its first state, so that the
    // match has not moved since it was made.
    PauseMenu* OpenPauseMenu(Game* game, bool disconnected = false)
    {
        // Choose and Next both act on mView, so each test must set it, here or from ShowBattle,
        // before calling them.
        mView = new GameView(game, true);
        PauseMenu* menu = new PauseMenu(mView, disconnected);
        mView->SetState(menu);
        // One frame lays out the menu so that its items can be found.
        mDriver.RunFrame();
        return menu;
    }

    // Clicks an item of the menu shown.
    void Choose(const std::string& item)
    {
        // Choose works only while the view's current state is a PauseMenu; otherwise the assertion
        // returns from this helper and marks the test failed.
        const PauseMenu* menu = dynamic_cast<const PauseMenu*>(mView->GetState());
        ASSERT_TRUE(menu) << "no pause menu to choose " << item;
        const Widget* widget = FindText(menu, item);
        ASSERT_TRUE(widget) << item;
        int x = 0;
        int y = 0;
        CentreOf(widget, x, y);
        mDriver.ClickAt(x, y);
    }

    // The battle screen's state once it is of that type.
    template <typename T>
    T* Next()
    {
        return RunUntilState<T>(mView);
    }

    // A versus match of the allies' person here against a remote person,
    // its start sent over the host's end of the pair; the match's
    // connection, measuring its time-outs on the clock, or null when the
    // start could not be sent.
    SocketDataStream* HostNetworkMatch(Loopback::SocketPair& sockets, Game*& game,
                                       const NetworkClock& clock = SDL_GetTicks)
    {
        game = StartMatch({PAUSED_VERSUS, ""}, Player::TYPE_LOCAL_USER, Player::TYPE_REMOTE_USER);
        // The socket pair must be connected before the host's end is taken from it.
        if (!game || !sockets.IsConnected())
            return nullptr;
        SocketDataStream* stream = new SocketDataStream(sockets.TakeHost());
        // The clock is set before the start is sent, so every time-out this connection measures
        // reads it: SDL_GetTicks by default, a StepClock in the stall test.
        stream->SetClock(clock);
        return game->SendOverNetwork(stream) ? stream : nullptr;
    }

    // Null until OpenPauseMenu or a test's ShowBattle sets it.
    GameView* mView = nullptr;
};

// A named way to build a match and the menu items expected for it, in the form Items returns.
struct ItemsCase
{
    const char* name;
    std::function<Game*(PauseMenuTest&)> makeMatch;
    std::vector<std::string> items;
};

TEST_F(PauseMenuTest, ItemsFollowTheMatch)
{
    // Dispatching the outgoing events leaves nothing queued; the "an event waiting" case then
    // scrolls, and that alone turns Save off.
    auto clean = [](Game* game) {
        game->GetOutgoingEventQueue()->DispatchEvents(0);
        return game;
    };
    // Deck and Objective appear only for campaigns, and Save is enabled only for versus against
    // the computer and for a campaign in the player's turn.
    const ItemsCase cases[] = {
        {"versus against the computer",
         [&](PauseMenuTest&) {
             return clean(StartMatch({PAUSED_VERSUS, ""}, Player::TYPE_LOCAL_USER, Player::TYPE_CPU));
         },
         {"Continue+0", "Intel+2", "Settings+4", "Save+5", "Quit+6"}},
        {"campaign in the player's turn",
         [&](PauseMenuTest&) {
             return clean(StartMatch({PAUSED_CAMPAIGN, ""}, Player::TYPE_LOCAL_USER, Player::TYPE_CPU, false,
                                       MakeDeck({"Rust"}), MakeCampaign({"Rust"})));
         },
         {"Continue+0", "Deck+1", "Intel+2", "Objective+3", "Settings+4", "Save+5", "Quit+6"}},
        // The computer's turn: its cards are not the player's to see, and a
        // match in the middle of the computer's thinking cannot be saved.
        {"campaign in the computer's turn",
         [&](PauseMenuTest&) {
             // A board in the computer's turn with the axis played by the CPU, loaded rather than
             // started, so the turn is already under way.
             MatchBuilder board = BoardMatch();
             board.SetPlayerType(TEAM_AXIS, Player::TYPE_CPU);
             board.SetState(Game::STATE_TURN_IN_PROGRESS);
             board.SetCurrentTeam(TEAM_AXIS);
             return clean(LoadMatch(board, {PAUSED_CAMPAIGN, ""}, MakeCampaign({})));
         },
         {"Continue+0", "Deck-1", "Intel+2", "Objective+3", "Settings+4", "Save-5", "Quit+6"}},
        {"tutorial",
         [&](PauseMenuTest&) {
             return clean(StartMatch({PAUSED_TUTORIAL, ""}, Player::TYPE_LOCAL_USER, Player::TYPE_CPU));
         },
         {"Continue+0", "Intel+2", "Settings+4", "Save-5", "Quit+6"}},
        {"an event waiting",
         [&](PauseMenuTest&) {
             Game* game = clean(StartMatch({PAUSED_VERSUS, ""}, Player::TYPE_LOCAL_USER, Player::TYPE_CPU));
             game->ScrollTo(3, 3);
             return game;
         },
         {"Continue+0", "Intel+2", "Settings+4", "Save-5", "Quit+6"}},
        {"an editor match, which has no mission", [&](PauseMenuTest&) { return clean(Game::CreateNewMap(14, 12)); },
         {"Continue+0", "Intel+2", "Settings+4", "Save-5", "Quit+6"}},
    };
    for (const ItemsCase& itemsCase : cases)
    {
        SCOPED_TRACE(itemsCase.name);
        // TearDown then SetUp gives each case a fresh fixture, as a separate test would have.
        TearDown();
        SetUp();
        Game* game = itemsCase.makeMatch(*this);
        ASSERT_TRUE(game);
        const PauseMenu* menu = OpenPauseMenu(game);
        EXPECT_EQ(itemsCase.items, Items(menu));
        // Whatever the match, the pause menu stops updates and scrolling.
        EXPECT_FALSE(mView->GetUpdateGame());
        EXPECT_FALSE(mView->IsScrollingEnabled());
    }
}

TEST_F(PauseMenuTest, TheMatchWaitsUntilContinueOrEscape)
{
    Game* game = StartMatch({PAUSED_VERSUS, ""}, Player::TYPE_LOCAL_USER, Player::TYPE_CPU);
    ASSERT_TRUE(game);
    mView = ShowBattle(game);
    // The match has started its turn before Escape is first pressed.
    ASSERT_TRUE(Next<GameViewStates::TurnInProgress>());
    const int turn = game->GetCurrentTurnNumber();
    for (const char* leave : {"Continue", "Escape"})
    {
        SCOPED_TRACE(leave);
        mDriver.PressKey("Escape");
        const PauseMenu* menu = Next<PauseMenu>();
        ASSERT_TRUE(menu);
        EXPECT_FALSE(mView->GetUpdateGame());
        // Thirty frames with the menu up must neither change the state nor let the match update.
        mDriver.RunFrames(30);
        EXPECT_TRUE(mView->GetState() == menu);
        if (std::string(leave) == "Escape")
            mDriver.PressKey("Escape");
        else
            Choose("Continue");
        ASSERT_TRUE(Next<GameViewStates::TurnInProgress>());
        EXPECT_TRUE(mView->GetUpdateGame());
    }
    // After two pauses the turn number is still the one from before them.
    EXPECT_EQ(turn, game->GetCurrentTurnNumber());
    Shoot("battle-pause-continued");
}

TEST_F(PauseMenuTest, QuitAsksAndLeavesWritingNothing)
{
    struct QuitCase
    {
        const char* name;
        bool campaign;
    };
    for (const QuitCase quit : {QuitCase{"versus", false}, QuitCase{"campaign", true}})
    {
        SCOPED_TRACE(quit.name);
        TearDown();
        SetUp();
        CampaignProgress* campaign = quit.campaign ? MakeCampaign({"Rust"}) : nullptr;
        Game* game = StartMatch({quit.campaign ? PAUSED_CAMPAIGN : PAUSED_VERSUS, ""}, Player::TYPE_LOCAL_USER, Player::TYPE_CPU,
                                false, quit.campaign ? MakeDeck({"Rust"}) : nullptr, campaign);
        ASSERT_TRUE(game);
        // No event is left waiting, as in ItemsFollowTheMatch, so the items below match that
        // test's cases.
        game->GetOutgoingEventQueue()->DispatchEvents(0);
        PauseMenu* menu = OpenPauseMenu(game);
        // Kept to show that declining the question brings back the same items.
        const std::vector<std::string> items = Items(menu);

        Choose("Quit");
        EXPECT_EQ("Abandon mission?", PopupText());
        // While the question is up, the menu is hidden and disabled.
        EXPECT_FALSE(menu->IsVisible());
        EXPECT_TRUE(menu->IsDisabled());
        if (!quit.campaign)
            Shoot("battle-pause-abandon");
        // Escape belongs to the question now.
        mDriver.PressKey("Escape");
        EXPECT_EQ(menu, mView->GetState());
        // Answering No closes the popup and restores the menu as it was.
        AnswerPopup("No");
        mDriver.RunFrame();
        EXPECT_EQ("", PopupText());
        EXPECT_TRUE(menu->IsVisible());
        EXPECT_FALSE(menu->IsDisabled());
        EXPECT_EQ(items, Items(menu));

        Choose("Quit");
        AnswerPopup("Yes");
        mDriver.RunFrame();
        EXPECT_FALSE(FindScreen<GameView>());
        // Only the campaign goes to the campaign map; in both cases the progress handed on is the
        // one made here (null for versus), with no result.
        EXPECT_EQ(quit.campaign ? 1 : 0, mHandOvers.campaignMaps);
        EXPECT_EQ(campaign, mHandOvers.progress);
        EXPECT_FALSE(mHandOvers.hasResult);
        if (quit.campaign)
        {
            EXPECT_TRUE(FindScreen<CampaignView>());
        }
        else
        {
            EXPECT_TRUE(FindScreen<MainMenuScreen>());
        }
        // Quitting leaves both savegame folders empty.
        EXPECT_TRUE(Files(PathOf("data/savegames/campaign")).empty());
        EXPECT_TRUE(Files(PathOf("data/savegames/versus")).empty());
    }
}

TEST_F(PauseMenuTest, ACampaignSavesToItsOwnFileAndGoesOn)
{
    CampaignProgress* campaign = MakeCampaign({"Rust"});
    Game* game = StartMatch({PAUSED_CAMPAIGN, ""}, Player::TYPE_LOCAL_USER, Player::TYPE_CPU, false, MakeDeck({"Rust"}),
                            campaign);
    ASSERT_TRUE(game);
    mView = ShowBattle(game);
    ASSERT_TRUE(Next<GameViewStates::TurnInProgress>());
    mDriver.PressKey("Escape");
    ASSERT_TRUE(Next<PauseMenu>());
    // In a campaign, Save writes at once to the campaign's own file, with no save table.
    Choose("Save");
    EXPECT_EQ("Save complete.", PopupText());
    std::string title;
    std::string mission;
    std::string type;
    // The header read back gives the save's title, mission name and type.
    ASSERT_TRUE(Game::GetSaveGameHeader(campaign->GetFileName(), title, mission, type));
    EXPECT_EQ("Tester", title);
    EXPECT_EQ("Test Campaign Mission", mission);
    EXPECT_EQ("campaign", type);
    AnswerPopup("Ok");
    // Straight back to the match, not to the menu.
    ASSERT_TRUE(Next<GameViewStates::TurnInProgress>());
    EXPECT_TRUE(mView->GetUpdateGame());
    EXPECT_EQ(std::vector<std::string>({"game-0.sav"}), Files(PathOf("data/savegames/campaign")));
}

// A campaign save that cannot be written said "Save complete." all the
// same; the player now learns it, and the earlier save is kept.
TEST_F(PauseMenuTest, AFailedCampaignSaveIsToldAndKeepsTheEarlierFile)
{
    // More unlocks than any reader accepts: the match cannot be saved.
    std::string unlocks;
    // One more unlock than MAX_UNLOCKS, joined by commas: if MAX_UNLOCKS were 2 this would be
    // "M0,M1,M2".
    for (int unlock = 0; unlock <= MissionInfo::MAX_UNLOCKS; ++unlock)
        unlocks += (unlock ? "," : "") + std::string("M") + std::to_string(unlock);
    CampaignProgress* campaign = MakeCampaign({});
    // The earlier save is written first, so that the failed save can be shown to have left it
    // unchanged.
    TestPaths::WriteWholeFile(campaign->GetFileName(), "the earlier save");
    Game* game = StartMatch({std::string(PAUSED_CAMPAIGN) + "\nunlocks=" + unlocks, ""}, Player::TYPE_LOCAL_USER,
                            Player::TYPE_CPU, false, nullptr, campaign);
    ASSERT_TRUE(game);
    game->GetOutgoingEventQueue()->DispatchEvents(0);
    PauseMenu* menu = OpenPauseMenu(game);
    Choose("Save");
    EXPECT_EQ("Save failed.", PopupText());
    Shoot("battle-pause-save-failed");
    AnswerPopup("Ok");
    mDriver.RunFrame();
    // After Ok the menu is back, visible and enabled, and the match is still stopped.
    EXPECT_EQ(menu, mView->GetState());
    EXPECT_TRUE(menu->IsVisible());
    EXPECT_FALSE(menu->IsDisabled());
    EXPECT_FALSE(mView->GetUpdateGame());
    // The failure kept the old contents and added no other file.
    EXPECT_EQ("the earlier save", TestPaths::ReadWholeFile(campaign->GetFileName()));
    EXPECT_EQ(std::vector<std::string>({"game-0.sav"}), Files(PathOf("data/savegames/campaign")));
}

TEST_F(PauseMenuTest, OutsideACampaignSaveOpensTheSaveTableOverTheStoppedMatch)
{
    Game* game = StartMatch({PAUSED_VERSUS, ""}, Player::TYPE_LOCAL_USER, Player::TYPE_CPU);
    ASSERT_TRUE(game);
    game->GetOutgoingEventQueue()->DispatchEvents(0);
    OpenPauseMenu(game);
    Choose("Save");
    GameViewStates::SaveInGame* save = Next<GameViewStates::SaveInGame>();
    ASSERT_TRUE(save);
    const Widget* title = FindText(save, "Save Game");
    ASSERT_TRUE(title);
    // The title is one 48-point line high, and the table starts right under it.
    EXPECT_EQ(RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 48)->GetHeight(),
              title->GetSizeY());
    std::vector<const SaveLoadWidget*> tables = CollectWidgets<SaveLoadWidget>(save);
    ASSERT_EQ(1u, tables.size());
    EXPECT_EQ(title->GetY() + title->GetSizeY(), tables[0]->GetY());
    // Only the new-save row: the versus folder is empty.
    EXPECT_EQ(1, tables[0]->GetRowCount());
    // The side bar is disabled while the table is open and enabled again once the menu is back.
    EXPECT_TRUE(mView->GetSideBarWidget()->IsDisabled());
    EXPECT_FALSE(mView->GetUpdateGame());
    Shoot("battle-pause-save-table");

    // A new save, then back to the menu, the match still stopped.
    int x = 0;
    int y = 0;
    // Row 0's button starts a new save; the name is typed and Return confirms it.
    CentreOf(tables[0]->GetVisibleRowWidgets(0).button, x, y);
    mDriver.ClickAt(x, y);
    mDriver.TypeText("Bridge");
    mDriver.PressKey("Return");
    EXPECT_EQ("Save complete.", PopupText());
    AnswerPopup("Ok");
    ASSERT_TRUE(Next<PauseMenu>());
    EXPECT_FALSE(mView->GetSideBarWidget()->IsDisabled());
    EXPECT_FALSE(mView->GetUpdateGame());
    std::string title2;
    std::string mission;
    std::string type;
    ASSERT_TRUE(Game::GetSaveGameHeader(PathOf("data/savegames/versus/game-0.sav"), title2, mission, type));
    EXPECT_EQ("Bridge", title2);
    // A save of a match against the computer has the type "vs cpu".
    EXPECT_EQ("vs cpu", type);
    // The file holds this match: it loads without a screen to the same
    // turn, board and units.
    CampaignProgress* noCampaign = nullptr;
    // Loading needs a place for a campaign pointer, which stays null because this match had none.
    std::unique_ptr<Game> loaded(Game::LoadGame(PathOf("data/savegames/versus/game-0.sav"), &noCampaign));
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(noCampaign);
    // The turn, the current team, the allies' money, each unit's type, team and tile, and the
    // owner of every tile must all match the running match.
    EXPECT_EQ(game->GetCurrentTurnNumber(), loaded->GetCurrentTurnNumber());
    EXPECT_EQ(game->GetCurrentTeam(), loaded->GetCurrentTeam());
    EXPECT_EQ(game->GetPlayer(TEAM_ALLIES)->GetMoney(), loaded->GetPlayer(TEAM_ALLIES)->GetMoney());
    ASSERT_EQ(game->GetUnitCount(), loaded->GetUnitCount());
    for (int index = 0; index < game->GetUnitCount(); ++index)
    {
        const Unit* unit = game->GetUnitByIndex(index);
        const Unit* copy = loaded->GetUnitByIndex(index);
        EXPECT_EQ(unit->GetUnitType(), copy->GetUnitType()) << index;
        EXPECT_EQ(unit->GetTeam(), copy->GetTeam()) << index;
        EXPECT_EQ(unit->GetTileX(), copy->GetTileX()) << index;
        EXPECT_EQ(unit->GetTileY(), copy->GetTileY()) << index;
    }
    for (int tileY = 0; tileY < game->GetMap()->GetTileCountY(); ++tileY)
        for (int tileX = 0; tileX < game->GetMap()->GetTileCountX(); ++tileX)
            EXPECT_EQ(game->GetMap()->GetOwner(tileX, tileY), loaded->GetMap()->GetOwner(tileX, tileY));

    // Closing the table also goes back to the menu.
    Choose("Save");
    ASSERT_TRUE(Next<GameViewStates::SaveInGame>());
    mDriver.PressKey("Escape");
    ASSERT_TRUE(Next<PauseMenu>());
}

TEST_F(PauseMenuTest, TheObjectiveIsTheMissionsDescription)
{
    Game* game = StartMatch({PAUSED_CAMPAIGN, ""}, Player::TYPE_LOCAL_USER, Player::TYPE_CPU, false, MakeDeck({}),
                            MakeCampaign({}));
    ASSERT_TRUE(game);
    game->GetOutgoingEventQueue()->DispatchEvents(0);
    OpenPauseMenu(game);
    Choose("Objective");
    GameViewStates::ShowObjective* objective = Next<GameViewStates::ShowObjective>();
    ASSERT_TRUE(objective);
    // The popup's lines, without the spaces that wrapping leaves at their
    // ends: the title, an empty line, the description (wrapped).
    std::vector<std::string> lines;
    for (const TextWidget* line : CollectWidgets<TextWidget>(objective))
    {
        std::string text = line->GetText();
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        lines.push_back(text);
    }
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ("Objective:", lines[0]);
    EXPECT_EQ("", lines[1]);
    std::string description;
    // Wrapped lines are joined with single spaces, which gives back the description when wrapping
    // broke it only at spaces.
    for (size_t line = 2; line < lines.size(); ++line)
        description += (line > 2 ? " " : "") + lines[line];
    EXPECT_EQ("Hold the bridge at Corvel until the fourth turn.", description);
    Shoot("battle-pause-objective");
    AnswerPopup("Ok", objective);
    ASSERT_TRUE(Next<PauseMenu>());
}

namespace
{
    // The shipped campaign's missions, in file order.
    std::vector<std::unique_ptr<MissionInfo>> ShippedCampaign()
    {
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::directory_iterator("data/missions/campaign"))
        {
            if (entry.path().extension() == ".mis")
                paths.push_back("data/missions/campaign/" + entry.path().filename().string());
        }
        // Directory order is unspecified, so the paths are sorted to give a fixed order.
        std::sort(paths.begin(), paths.end());
        std::vector<std::unique_ptr<MissionInfo>> missions;
        for (const std::string& path : paths)
        {
            missions.emplace_back(MissionInfo::LoadFromMisFile(path));
            // A mission that fails to load is reported but kept as null; the test asserts on each
            // one before using it.
            EXPECT_TRUE(missions.back()) << path;
        }
        return missions;
    }
}

// The Objective window shows a campaign mission's whole description, which
// names its goal, its turn limit and what loses it: every shipped one fits
// on the screen, the window and its answer, and is shown to its last word.
TEST_F(PauseMenuTest, EveryShippedObjectiveFitsItsWindow)
{
    const std::vector<std::unique_ptr<MissionInfo>> missions = ShippedCampaign();
    ASSERT_FALSE(missions.empty());
    const Box screen{0, 0, RenderSys::GetSingleton()->GetScreenSizeX(), RenderSys::GetSingleton()->GetScreenSizeY()};
    // The one whose window is tallest, of those the longest text, is shown
    // last, to be looked at.
    std::string tallest;
    int tallestHeight = 0;
    size_t tallestLength = 0;
    // Rebuilds the fixture and starts a campaign match from only the mission's name and
    // description; returns the Objective popup, or null if the match or the state did not come.
    auto showObjective = [&](const MissionInfo& mission) -> const PopupWidget* {
        TearDown();
        SetUp();
        const std::string lines =
            "type=campaign\nname=" + mission.GetName() + "\ndescription=" + mission.GetDescription();
        Game* game = StartMatch({lines, ""}, Player::TYPE_LOCAL_USER, Player::TYPE_CPU, false, MakeDeck({}),
                                MakeCampaign({}));
        if (!game)
            return nullptr;
        game->GetOutgoingEventQueue()->DispatchEvents(0);
        OpenPauseMenu(game);
        Choose("Objective");
        const GameViewStates::ShowObjective* objective = Next<GameViewStates::ShowObjective>();
        return objective ? FindPopup(objective) : nullptr;
    };
    for (const std::unique_ptr<MissionInfo>& mission : missions)
    {
        ASSERT_TRUE(mission);
        SCOPED_TRACE(mission->GetName());
        const PopupWidget* popup = showObjective(*mission);
        ASSERT_TRUE(popup);
        const Box box = BoxOf(popup);
        // The whole popup must lie within the screen.
        EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.w <= screen.w && box.y + box.h <= screen.h)
            << box.w << " x " << box.h << " at " << box.x << ", " << box.y;
        const Widget* ok = FindText(popup, "Ok");
        ASSERT_TRUE(ok);
        const Box answer = BoxOf(ok);
        // Ok must lie vertically within the popup.
        EXPECT_TRUE(answer.y >= box.y && answer.y + answer.h <= box.y + box.h);
        const std::string shown = PopupText();
        const std::string& description = mission->GetDescription();
        // The shown text must end with the whole description, whatever comes before it, so that no
        // last word is cut.
        EXPECT_TRUE(shown.size() >= description.size() &&
                    shown.compare(shown.size() - description.size(), description.size(), description) == 0)
            << shown;
        // Tallest by height, with ties going to the longer description: of two 400-px windows with
        // 180- and 210-character texts, the second is kept.
        if (box.h > tallestHeight || (box.h == tallestHeight && description.size() > tallestLength))
        {
            tallestHeight = box.h;
            tallestLength = description.size();
            tallest = mission->GetName();
        }
    }
    // The chosen mission is rebuilt and shot after the loop, because each call to showObjective
    // tears the earlier one down.
    for (const std::unique_ptr<MissionInfo>& mission : missions)
    {
        if (mission->GetName() == tallest)
        {
            ASSERT_TRUE(showObjective(*mission));
            Shoot("battle-pause-objective-tallest");
        }
    }
}

TEST_F(PauseMenuTest, LeavingTheSettingsWritesThemOrSaysTheyCouldNotBe)
{
    for (bool writable : {true, false})
    {
        SCOPED_TRACE(writable ? "writable" : "no savegames folder");
        TearDown();
        SetUp();
        // With the savegames folder gone, the settings file is expected to fail to write.
        if (!writable)
            std::filesystem::remove_all(PathOf("data/savegames"));
        Game* game = StartMatch({PAUSED_VERSUS, ""}, Player::TYPE_LOCAL_USER, Player::TYPE_CPU);
        ASSERT_TRUE(game);
        game->GetOutgoingEventQueue()->DispatchEvents(0);
        OpenPauseMenu(game);
        Choose("Settings");
        GameViewStates::ModifyGameSettings* settings = Next<GameViewStates::ModifyGameSettings>();
        ASSERT_TRUE(settings);
        std::vector<const SettingsScreen*> screens = CollectWidgets<SettingsScreen>(settings);
        ASSERT_EQ(1u, screens.size());
        const Widget* insane = FindText(screens[0], "Insane");
        ASSERT_TRUE(insane);
        int x = 0;
        int y = 0;
        CentreOf(insane, x, y);
        mDriver.ClickAt(x, y);
        // The difficulty changes as soon as Insane is clicked, before the settings are left.
        EXPECT_EQ(GameSettings::DIFFICULTY_INSANE, GameSettings::GetSingleton()->GetDifficulty());
        if (writable)
            Shoot("battle-pause-settings");
        mDriver.PressKey("Escape");
        if (writable)
        {
            // Leaving by Escape writes the file, which a fresh GameSettings reads back.
            ASSERT_TRUE(Next<PauseMenu>());
            GameSettings stored;
            stored.Load(PathOf("data/savegames/game_settings.dat"));
            EXPECT_EQ(GameSettings::DIFFICULTY_INSANE, stored.GetDifficulty());
            continue;
        }
        // When writing fails, the settings state stays and says so until Ok is answered.
        EXPECT_EQ("The settings could not be saved.", PopupText());
        EXPECT_EQ(settings, mView->GetState());
        Shoot("battle-pause-settings-not-saved");
        AnswerPopup("Ok");
        ASSERT_TRUE(Next<PauseMenu>());
        // Kept for this run.
        EXPECT_EQ(GameSettings::DIFFICULTY_INSANE, GameSettings::GetSingleton()->GetDifficulty());
    }
}

TEST_F(PauseMenuTest, ALostConnectionStopsTheMatchButLeavesIntelSaveAndQuit)
{
    Loopback::SocketPair sockets;
    Game* game = nullptr;
    ASSERT_TRUE(HostNetworkMatch(sockets, game));
    SocketDataStream* guestStream = new SocketDataStream(sockets.TakeGuest());
    // The guest end receives the match, so the connection is complete before the view starts.
    std::unique_ptr<Game> guest(Game::ReceiveOverNetwork(guestStream));
    ASSERT_TRUE(guest);
    mView = ShowBattle(game);
    ASSERT_TRUE(Next<GameViewStates::TurnInProgress>());

    // The other player quits.
    guest.reset();
    PauseMenu* menu = Next<PauseMenu>();
    ASSERT_TRUE(menu);
    EXPECT_EQ("The other player has disconnected.", PopupText());
    // The notice shows while the menu is hidden, and the menu becomes visible only after OK.
    EXPECT_FALSE(menu->IsVisible());
    Shoot("battle-pause-disconnected");
    AnswerPopup("OK");
    mDriver.RunFrame();
    EXPECT_TRUE(menu->IsVisible());
    // Continue is disabled once the peer has gone.
    EXPECT_EQ("Continue-0", Items(menu)[0]);

    // Escape brings the notice back: the match does not go on.
    mDriver.PressKey("Escape");
    ASSERT_TRUE(mDriver.RunFramesUntil([&] { return PopupText() == "The other player has disconnected."; }));
    AnswerPopup("OK");
    menu = Next<PauseMenu>();
    ASSERT_TRUE(menu);
    // Intel, Save and Quit still work, and Quit leads to the main menu because this is not a
    // campaign.
    Choose("Intel");
    ASSERT_TRUE(Next<GameViewStates::IntelScreen>());
    mDriver.PressKey("Escape");
    ASSERT_TRUE(Next<PauseMenu>());
    Choose("Save");
    ASSERT_TRUE(Next<GameViewStates::SaveInGame>());
    mDriver.PressKey("Escape");
    ASSERT_TRUE(Next<PauseMenu>());
    Choose("Quit");
    AnswerPopup("Yes");
    mDriver.RunFrame();
    EXPECT_TRUE(FindScreen<MainMenuScreen>());
}

// A peer that stops in the middle of a message holds nothing up: the battle
// screen's frames go on, and once the time-out has passed since the
// message began, the pause menu tells of the lost connection.
TEST_F(PauseMenuTest, APeerThatStopsInsideAMessageIsToldAfterTheTimeOutWhileFramesGoOn)
{
    Loopback::SocketPair sockets;
    Game* game = nullptr;
    StepClock clock;
    // The StepClock moves only when the test advances it, so the time-out can be counted in
    // frames.
    SocketDataStream* stream = HostNetworkMatch(sockets, game, clock.Get());
    ASSERT_TRUE(stream);
    // The guest end first reads the match start that the host sent, which must not be empty.
    ASSERT_FALSE(RawPeer::Drain(sockets.Guest(), 100).empty());
    mView = ShowBattle(game);
    ASSERT_TRUE(Next<GameViewStates::TurnInProgress>());

    // Half of an end of turn, then silence with the line held open.
    const std::string endTurn = RawPeer::Message(0, WireId::END_TURN, 1, std::string(1, '\0'));
    // Only the first 6 bytes of the END_TURN message go out, leaving the host holding a message it
    // cannot finish.
    ASSERT_TRUE(Loopback::SendAll(sockets.Guest(), endTurn.data(), 6));
    // Waits until the host side has those bytes, so the clock runs against a message already
    // begun.
    ASSERT_TRUE(stream->WaitForBytes(5000));
    const Uint32 frameMs = 100;
    int framesInTurn = 0;
    ASSERT_TRUE(mDriver.RunFramesUntil(
        [&] {
            // Frames are counted only while the turn goes on and the game has not yet seen the
            // disconnection; each frame moves the clock 100 ms.
            if (dynamic_cast<GameViewStates::TurnInProgress*>(mView->GetState()) && !game->IsDisconnected())
                ++framesInTurn;
            clock.Advance(frameMs);
            return dynamic_cast<PauseMenu*>(mView->GetState()) != nullptr;
        },
        60000));
    // The menu must come after at least TIME_OUT_MS/100 counted frames and at most two more: a
    // time-out of 3000 ms would allow 30 to 32.
    EXPECT_GE(framesInTurn, static_cast<int>(SocketDataStream::TIME_OUT_MS / frameMs));
    EXPECT_LE(framesInTurn, static_cast<int>(SocketDataStream::TIME_OUT_MS / frameMs) + 2);
    ASSERT_TRUE(Next<PauseMenu>());
    EXPECT_EQ("The other player has disconnected.", PopupText());
    Shoot("battle-pause-stalled-peer");
}
