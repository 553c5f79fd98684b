// The versus menu and the two load screens: what each kind of save opens,
// and the saves that cannot be played.
#include "menu_fixture.h"

#include "campaign_view/campaign_view.h"
#include "frontend/campaign_menu_screen.h"
#include "frontend/choose_versus_map_screen.h"
#include "frontend/connect_screen2.h"
#include "frontend/load_campaign_screen.h"
#include "frontend/load_versus_screen.h"
#include "frontend/main_menu_screen.h"
#include "frontend/save_load_widget.h"
#include "frontend/versus_menu_screen.h"
#include "frontend/wait_for_connect.h"
#include "game/campaign_progress.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/mission_info.h"
#include "game_view/game_view.h"
#include "gui/gui.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/popup_widget.h"
#include "rendering/gl_errors.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "support/loopback.h"
#include "support/test_paths.h"

#include <filesystem>
#include <memory>

namespace
{
    // A relative path: it resolves inside the test's own scratch folder, because SetUp makes that
    // folder the current directory and creates data/savegames/versus there empty.
    const std::string VERSUS = "data/savegames/versus/";
}

// Adds three helpers to the menu fixture: open a screen on the top-level group, write a versus
// save, and click a save row.
class LoadScreensTest : public MenuTest
{
protected:
    // Builds the screen with new, adds it to the top-level group and runs two frames before
    // returning, so the checks and clicks that follow see the screen after the program's loop has
    // gone over it.
    template <typename T>
    T* Open()
    {
        T* screen = new T();
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(screen);
        RunFrames(2);
        return screen;
    }

    void Save(int axisType, const std::string& path)
    {
        // Allies are local and the axis takes the given type; the game is freed when the helper
        // returns. Each ASSERT here ends only this helper, and the calling test goes on after a
        // failed save.
        std::unique_ptr<Game> game(LoadVersusMission("skirmish", axisType));
        ASSERT_TRUE(game);
        ASSERT_TRUE(game->OverwriteSaveGame(path, "title"));
    }

    void ClickRow(LoadScreen* screen, int row)
    {
        // Clicks the middle of the button of the given visible row, where 0 is the first row
        // shown.
        ClickOn(*screen->GetSaveLoadWidget()->GetVisibleRowWidgets(row).button);
    }
};

TEST_F(LoadScreensTest, TheVersusMenuLeadsToItsScreens)
{
    // Pairs a versus menu item with a check for the screen that item should open.
    struct Case
    {
        int id;
        std::function<bool()> opened;
    };
    const Case cases[] = {
        {VersusMenuScreen::NEW_VERSUS_ID, [&] { return FindScreen<ChooseVersusMapScreen>() != nullptr; }},
        {VersusMenuScreen::LOAD_VERSUS_ID, [&] { return FindScreen<LoadVersusScreen>() != nullptr; }},
        {VersusMenuScreen::CONNECT_ID, [&] { return FindScreen<ConnectScreen2>() != nullptr; }},
        {VersusMenuScreen::BACK_ID, [&] { return FindScreen<MainMenuScreen>() != nullptr; }},
    };
    for (const Case& test : cases)
    {
        // A fresh menu for each case, because activating an item removes the menu, as the check
        // below the activation expects.
        VersusMenuScreen* menu = Open<VersusMenuScreen>();
        if (test.id == VersusMenuScreen::NEW_VERSUS_ID)
            Screenshot("versus-menu");
        // Activates the item directly rather than by a click; the frame after it lets the screen
        // change happen before the check.
        menu->TextMenuWidget_Activated(test.id);
        RunFrame();
        // Streaming the id names the failing case in the failure message.
        EXPECT_TRUE(test.opened()) << test.id;
        if (test.id == VersusMenuScreen::CONNECT_ID)
            Screenshot("join");
        EXPECT_EQ(nullptr, FindScreen<VersusMenuScreen>());
        // Clears every top-level screen and runs a frame, so the next case starts from an empty
        // GUI with only its own menu.
        Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveAllChildren();
        RunFrame();
    }
}

