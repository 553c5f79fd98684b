// The map chooser in both modes over the shipped missions and over folders
// made by the tests: the list and its scrolling, the preview, the options
// and what Start builds.
#include "menu_fixture.h"

#include "frontend/choose_versus_map_screen.h"
#include "frontend/main_menu_screen.h"
#include "frontend/versus_menu_screen.h"
#include "frontend/wait_for_connect.h"
#include "game/game.h"
#include "game/mission_info.h"
#include "game_view/game_view.h"
#include "game_view/mini_map_view2.h"
#include "gui/gui.h"
#include "gui/widgets/button_group_widget.h"
#include "gui/widgets/check_box_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "rendering/gl_errors.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "support/loopback.h"
#include "support/screen/game_folder.h"
#include "support/test_paths.h"

#include <filesystem>

namespace fs = std::filesystem;

// A fixture over MenuTest with helpers to open the chooser, to swap the shipped missions for a
// folder built by the test, and to reach a row's widget in the mission list.
class ChooseVersusMapTest : public MenuTest
{
protected:
    // Builds the chooser in versus or tutorial mode, adds it to the top-level group, and lets two
    // frames pass before the test reads its state.
    ChooseVersusMapScreen* Open(bool tutorial)
    {
        ChooseVersusMapScreen* screen = new ChooseVersusMapScreen(tutorial);
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(screen);
        RunFrames(2);
        return screen;
    }

    // Replaces the shipped missions with a folder of the test's own, holding
    // `count` copies of the small versus mission, one whose map is missing
    // when asked, and entries that are no missions.
    void MakeMissionFolder(int count, bool withBrokenMap)
    {
        // The shipped missions folder is dropped so that the test's own folder takes its place.
        fs::remove(mFolder + "/data/missions");
        const std::string versus = mFolder + "/data/missions/versus/";
        fs::create_directories(mFolder + "/data/missions/tutorial");
        // Every copy still points at skirmish.map, so the built map is linked in once for all of
        // them.
        LinkBuiltDataFiles(mFolder, {"missions/versus/skirmish.map"});
        const std::string text = TestPaths::ReadWholeFile(TestPaths::Built("data/missions/versus/skirmish.mis"));
        for (int i = 0; i < count; ++i)
        {
            char name[16];
            // Names run from m00 up and always carry two digits, so ordering them as text matches
            // their numbers.
            std::snprintf(name, sizeof(name), "m%02d", i);
            std::string mission = text;
            // 13 is the length of "name=Skirmish", so the whole key and value are replaced, for
            // example by "name=Map m05".
            mission.replace(mission.find("name=Skirmish"), 13, std::string("name=Map ") + name);
            TestPaths::WriteWholeFile(versus + name + ".mis", mission);
        }
        if (withBrokenMap)
        {
            std::string mission = text;
            // 12 is the length of "skirmish.map". The copy names a map file that does not exist,
            // so the mission is listed but its map fails to load.
            mission.replace(mission.find("skirmish.map"), 12, "nowhere.map");
            TestPaths::WriteWholeFile(versus + "broken.mis", mission);
        }
        // Neither a folder nor a file that cannot be opened is listed.
        fs::create_directories(versus + "folder.mis");
        // The link points at nothing, so opening it fails.
        fs::create_symlink(versus + "nowhere", versus + "unreadable.mis");
    }

    // The id is the position of the row as shown, not the mission index; after scrolling the two
    // differ.
    const Widget& Item(const ChooseVersusMapScreen* screen, int id)
    {
        return *screen->GetMissionMenu()->GetItemWidget(id);
    }
};

