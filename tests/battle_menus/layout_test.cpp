#include "battle_menus_fixture.h"

#include "game/deck.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/mission_info.h"
#include "game_view/game_view.h"
#include "game_view/states/dialog.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/tutorial_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/tooltip_widget.h"
#include "gui/widgets/wrapped_text_widget.h"

#include <memory>

// How a newcomer's battle screen is laid out over the content the build
// makes: the lesson panel's tooltips.
namespace
{
    class BattleLayoutTest : public BattleMenusTest
    {
    protected:
        // The first lesson as the tutorial chooser starts it, past its
        // opening conversation.
        GameView* ShowFirstLesson()
        {
            std::unique_ptr<MissionInfo> mission(
                MissionInfo::LoadFromMisFile("data/missions/tutorial/01_first_steps.mis"));
            if (!mission)
                return nullptr;
            Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_CPU};
            Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
            Game* game = Game::LoadMap(mission.get(), types, decks, GameOptions(), nullptr);
            if (!game)
                return nullptr;
            GameView* view = ShowBattle(game);
            mDriver.RunFramesUntil([&] {
                if (dynamic_cast<GameViewStates::Dialog*>(view->GetState()) && !view->IsStateQueued())
                    mDriver.PressKey("Escape");
                return dynamic_cast<GameViewStates::TurnInProgress*>(view->GetState()) && !view->IsStateQueued() &&
                       !view->IsDisabled();
            });
            return view;
        }

        // Rests the pointer on the middle of the widget for a few frames.
        void RestOn(const Widget* widget)
        {
            int x = 0;
            int y = 0;
            CentreOf(widget, x, y);
            mDriver.MovePointer(x, y);
            mDriver.RunFrames(3);
        }

        // The tooltip shown reads so, lies whole on the screen and, given
        // a text, leaves it uncovered.
        static void ExpectTooltip(const std::string& text, const Widget* keptClear)
        {
            const TooltipWidget* tooltip = Gui::GetSingleton()->GetTooltipWidget();
            ASSERT_TRUE(tooltip->IsVisible()) << text;
            EXPECT_TRUE(FindText(tooltip, text)) << text;
            EXPECT_GE(tooltip->GetX(), 0) << text;
            EXPECT_GE(tooltip->GetY(), 0) << text;
            EXPECT_LE(tooltip->GetX() + tooltip->GetSizeX(), 1024) << text;
            EXPECT_LE(tooltip->GetY() + tooltip->GetSizeY(), 768) << text;
            if (keptClear)
                EXPECT_FALSE(Overlap(tooltip, keptClear))
                    << text << " covers the text: " << tooltip->GetX() << "," << tooltip->GetY() << " "
                    << tooltip->GetSizeX() << "x" << tooltip->GetSizeY() << " over " << keptClear->GetX() << ","
                    << keptClear->GetY() << " " << keptClear->GetSizeX() << "x" << keptClear->GetSizeY();
        }

        static bool Overlap(const Widget* a, const Widget* b)
        {
            return Overlap(a->GetX(), a->GetY(), a->GetSizeX(), a->GetSizeY(), b->GetX(), b->GetY(), b->GetSizeX(),
                           b->GetSizeY());
        }

        static bool Overlap(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh)
        {
            return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
        }
    };
}

TEST_F(BattleLayoutTest, TheLessonPanelsTooltipsStayWholeOnTheScreenAndOffItsText)
{
    GameView* view = ShowFirstLesson();
    ASSERT_TRUE(view);
    TutorialWidget* panel = view->GetTutorialWidget();
    ASSERT_TRUE(panel);
    ASSERT_GE(panel->GetPageCount(), 2);
    const WrappedTextWidget* text = panel->GetPageText();
    // The first page fills the panel's lines, up to the buttons.
    RestOn(panel->GetNextPageButton());
    ExpectTooltip("Next Page", text);
    Shoot("layout-lesson-next-page-tooltip");
    RestOn(panel->GetMinimizeButton());
    ExpectTooltip("Minimize", text);

    int x = 0;
    int y = 0;
    CentreOf(panel->GetNextPageButton(), x, y);
    mDriver.ClickAt(x, y);
    ASSERT_EQ(1, panel->GetCurrentPage());
    RestOn(panel->GetPrevPageButton());
    ExpectTooltip("Prev Page", text);

    // Dragged against the top of the screen by its frame.
    const int grabX = panel->GetX() + panel->GetSizeX() / 2;
    const int grabY = panel->GetY() + 4;
    mDriver.DragAlong(grabX, grabY, grabX, 1, 3);
    ASSERT_EQ(0, panel->GetY());
    RestOn(panel->GetMinimizeButton());
    ExpectTooltip("Minimize", text);
    Shoot("layout-lesson-minimize-tooltip-at-the-top");
    RestOn(panel->GetNextPageButton());
    ExpectTooltip("Next Page", text);

    CentreOf(panel->GetMinimizeButton(), x, y);
    mDriver.ClickAt(x, y);
    ASSERT_TRUE(panel->IsMinimized());
    RestOn(panel->GetRestoreButton());
    ExpectTooltip("Restore", nullptr);
    Shoot("layout-lesson-restore-tooltip");
}