TEST_F(LoadScreensTest, AVersusSaveAgainstTheComputerOrHotseatStartsItsBattle)
{
    // Both sides are local users: a hotseat save, written before the screen opens so that it
    // appears as row 0.
    Save(Player::TYPE_LOCAL_USER, VERSUS + "game-0.sav");
    LoadVersusScreen* screen = Open<LoadVersusScreen>();
    Screenshot("load-versus");
    ClickRow(screen, 0);
    // Loading may take several frames, so frames run until the battle screen shows.
    ASSERT_TRUE(RunUntil([&] { return FindScreen<GameView>() != nullptr; }));
    EXPECT_EQ(nullptr, FindScreen<LoadVersusScreen>());
    const Game& game = FindScreen<GameView>()->GetGame();
    // The axis type written at save time must come back, so the loaded battle keeps the save's
    // sides.
    EXPECT_EQ(Player::TYPE_LOCAL_USER, game.GetPlayer(TEAM_AXIS)->GetType());
}

// The driver may refuse the rows' picture (out of video memory): every row
// keeps the picture's size, undrawn, and a click on a row loads its save.
TEST_F(LoadScreensTest, WithTheRowPictureRefusedAClickOnARowLoadsItsSave)
{
    // The picture behind each save row, both as the image manager loads it and as read from disk
    // for the expected size.
    const char* const ROW = "data/gui/save_load_back.png";
    Save(Player::TYPE_LOCAL_USER, VERSUS + "game-0.sav");
    // The files are named so that row 0 holds the hotseat save and row 1 holds the save against
    // the computer.
    Save(Player::TYPE_CPU, VERSUS + "game-1.sav");
    // Refused as it first loads; every other picture is drawn.
    GLErrors::ForgetReportsForTest();
    // Captures stderr, so that the driver's report of the refusal goes into the failure message
    // instead of the test's output.
    testing::internal::CaptureStderr();
    // Refusal is switched on only around this one request and off right after it, so the later
    // uploads of the open screen go through.
    GLErrors::RefuseForTest("picture upload");
    RenderSys::GetSingleton()->GetImageManager()->GetImage(ROW);
    GLErrors::RefuseForTest(nullptr);
    const std::string reported = testing::internal::GetCapturedStderr();
    // Exactly one refused upload, which shows that the request above really went through the
    // upload.
    EXPECT_EQ(1, GLErrors::CountErrorsForTest("picture upload")) << reported;

    LoadVersusScreen* screen = Open<LoadVersusScreen>();
    Screenshot("load-versus-rows-refused");
    const SaveLoadWidget* table = screen->GetSaveLoadWidget();
    ASSERT_EQ(2, table->GetRowCount());
    // Read from the file without the driver, so the expected size does not depend on the refused
    // upload.
    const Picture row = Picture::LoadPng(ROW);
    const ImageButtonWidget* first = table->GetVisibleRowWidgets(0).button;
    // Each row keeps the picture's size and the rows stack under the first one: with a picture 40
    // high, row 1 starts 40 below row 0.
    for (int i = 0; i < 2; ++i)
    {
        const ImageButtonWidget* button = table->GetVisibleRowWidgets(i).button;
        EXPECT_EQ(row.GetWidth(), button->GetSizeX()) << i;
        EXPECT_EQ(row.GetHeight(), button->GetSizeY()) << i;
        EXPECT_EQ(first->GetX(), button->GetX()) << i;
        EXPECT_EQ(first->GetY() + i * row.GetHeight(), button->GetY()) << i;
    }

    // The second row, against the computer.
    ClickRow(screen, 1);
    ASSERT_TRUE(RunUntil([&] { return FindScreen<GameView>() != nullptr; }));
    EXPECT_EQ(nullptr, FindScreen<LoadVersusScreen>());
    EXPECT_EQ(Player::TYPE_CPU, FindScreen<GameView>()->GetGame().GetPlayer(TEAM_AXIS)->GetType());
}