TEST_F(ChooseVersusMapTest, VersusDefaultsOptionsAndAMatchAgainstTheComputer)
{
    ChooseVersusMapScreen* screen = Open(false);
    ASSERT_GT(screen->GetRowCount(), 0);
    // Versus mode starts on the first row, already previewed, with the Allies, the computer as
    // opponent, fog off and no description.
    EXPECT_EQ(0, screen->GetSelectedRow());
    EXPECT_EQ(0, screen->GetPreviewedRow());
    ASSERT_NE(nullptr, screen->GetPreviewMap());
    EXPECT_EQ(TEAM_ALLIES, screen->GetSideGroup()->GetValue());
    EXPECT_EQ(Player::TYPE_CPU, screen->GetOpponentGroup()->GetValue());
    EXPECT_FALSE(screen->GetFogBox()->IsChecked());
    EXPECT_EQ(nullptr, screen->GetDescription());
    Screenshot("chooser-versus");

    // Choosing another mission rebuilds the preview; the fog box does not.
    const GameView* preview = screen->GetPreviewView();
    ClickOn(*screen->GetFogBox());
    EXPECT_TRUE(screen->GetFogBox()->IsChecked());
    EXPECT_EQ(preview, screen->GetPreviewView());
    ClickOn(Item(screen, 0));
    // Clicking the row that is already chosen keeps the same preview view.
    EXPECT_EQ(preview, screen->GetPreviewView());
    ASSERT_GT(screen->GetRowCount(), 1);
    ClickOn(Item(screen, 1));
    EXPECT_EQ(1, screen->GetSelectedRow());
    EXPECT_EQ(1, screen->GetPreviewedRow());
    // The preview never shows fog, whatever the box says.
    EXPECT_FALSE(screen->GetPreviewView()->GetGame().GetGameOptions().GetFogOfWar());

    // Keys do nothing here, Escape included.
    PressKey("Escape");
    EXPECT_EQ(screen, FindScreen<ChooseVersusMapScreen>());

    // The name is read before Start, because the chooser is gone once the game opens.
    const std::string name = screen->GetMission(1)->GetName();
    ClickOn(*screen->GetStartButton());
    // RunUntil runs frames until the game view appears; the ASSERT stops the test before the lines
    // below use a null screen.
    ASSERT_TRUE(RunUntil([&] { return FindScreen<GameView>() != nullptr; }));
    EXPECT_EQ(nullptr, FindScreen<ChooseVersusMapScreen>());
    EXPECT_EQ(nullptr, Gui::GetSingleton()->GetMenuScene());
    const Game& game = FindScreen<GameView>()->GetGame();
    EXPECT_EQ(name, game.GetMissionInfo()->GetName());
    EXPECT_EQ(Player::TYPE_LOCAL_USER, game.GetPlayer(TEAM_ALLIES)->GetType());
    EXPECT_EQ(Player::TYPE_CPU, game.GetPlayer(TEAM_AXIS)->GetType());
    // The fog chosen in the box reaches the game, even though the preview showed none.
    EXPECT_TRUE(game.GetGameOptions().GetFogOfWar());
}

TEST_F(ChooseVersusMapTest, HotseatHidesTheSidesWhichKeepTheirValue)
{
    ChooseVersusMapScreen* screen = Open(false);
    const ButtonGroupWidget* sides = screen->GetSideGroup();
    const ButtonGroupWidget* opponents = screen->GetOpponentGroup();
    // The Central Army is the second side button, hotseat the third opponent.
    ClickAt(sides->GetX() + sides->GetSizeX() - 5, sides->GetY() + sides->GetSizeY() / 2);
    ASSERT_EQ(TEAM_AXIS, sides->GetValue());
    ClickAt(opponents->GetX() + opponents->GetSizeX() - 5, opponents->GetY() + opponents->GetSizeY() / 2);
    ASSERT_EQ(Player::TYPE_LOCAL_USER, opponents->GetValue());
    // With hotseat both sides are played at this computer, so the side choice is hidden and
    // disabled. It still keeps TEAM_AXIS for when the computer is picked again.
    EXPECT_FALSE(sides->IsVisible());
    EXPECT_TRUE(sides->IsDisabled());
    Screenshot("chooser-hotseat");
    ClickAt(opponents->GetX() + 5, opponents->GetY() + opponents->GetSizeY() / 2);
    EXPECT_EQ(Player::TYPE_CPU, opponents->GetValue());
    EXPECT_TRUE(sides->IsVisible());
    EXPECT_EQ(TEAM_AXIS, sides->GetValue());

    // Played as the Central Army against the computer, then hotseat.
    ClickAt(opponents->GetX() + opponents->GetSizeX() - 5, opponents->GetY() + opponents->GetSizeY() / 2);
    ClickOn(*screen->GetStartButton());
    ASSERT_TRUE(RunUntil([&] { return FindScreen<GameView>() != nullptr; }));
    const Game& game = FindScreen<GameView>()->GetGame();
    EXPECT_EQ(Player::TYPE_LOCAL_USER, game.GetPlayer(TEAM_ALLIES)->GetType());
    EXPECT_EQ(Player::TYPE_LOCAL_USER, game.GetPlayer(TEAM_AXIS)->GetType());
}

