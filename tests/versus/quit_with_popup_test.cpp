// The GUI destroyed, as the program's shutdown destroys it, while a screen
// shows one of its popups on the top-level group. Screens whose destructors
// took their popup off the top-level group did so while that group was
// deleting its children, and the program crashed when the player quit.
#include "menu_fixture.h"

#include "frontend/connect_screen2.h"
#include "frontend/choose_versus_map_screen.h"
#include "frontend/load_campaign_screen.h"
#include "frontend/load_versus_screen.h"
#include "frontend/main_menu_screen.h"
#include "frontend/save_load_widget.h"
#include "frontend/wait_for_connect.h"
#include "game/game.h"
#include "gui/gui.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "support/loopback.h"
#include "support/screen/screen_services.h"
#include "support/screen/widget_search.h"
#include "support/test_paths.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace
{
    namespace fs = std::filesystem;

    // Counts its own deletion, to show that the whole tree went once.
    class Sentinel : public Widget
    {
    public:
        // The sentinel has no size and keeps a reference to the test's counter, so the counter
        // must outlive it; the test body declares the counter and stops the GUI within that same
        // scope.
        explicit Sentinel(int& deletions) : Widget(0, 0, 0, 0), mDeletions(deletions) {}
        ~Sentinel() override { ++mDeletions; }

    private:
        // A reference and not a copy, so each destructor call raises the test's own count.
        int& mDeletions;
    };

    // The name picks both the steps in OpenWithPopup and whether SetUp holds the game port; it
    // also names the instantiated test.
    struct OpenPopupCase
    {
        const char* name;
        // The popup's message once it shows.
        const char* text;
    };

    // Lets googletest print a case by its name in failure messages instead of as raw bytes.
    void PrintTo(const OpenPopupCase& c, std::ostream* out)
    {
        *out << c.name;
    }
}

class QuitWithPopupTest : public MenuTest, public ::testing::WithParamInterface<OpenPopupCase>
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        const std::string name = GetParam().name;
        // Only the two cases that need a connection to go unanswered hold the port;
        // ASSERT_NO_FATAL_FAILURE ends SetUp if HoldGamePort fails with a fatal assertion.
        if (name == "load_versus_hosting" || name == "join_refused")
        {
            ASSERT_NO_FATAL_FAILURE(HoldGamePort());
        }
        mNet.reset(new Loopback::NetSession());
        // A fatal failure here in SetUp means the test body is not run.
        ASSERT_TRUE(mNet->IsUp());
    }

    void TearDown() override
    {
        // The loopback session is reset only after MenuTest::TearDown has run, so it stays up for
        // the whole of that teardown.
        MenuTest::TearDown();
        mNet.reset();
    }

    template <typename T>
    T* Open(T* screen)
    {
        // The top-level group takes the screen as a child, and two frames run before the caller
        // starts clicking on it.
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(screen);
        RunFrames(2);
        return screen;
    }

    void SaveVersusMatch(int axisType)
    {
        // The game is deleted when the helper returns; only the save file it writes to slot 0,
        // titled "Kept", is left behind. That title is what the delete question shows.
        std::unique_ptr<Game> game(LoadVersusMission("skirmish", axisType));
        ASSERT_TRUE(game);
        ASSERT_TRUE(game->OverwriteSaveGame("data/savegames/versus/game-0.sav", "Kept"));
    }

    // Brings the case's screen up with its popup, by the player's own
    // steps; gives the screen.
    GroupWidget* OpenWithPopup(const std::string& name)
    {
        if (name == "load_versus_refused" || name == "load_campaign_refused")
        {
            const bool versus = name == "load_versus_refused";
            // Slot 0 holds text that is not a save, so clicking its row makes the load fail.
            TestPaths::WriteWholeFile(std::string("data/savegames/") + (versus ? "versus" : "campaign") + "/game-0.sav",
                                      "not a save");
            LoadScreen* screen =
                versus ? static_cast<LoadScreen*>(Open(new LoadVersusScreen())) : Open(new LoadCampaignScreen());
            ClickOn(*screen->GetSaveLoadWidget()->GetVisibleRowWidgets(0).button);
            return screen;
        }
        if (name == "load_versus_delete")
        {
            SaveVersusMatch(Player::TYPE_CPU);
            LoadVersusScreen* screen = Open(new LoadVersusScreen());
            // A shift-click on a row that holds a file asks whether to delete it.
            ShiftClickOn(*screen->GetSaveLoadWidget()->GetVisibleRowWidgets(0).button);
            return screen;
        }
        if (name == "load_versus_hosting")
        {
            SaveVersusMatch(Player::TYPE_REMOTE_USER);
            LoadVersusScreen* screen = Open(new LoadVersusScreen());
            ClickOn(*screen->GetSaveLoadWidget()->GetVisibleRowWidgets(0).button);
            // EXPECT_TRUE and not ASSERT_TRUE, because this helper returns a value; a time-out is
            // still recorded, and the test body stops at its HasFailure check.
            EXPECT_TRUE(RunUntil([&] {
                const WaitForConnect* wait = FindScreen<WaitForConnect>();
                return wait && wait->GetState() == WaitForConnect::ACCEPT;
            }));
            return screen;
        }
        if (name == "join_refused")
        {
            // Nobody listens on the port here.
            ConnectScreen2* screen = new ConnectScreen2();
            screen->SetTimeOut(2000);
            Open(screen);
            TypeText("127.0.0.1");
            PressKey("Return");
            // The wait allows up to 15000, well past the 2000 time-out set on the screen, so the
            // screen can reach FAILED before RunUntil gives up.
            EXPECT_TRUE(RunUntil([&] { return screen->GetState() == ConnectScreen2::FAILED; }, 15000));
            return screen;
        }
        if (name == "chooser_map_missing")
        {
            const std::string versus = "data/missions/versus/";
            // Once the remove and create succeed, the versus missions folder holds nothing but
            // broken.mis.
            fs::remove("data/missions");
            fs::create_directories(versus);
            std::string mission = TestPaths::ReadWholeFile(TestPaths::Built(versus + "skirmish.mis"));
            // 12 is the length of "skirmish.map" (8 letters plus ".map"); if that name is not
            // found, find gives npos and replace throws.
            mission.replace(mission.find("skirmish.map"), 12, "nowhere.map");
            TestPaths::WriteWholeFile(versus + "broken.mis", mission);
            ChooseVersusMapScreen* screen = Open(new ChooseVersusMapScreen(false));
            ClickOn(*screen->GetStartButton());
            return screen;
        }
        // Any name not matched above, which here is only main_menu_exit, opens the main menu and
        // clicks its exit item.
        MainMenuScreen* screen = Open(new MainMenuScreen());
        ClickOn(*screen->GetMenu()->GetItemWidget(MainMenuScreen::EXIT_ID));
        return screen;
    }

    std::unique_ptr<Loopback::NetSession> mNet;
};