TEST_F(LoadScreensTest, ANetworkSaveIsHostedAndTheWaitCanBeCancelled)
{
    // Hosting listens on the game's port; the machine-wide lock keeps other tests from using that
    // port at the same time.
    ASSERT_NO_FATAL_FAILURE(HoldGamePort());
    // Keeps a network session up for the length of the test.
    Loopback::NetSession net;
    Save(Player::TYPE_REMOTE_USER, VERSUS + "game-0.sav");
    LoadVersusScreen* screen = Open<LoadVersusScreen>();
    ClickRow(screen, 0);
    // Looked up right after the click with no more frames run, so the host's wait screen opens
    // within the click's own frames.
    WaitForConnect* wait = FindScreen<WaitForConnect>();
    ASSERT_NE(nullptr, wait);
    // The load screen stays under the wait screen, disabled until the wait ends.
    EXPECT_TRUE(screen->IsDisabled());
    ASSERT_TRUE(RunUntil([&] { return wait->GetState() == WaitForConnect::ACCEPT; }));
    EXPECT_EQ("Waiting for connection...", wait->GetPopupText());
    // Item 0 of the waiting popup cancels; two frames later the wait screen is gone and the load
    // screen takes input again.
    wait->GetPopup()->ActivateItem(0);
    RunFrames(2);
    EXPECT_FALSE(screen->IsDisabled());
    EXPECT_EQ(nullptr, FindScreen<WaitForConnect>());
}

// A save that gave no match, or one that is not a versus match, crashed the
// versus load screen.
TEST_F(LoadScreensTest, SavesThatCannotBePlayedAreRefusedAndTheListStays)
{
    // Row 0 holds bytes that are no save at all.
    TestPaths::WriteWholeFile(VERSUS + "game-0.sav", "not a save");
    std::unique_ptr<CampaignProgress> progress(CampaignProgress::StartNew("Commander"));
    ASSERT_TRUE(progress);
    ASSERT_TRUE(Game::SaveGameCampaignProgressOnly(progress.get()));
    // Row 1 is a campaign save with no match in it, copied into the versus folder so that the
    // versus screen lists it.
    std::filesystem::copy_file(progress->GetFileName(), VERSUS + "game-1.sav");
    LoadVersusScreen* screen = Open<LoadVersusScreen>();
    for (int row = 0; row < 2; ++row)
    {
        ClickRow(screen, row);
        // Streaming the row index tells which save did not raise the popup.
        ASSERT_NE(nullptr, screen->GetPopup()) << row;
        EXPECT_EQ("The saved game could not be loaded.", screen->GetPopupText());
        if (row == 0)
            Screenshot("load-versus-refused");
        screen->GetPopup()->ActivateItem(0);
        RunFrames(2);
        EXPECT_FALSE(screen->IsDisabled());
        EXPECT_EQ(screen, FindScreen<LoadVersusScreen>());
        // Both rows are still listed after a refusal, so a bad save stays in the list.
        EXPECT_EQ(2, screen->GetSaveLoadWidget()->GetRowCount());
    }
    // After the refusals the screen still answers Escape by going back to the versus menu.
    PressKey("Escape");
    EXPECT_NE(nullptr, FindScreen<VersusMenuScreen>());
}