// The driver may refuse the pictures of the option buttons (out of video
// memory): each button keeps its picture's cell in its row, undrawn, and a
// click there still picks its option.
TEST_F(ChooseVersusMapTest, OptionButtonsWhosePicturesAreRefusedKeepTheirCellsAndTheirClicks)
{
    const char* const SIDES[] = {"data/gui/allies.png", "data/gui/central.png"};
    const char* const OPPONENTS[] = {"data/gui/opponent_ai.png", "data/gui/opponent_remote.png",
                                     "data/gui/opponent_hotseat.png"};
    // Refused as they first load, their copies into the atlas and then
    // textures of their own; every other picture is drawn.
    GLErrors::ForgetReportsForTest();
    testing::internal::CaptureStderr();
    // Each named operation fails while it is refused; passing nullptr ends the refusals. The five
    // pictures are loaded now, before the chooser opens, so the chooser gets them already refused.
    GLErrors::RefuseForTest("texture atlas picture");
    GLErrors::RefuseForTest("picture upload");
    ImageManager* images = RenderSys::GetSingleton()->GetImageManager();
    for (const char* picture : SIDES)
        images->GetImage(picture);
    for (const char* picture : OPPONENTS)
        images->GetImage(picture);
    GLErrors::RefuseForTest(nullptr);
    const std::string reported = testing::internal::GetCapturedStderr();
    // Two side pictures and three opponent pictures make five failed uploads.
    EXPECT_EQ(5, GLErrors::CountErrorsForTest("picture upload")) << reported;

    ChooseVersusMapScreen* screen = Open(false);
    Screenshot("chooser-option-pictures-refused");
    // Each in its row: the sides 14 pixels apart, the opponents 7.
    const struct
    {
        const ButtonGroupWidget* group;
        const char* const* pictures;
        int count;
        int gap;
    } ROWS[] = {{screen->GetSideGroup(), SIDES, 2, 14}, {screen->GetOpponentGroup(), OPPONENTS, 3, 7}};
    for (const auto& row : ROWS)
    {
        ASSERT_EQ(static_cast<unsigned>(row.count), row.group->GetChildCount());
        int x = row.group->GetX();
        for (int i = 0; i < row.count; ++i)
        {
            const Widget* button = row.group->GetChild(i);
            const Picture picture = Picture::LoadPng(row.pictures[i]);
            EXPECT_EQ(picture.GetWidth(), button->GetSizeX()) << row.pictures[i];
            EXPECT_EQ(picture.GetHeight(), button->GetSizeY()) << row.pictures[i];
            EXPECT_EQ(x, button->GetX()) << row.pictures[i];
            EXPECT_EQ(row.group->GetY(), button->GetY()) << row.pictures[i];
            x += picture.GetWidth() + row.gap;
        }
    }
    // Rows stack 24 pixels apart: the side row, then the opponent row, then the fog box.
    EXPECT_EQ(screen->GetSideGroup()->GetY() + screen->GetSideGroup()->GetSizeY() + 24,
              screen->GetOpponentGroup()->GetY());
    EXPECT_EQ(screen->GetOpponentGroup()->GetY() + screen->GetOpponentGroup()->GetSizeY() + 24,
              screen->GetFogBox()->GetY());

    // Clicks on the undrawn buttons still pick their options.
    ClickOn(*screen->GetSideGroup()->GetChild(1));
    EXPECT_EQ(TEAM_AXIS, screen->GetSideGroup()->GetValue());
    ClickOn(*screen->GetOpponentGroup()->GetChild(2));
    EXPECT_EQ(Player::TYPE_LOCAL_USER, screen->GetOpponentGroup()->GetValue());
    EXPECT_FALSE(screen->GetSideGroup()->IsVisible());
    ClickOn(*screen->GetOpponentGroup()->GetChild(0));
    EXPECT_EQ(Player::TYPE_CPU, screen->GetOpponentGroup()->GetValue());

    // Played as the Central Army against the computer.
    ClickOn(*screen->GetStartButton());
    ASSERT_TRUE(RunUntil([&] { return FindScreen<GameView>() != nullptr; }));
    const Game& game = FindScreen<GameView>()->GetGame();
    EXPECT_EQ(Player::TYPE_CPU, game.GetPlayer(TEAM_ALLIES)->GetType());
    EXPECT_EQ(Player::TYPE_LOCAL_USER, game.GetPlayer(TEAM_AXIS)->GetType());
}