TEST_P(QuitWithPopupTest, TheWholeTreeIsDeletedOnce)
{
    const OpenPopupCase& c = GetParam();
    GroupWidget* screen = OpenWithPopup(c.name);
    // Stops the test here if any check made while opening the screen has already failed.
    ASSERT_FALSE(HasFailure());
    RunFrame();
    EXPECT_EQ(c.text, PopupText());
    Screenshot(std::string("quit-with-popup-") + c.name);

    int deletions = 0;
    // One sentinel sits inside the screen and one sits directly on the top-level group. A count of
    // exactly 2 shows that both were deleted, and that neither was deleted twice.
    screen->AddChild(new Sentinel(deletions), GroupWidget::ADD_AT_FRONT);
    Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(new Sentinel(deletions));
    ScreenServices::StopGuiAndSettings();
    EXPECT_EQ(nullptr, Gui::GetSingleton());
    EXPECT_EQ(2, deletions);
    // Brings the GUI and settings back up before the fixture's TearDown runs.
    ScreenServices::StartGuiAndSettings();
}

INSTANTIATE_TEST_SUITE_P(
    Popups, QuitWithPopupTest,
    ::testing::Values(OpenPopupCase{"load_versus_refused", "The saved game could not be loaded."},
                      OpenPopupCase{"load_campaign_refused", "The saved game could not be loaded."},
                      OpenPopupCase{"load_versus_delete", "Delete Kept?"},
                      OpenPopupCase{"load_versus_hosting", "Waiting for connection..."},
                      OpenPopupCase{"join_refused", "Could not connect to host."},
                      OpenPopupCase{"chooser_map_missing", "The map could not be loaded."},
                      OpenPopupCase{"main_menu_exit", "Exit game?"}),
    [](const ::testing::TestParamInfo<OpenPopupCase>& info) { return std::string(info.param.name); });