TEST_F(LoadScreensTest, ACampaignSaveOpensTheMissionChoiceOrIsRefused)
{
    // The three results a campaign load can hand the screen are fed to it directly, with no file
    // read: the campaign alone, a battle with its campaign, and nothing at all.
    LoadCampaignScreen* screen = Open<LoadCampaignScreen>();
    // The campaign map keeps the progress without owning it (only quitting
    // the campaign frees it), so the test frees it once the map is gone.
    std::unique_ptr<CampaignProgress> progress(CampaignProgress::StartNew("Commander"));
    ASSERT_NE(nullptr, progress);
    // No game and a campaign is what a save of the campaign alone gives; it opens the campaign map
    // asking for the next mission.
    screen->SaveLoadWidget_AfterLoad(nullptr, progress.get());
    CampaignView* campaign = FindScreen<CampaignView>();
    ASSERT_NE(nullptr, campaign);
    // The map holds the very progress object it was handed, with no copy made.
    EXPECT_EQ(progress.get(), campaign->GetCampaignProgress());
    EXPECT_TRUE(campaign->IsMissionChoiceAsked());
    // Leaving the menus leaves no menu scene behind.
    EXPECT_EQ(nullptr, Gui::GetSingleton()->GetMenuScene());
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveAllChildren();
    RunFrames(2);

    // A battle of the campaign, as a save of one reads back: the match
    // with its campaign, which it too only borrows.
    std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile("data/missions/versus/skirmish.mis"));
    ASSERT_NE(nullptr, mission);
    Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_CPU};
    Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
    Game* battle = Game::LoadMap(mission.get(), types, decks, GameOptions(), progress.get());
    ASSERT_NE(nullptr, battle);
    screen = Open<LoadCampaignScreen>();
    // A game with its campaign goes straight into the battle.
    screen->SaveLoadWidget_AfterLoad(battle, progress.get());
    RunFrame();
    ASSERT_NE(nullptr, FindScreen<GameView>());
    // The battle screen shows the very game object handed in, with its campaign still attached.
    EXPECT_EQ(battle, &FindScreen<GameView>()->GetGame());
    EXPECT_EQ(progress.get(), FindScreen<GameView>()->GetGame().GetCampaignProgress());
    EXPECT_EQ(nullptr, FindScreen<LoadCampaignScreen>());
    EXPECT_EQ(nullptr, Gui::GetSingleton()->GetMenuScene());
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveAllChildren();
    RunFrames(2);

    screen = Open<LoadCampaignScreen>();
    // Both null stands for a failed load and gives the refusal popup.
    screen->SaveLoadWidget_AfterLoad(nullptr, nullptr);
    EXPECT_EQ("The saved game could not be loaded.", screen->GetPopupText());
    screen->GetPopup()->ActivateItem(0);
    RunFrames(2);
    // After the popup the close button still leaves the screen, to the campaign menu.
    ClickOn(*screen->GetSaveLoadWidget()->GetCloseButton());
    EXPECT_NE(nullptr, FindScreen<CampaignMenuScreen>());
}

// A campaign save made in battle and cut short opened the campaign map, as a
// save of the campaign alone would, and the mission under way was lost.
TEST_F(LoadScreensTest, ACampaignBattleSaveCutShortIsRefusedAndKept)
{
    std::unique_ptr<CampaignProgress> progress(CampaignProgress::StartNew("Commander"));
    ASSERT_NE(nullptr, progress);
    std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile("data/missions/versus/skirmish.mis"));
    ASSERT_NE(nullptr, mission);
    Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_CPU};
    Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
    // A battle of the campaign, saved into the campaign folder as row 0.
    std::unique_ptr<Game> battle(Game::LoadMap(mission.get(), types, decks, GameOptions(), progress.get()));
    ASSERT_NE(nullptr, battle);
    const std::string path = "data/savegames/campaign/game-0.sav";
    ASSERT_TRUE(battle->OverwriteSaveGame(path, "In battle"));
    // Freed before the load, so only the file on disk carries the battle.
    battle.reset();
    // Without its last words (the turn and the side to play), the campaign
    // before them whole.
    std::string bytes = TestPaths::ReadWholeFile(path);
    // The cut file still begins with a whole campaign, so a loader that stopped there would open
    // the map; both the map and the battle screen must stay closed.
    bytes.resize(bytes.size() - 8);
    TestPaths::WriteWholeFile(path, bytes);

    LoadCampaignScreen* screen = Open<LoadCampaignScreen>();
    ClickRow(screen, 0);
    RunFrame();
    ASSERT_NE(nullptr, screen->GetPopup());
    EXPECT_EQ("The saved game could not be loaded.", screen->GetPopupText());
    EXPECT_EQ(nullptr, FindScreen<CampaignView>());
    EXPECT_EQ(nullptr, FindScreen<GameView>());
    screen->GetPopup()->ActivateItem(0);
    RunFrames(2);
    EXPECT_EQ(screen, FindScreen<LoadCampaignScreen>());
    EXPECT_FALSE(screen->IsDisabled());
    // A refused save is left on disk byte for byte as it was.
    EXPECT_EQ(bytes, TestPaths::ReadWholeFile(path));
}