TEST_F(ChooseVersusMapTest, CancelLeadsBackAndANetworkMatchWaitsBehindTheHost)
{
    // ASSERT_NO_FATAL_FAILURE ends the test if the helper failed one of its assertions.
    ASSERT_NO_FATAL_FAILURE(HoldGamePort());
    Loopback::NetSession net;
    ChooseVersusMapScreen* screen = Open(false);
    const ButtonGroupWidget* opponents = screen->GetOpponentGroup();
    // The middle of the opponent row is the second of its three buttons, the remote player.
    ClickAt(opponents->GetX() + opponents->GetSizeX() / 2, opponents->GetY() + opponents->GetSizeY() / 2);
    ASSERT_EQ(Player::TYPE_REMOTE_USER, opponents->GetValue());
    ClickOn(*screen->GetStartButton());
    WaitForConnect* wait = FindScreen<WaitForConnect>();
    ASSERT_NE(nullptr, wait);
    // While the wait screen is up, the chooser is disabled.
    EXPECT_TRUE(screen->IsDisabled());
    // The popup is used only once the wait screen reaches ACCEPT. Its first item closes the wait
    // and gives the chooser back, with the remote choice kept.
    ASSERT_TRUE(RunUntil([&] { return wait->GetState() == WaitForConnect::ACCEPT; }));
    Screenshot("chooser-waiting");
    wait->GetPopup()->ActivateItem(0);
    RunFrames(2);
    EXPECT_FALSE(screen->IsDisabled());
    EXPECT_EQ(Player::TYPE_REMOTE_USER, opponents->GetValue());

    // In versus mode, Cancel returns to the versus menu.
    ClickOn(*screen->GetCancelButton());
    EXPECT_NE(nullptr, FindScreen<VersusMenuScreen>());
    EXPECT_EQ(nullptr, FindScreen<ChooseVersusMapScreen>());
}

TEST_F(ChooseVersusMapTest, TheTutorialChooserPlaysTheAlliesAgainstTheComputer)
{
    ChooseVersusMapScreen* screen = Open(true);
    // The tutorial chooser hides the options, and its Cancel returns to the main menu instead.
    EXPECT_FALSE(screen->GetOptionsPanel()->IsVisible());
    ClickOn(*screen->GetCancelButton());
    EXPECT_NE(nullptr, FindScreen<MainMenuScreen>());
    EXPECT_EQ(nullptr, FindScreen<ChooseVersusMapScreen>());
    // The main menu is cleared so that only the second chooser is on the top-level group.
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveAllChildren();
    RunFrames(2);

    // The shipped tutorials, the first chosen and described.
    screen = Open(true);
    ASSERT_GT(screen->GetRowCount(), 1);
    // Unlike versus mode, the first tutorial is described as soon as the chooser opens.
    ASSERT_NE(nullptr, screen->GetDescription());
    EXPECT_GT(screen->GetDescription()->GetChildCount(), 0u);
    ClickOn(Item(screen, 1));
    EXPECT_EQ(1, screen->GetSelectedRow());
    Screenshot("chooser-tutorial");
    // The chooser goes with the start.
    const std::string chosen = screen->GetMission(1)->GetName();
    ClickOn(*screen->GetStartButton());
    ASSERT_TRUE(RunUntil([&] { return FindScreen<GameView>() != nullptr; }));
    const Game& game = FindScreen<GameView>()->GetGame();
    EXPECT_EQ(chosen, game.GetMissionInfo()->GetName());
    EXPECT_EQ(Player::TYPE_LOCAL_USER, game.GetPlayer(TEAM_ALLIES)->GetType());
    EXPECT_EQ(Player::TYPE_CPU, game.GetPlayer(TEAM_AXIS)->GetType());
    // The tutorial plays the Allies against the computer without fog, and offers no options to
    // change that.
    EXPECT_FALSE(game.GetGameOptions().GetFogOfWar());
}

