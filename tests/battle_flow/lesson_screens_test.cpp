#include "flow_fixture.h"

#include "game/deck.h"
#include "game/game.h"
#include "game/mission_info.h"
#include "game_view/game_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/buy_unit.h"
#include "game_view/states/intel_screen.h"
#include "game_view/states/pause_menu.h"
#include "game_view/states/show_unit_info.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/unit_selected.h"
#include "game_view/terrain_info_widget.h"
#include "game_view/tutorial_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/text_widget.h"
#include "support/screen/widget_box.h"
#include "support/screen/widget_search.h"

#include <sstream>

// The shipped lessons tell the player to fold the tutorial panel before
// opening the unit information sheet (lesson 2), the Intel page (lesson 3)
// and the buy window (lesson 4), and where to drag its tab: straight down by
// about twice its height. There the tab hides nothing of those windows nor
// of the bar at the bottom, whose terrain name and defence figure a tab
// dragged onto the bar covered.
namespace
{
    std::string Describe(const Box& box)
    {
        std::ostringstream text;
        text << "(" << box.x << ", " << box.y << ") " << box.w << " x " << box.h;
        return text.str();
    }

    class LessonScreensTest : public BattleFlowTest
    {
    protected:
        // The lesson as the tutorial chooser starts it, at the allies' first
        // turn with the sergeant's opening words passed.
        void StartLesson(const std::string& name)
        {
            mMission.reset(MissionInfo::LoadFromMisFile("data/missions/tutorial/" + name + ".mis"));
            ASSERT_TRUE(mMission);
            Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_CPU};
            Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
            std::unique_ptr<Game> game(Game::LoadMap(mMission.get(), types, decks, GameOptions(), nullptr));
            ASSERT_TRUE(game);
            StartView(std::move(game));
            BackToTheTurn();
            ASSERT_TRUE(mView->GetTutorialWidget());
        }

        // Escape until the turn takes orders again: past the dialogs, out of
        // a window and the menu it was opened from.
        void BackToTheTurn()
        {
            ASSERT_TRUE(RunUntil([&] {
                // A state queued behind the turn (the sergeant's next
                // line) comes first; Escape would open the menu meanwhile.
                if (CurrentState<GameViewStates::TurnInProgress>())
                    return !mView->IsStateQueued();
                PressKey("Escape");
                return false;
            }));
        }

        // Folds the panel with its button and drags the tab by a part that
        // is no button, as the lessons tell.
        void FoldAndMoveTheTabAsTheLessonsSay()
        {
            const TutorialWidget* panel = mView->GetTutorialWidget();
            const ImageButtonWidget* fold = panel->GetMinimizeButton();
            ClickScreen(fold->GetX() + fold->GetSizeX() / 2, fold->GetY() + fold->GetSizeY() / 2);
            ASSERT_TRUE(panel->IsMinimized());
            const int x = panel->GetX() + panel->GetSizeX() * 3 / 4;
            const int y = panel->GetY() + panel->GetSizeY() / 2;
            PointAtScreen(x, y);
            ASSERT_TRUE(InProcessDisplay::GetInput().MouseDown(1));
            Frames(3);
            PointAtScreen(x, y + 2 * panel->GetSizeY());
            ASSERT_TRUE(InProcessDisplay::GetInput().MouseUp(1));
            Frames(3);
        }

        // Every text, picture and button of the window: all but the groups
        // and the frames behind them.
        void ExpectTheTabHidesNothingOf(const GroupWidget* window, const std::string& name)
        {
            const Box tab = BoxOf(mView->GetTutorialWidget());
            int content = 0;
            for (const Widget* widget : CollectWidgets<Widget>(window))
            {
                if (dynamic_cast<const GroupWidget*>(widget) || dynamic_cast<const FrameWidget*>(widget))
                    continue;
                ++content;
                const TextWidget* text = dynamic_cast<const TextWidget*>(widget);
                EXPECT_FALSE(Overlap(tab, BoxOf(widget)))
                    << name << ": the tab at " << Describe(tab) << " covers " << Describe(BoxOf(widget))
                    << (text ? " \"" + text->GetText() + "\"" : std::string());
            }
            EXPECT_GT(content, 0) << name;
        }

        std::unique_ptr<MissionInfo> mMission;
    };
}

// Lesson 2 ends on the sheet: the open panel covers its top, so the lesson
// has the panel folded first.
TEST_F(LessonScreensTest, TheOpenPanelCoversTheTopOfTheUnitSheet)
{
    StartLesson("02_attacking");
    ClickTile(4, 5, 2);
    const GameViewStates::ShowUnitInfo* sheet = RunUntilState<GameViewStates::ShowUnitInfo>();
    ASSERT_TRUE(sheet);
    Shot("lesson-sheet-under-the-open-panel");
    EXPECT_TRUE(Overlap(BoxOf(mView->GetTutorialWidget()), BoxOf(sheet->GetSheet())));
}

TEST_F(LessonScreensTest, TheTabWhereTheLessonsPutItHidesNoWindowNorTheBar)
{
    StartLesson("04_buying_units");
    const TutorialWidget* panel = mView->GetTutorialWidget();
    const int cornerY = panel->GetY();
    FoldAndMoveTheTabAsTheLessonsSay();
    EXPECT_EQ(cornerY + 2 * panel->GetSizeY(), panel->GetY());

    // The buy window, at the lesson's factory.
    ClickTile(4, 6);
    const GameViewStates::BuyUnit* buy = RunUntilState<GameViewStates::BuyUnit>();
    ASSERT_TRUE(buy);
    Shot("lesson-tab-beside-the-buy-window");
    ExpectTheTabHidesNothingOf(buy, "the buy window");
    BackToTheTurn();

    // The Intel page, through the bar's Menu button.
    const ImageButtonWidget* menu = mView->GetSideBarWidget()->GetMenuButton();
    ClickScreen(menu->GetX() + menu->GetSizeX() / 2, menu->GetY() + menu->GetSizeY() / 2);
    const GameViewStates::PauseMenu* pause = RunUntilState<GameViewStates::PauseMenu>();
    ASSERT_TRUE(pause);
    const Widget* intelItem = FindText(pause, "Intel");
    ASSERT_TRUE(intelItem);
    int x = 0;
    int y = 0;
    CentreOf(intelItem, x, y);
    ClickScreen(x, y);
    const GameViewStates::IntelScreen* intel = RunUntilState<GameViewStates::IntelScreen>();
    ASSERT_TRUE(intel);
    Shot("lesson-tab-beside-the-intel-page");
    ExpectTheTabHidesNothingOf(intel, "the Intel page");
    BackToTheTurn();

    // The sheet of the lesson's soldier.
    ClickTile(5, 5, 2);
    const GameViewStates::ShowUnitInfo* sheet = RunUntilState<GameViewStates::ShowUnitInfo>();
    ASSERT_TRUE(sheet);
    Shot("lesson-tab-beside-the-unit-sheet");
    ExpectTheTabHidesNothingOf(sheet, "the unit sheet");
    BackToTheTurn();

    // The bar with the soldier selected and a tile's terrain shown.
    ClickTile(5, 5);
    ASSERT_TRUE(RunUntilState<GameViewStates::UnitSelected>());
    PointAt(6, 5);
    const SideBarWidget* bar = mView->GetSideBarWidget();
    ASSERT_TRUE(bar->GetTerrainInfoWidget()->IsVisible());
    Shot("lesson-tab-above-the-bar");
    EXPECT_FALSE(Overlap(BoxOf(panel), BoxOf(bar))) << Describe(BoxOf(panel));
}