// A save whose sides its kind of match cannot play loaded into a battle
// that nobody could play: a campaign battle of a remote player, a versus
// match of two computers. Each load screen refuses it and keeps the list.
TEST_F(LoadScreensTest, SavesWhoseSidesNobodyHereCanPlayAreRefused)
{
    std::unique_ptr<CampaignProgress> progress(CampaignProgress::StartNew("Commander"));
    ASSERT_NE(nullptr, progress);
    std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile("data/missions/versus/skirmish.mis"));
    ASSERT_NE(nullptr, mission);
    const std::string campaignSave = "data/savegames/campaign/game-0.sav";
    const std::string versusSave = VERSUS + "game-0.sav";
    struct Case
    {
        const char* what;
        const char* screenshot;
        // The types used when writing the save: a kind of match that this computer cannot play.
        Player::Type types[TEAM_COUNT];
        // Null for the versus case, so that save is a plain match with no campaign.
        CampaignProgress* progress;
        std::string path;
        std::function<LoadScreen*()> open;
    };
    const Case cases[] = {
        {"a campaign battle of a remote player",
         "load-campaign-remote-refused",
         {Player::TYPE_REMOTE_USER, Player::TYPE_CPU},
         progress.get(),
         campaignSave,
         [&] { return Open<LoadCampaignScreen>(); }},
        {"a versus match of two computers",
         "load-versus-two-computers-refused",
         {Player::TYPE_CPU, Player::TYPE_CPU},
         nullptr,
         versusSave,
         [&] { return Open<LoadVersusScreen>(); }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        // A plain array copied from the const case, to pass to LoadMap.
        Player::Type types[TEAM_COUNT] = {test.types[TEAM_ALLIES], test.types[TEAM_AXIS]};
        Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
        std::unique_ptr<Game> battle(Game::LoadMap(mission.get(), types, decks, GameOptions(), test.progress));
        ASSERT_NE(nullptr, battle);
        ASSERT_TRUE(battle->OverwriteSaveGame(test.path, "Nobody plays"));
        battle.reset();

        // Opened only after the save is written, so the list holds it as row 0.
        LoadScreen* screen = test.open();
        ClickRow(screen, 0);
        RunFrame();
        // A battle started would have taken the screen away.
        ASSERT_EQ(nullptr, FindScreen<GameView>());
        ASSERT_EQ(nullptr, FindScreen<WaitForConnect>());
        // Both load screens match LoadScreen, and only one of them is open in each case.
        ASSERT_EQ(screen, FindScreen<LoadScreen>());
        ASSERT_NE(nullptr, screen->GetPopup());
        EXPECT_EQ("The saved game could not be loaded.", screen->GetPopupText());
        EXPECT_EQ(nullptr, FindScreen<CampaignView>());
        Screenshot(test.screenshot);
        screen->GetPopup()->ActivateItem(0);
        RunFrames(2);
        EXPECT_EQ(screen, FindScreen<LoadScreen>());
        EXPECT_FALSE(screen->IsDisabled());
        // Each folder holds only the one save written for its case.
        EXPECT_EQ(1, screen->GetSaveLoadWidget()->GetRowCount());
        // Clears the screens before the next case opens its own.
        Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveAllChildren();
        RunFrames(2);
    }
}