TEST_F(ChooseVersusMapTest, FourteenMissionsScrollByOneAndTheHighlightFollows)
{
    MakeMissionFolder(14, false);
    ChooseVersusMapScreen* screen = Open(false);
    // Fourteen rows against the 13 that fit: the bar's maximum of 1 is the one extra row. Thirteen
    // missions, tested next, need no bar.
    ASSERT_EQ(14, screen->GetRowCount());
    EXPECT_EQ("Map m00", screen->GetMission(0)->GetName());
    EXPECT_EQ("Map m13", screen->GetMission(13)->GetName());
    const VerticalScrollBarWidget* bar = screen->GetScrollBar();
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_EQ(1, bar->GetMaxValue());
    ClickOn(Item(screen, 2));
    EXPECT_EQ(2, screen->GetSelectedRow());
    // A click 4 pixels above the bar's bottom scrolls down by one row.
    ClickAt(bar->GetX() + bar->GetSizeX() / 2, bar->GetY() + bar->GetSizeY() - 4);
    EXPECT_EQ(1, screen->GetFirstVisibleRow());
    // Row widget 0 now shows mission 1, and the chosen mission 2 has moved to widget 1, still
    // stuck down.
    EXPECT_EQ("Map m01", screen->GetMissionMenu()->GetItemWidget(0)->GetText());
    EXPECT_TRUE(screen->GetMissionMenu()->GetItemWidget(1)->IsStuckDown());
    // The highlight frame is centred on the chosen row. With a frame 30 high and a row 20 high,
    // the row's top sits 5 pixels below the frame's top.
    EXPECT_EQ(screen->GetMissionMenu()->GetItemWidget(1)->GetY(), screen->GetHighlightFrame()->GetY() +
                                                                       (screen->GetHighlightFrame()->GetSizeY() -
                                                                        screen->GetMissionMenu()->GetItemWidget(1)->GetSizeY()) /
                                                                           2);
    Screenshot("chooser-fourteen");
}

TEST_F(ChooseVersusMapTest, ThirteenMissionsHaveNoScrollBar)
{
    MakeMissionFolder(13, false);
    ChooseVersusMapScreen* screen = Open(false);
    EXPECT_EQ(13, screen->GetRowCount());
    EXPECT_FALSE(screen->GetScrollBar()->IsVisible());
    EXPECT_EQ(0, screen->GetScrollBar()->GetMaxValue());
}

// An empty folder crashed on opening and Start went on with no game; a map
// that could not be loaded built nothing and said nothing.
TEST_F(ChooseVersusMapTest, NoMissionsAndAMapThatCannotLoad)
{
    // Only the folder and the unreadable link remain, and neither is listed.
    MakeMissionFolder(0, false);
    ChooseVersusMapScreen* screen = Open(false);
    EXPECT_EQ(0, screen->GetRowCount());
    // With no rows, nothing is selected (-1), there is no preview and Start is disabled. Clicking
    // Start or the first row widget leaves the chooser up with no game.
    EXPECT_EQ(-1, screen->GetSelectedRow());
    EXPECT_EQ(nullptr, screen->GetPreviewMap());
    EXPECT_TRUE(screen->GetStartButton()->IsDisabled());
    ClickOn(*screen->GetStartButton());
    ClickOn(Item(screen, 0));
    EXPECT_EQ(screen, FindScreen<ChooseVersusMapScreen>());
    EXPECT_EQ(nullptr, FindScreen<GameView>());
    Screenshot("chooser-empty");
    // The first chooser is removed before the folder is rebuilt.
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(screen);
    RunFrame();

    // remove_all is needed because the folder now has content, which fs::remove would not delete.
    fs::remove_all(mFolder + "/data/missions");
    MakeMissionFolder(0, true);
    screen = Open(false);
    // Only broken.mis is listed. Its map cannot load, so there is no preview, and Start shows a
    // popup instead of opening a game or a wait screen.
    ASSERT_EQ(1, screen->GetRowCount());
    EXPECT_EQ(nullptr, screen->GetPreviewMap());
    ClickOn(*screen->GetStartButton());
    ASSERT_NE(nullptr, screen->GetPopup());
    EXPECT_EQ("The map could not be loaded.", screen->GetPopupText());
    EXPECT_EQ(nullptr, FindScreen<GameView>());
    EXPECT_EQ(nullptr, FindScreen<WaitForConnect>());
    Screenshot("chooser-map-not-loaded");
    // The popup's first item closes it, and the chooser is enabled again.
    screen->GetPopup()->ActivateItem(0);
    RunFrames(2);
    EXPECT_FALSE(screen->IsDisabled());
}
