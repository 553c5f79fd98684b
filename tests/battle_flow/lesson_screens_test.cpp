#include "flow_fixture.h"

#include "frontend/choose_versus_map_screen.h"
#include "frontend/settings_screen.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/game_commands.h"
#include "game/mission_info.h"
#include "game/unit.h"
#include "game_view/game_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/buy_unit.h"
#include "game_view/states/dialog.h"
#include "game_view/states/intel_screen.h"
#include "game_view/states/mission_over.h"
#include "game_view/states/modify_game_settings.h"
#include "game_view/states/pause_menu.h"
#include "game_view/states/show_objective.h"
#include "game_view/states/show_unit_info.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/view_deck.h"
#include "game_view/tutorial_widget.h"
#include "gui/gui.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/render_sys.h"
#include "support/screen/widget_box.h"
#include "support/screen/widget_search.h"

#include <functional>

namespace
{
    class LessonScreensTest : public BattleFlowTest
    {
    protected:
        // The lesson as the tutorial chooser starts it, at the allies' first
        // turn with the sergeant's opening words passed: skipped, which
        // skips his next words too, or read to their end.
        void StartLesson(const std::string& name, bool readTheWords = false)
        {
            mMission.reset(MissionInfo::LoadFromMisFile("data/missions/tutorial/" + name + ".mis"));
            ASSERT_TRUE(mMission);
            Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_CPU};
            Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
            std::unique_ptr<Game> game(Game::LoadMap(mMission.get(), types, decks, GameOptions(), nullptr));
            ASSERT_TRUE(game);
            StartView(std::move(game));
            BackToTheTurn(readTheWords);
            ASSERT_TRUE(mView->GetTutorialWidget());
        }

        // Escape until the turn takes orders again: past the dialogs, out of
        // a window and the menu it was opened from. The dialogs may be read
        // instead, a click a page.
        void BackToTheTurn(bool readTheWords = false)
        {
            ASSERT_TRUE(RunUntil([&] {
                // A state queued behind the turn (the sergeant's next
                // line) comes first; Escape would open the menu meanwhile.
                if (CurrentState<GameViewStates::TurnInProgress>())
                    return !mView->IsStateQueued();
                const GameViewStates::Dialog* dialog = CurrentState<GameViewStates::Dialog>();
                if (readTheWords && dialog)
                {
                    if (dialog->GetMode() == GameViewStates::Dialog::MODE_TYPING ||
                        dialog->GetMode() == GameViewStates::Dialog::MODE_PAGE_COMPLETE)
                    {
                        int x = 0;
                        int y = 0;
                        CentreOf(dialog, x, y);
                        ClickScreen(x, y);
                    }
                    return false;
                }
                PressKey("Escape");
                return false;
            }));
        }

        std::unique_ptr<MissionInfo> mMission;
    };
}

// A player may drag the lesson panel anywhere, also over the place where a
// window of the battle screen opens: the menu, a page of it, the buy window,
// the unit sheet, the sergeant's words, the mission's end. Each window is
// drawn over the panel and takes the click on its control.
namespace
{
    // The share of the box's pixels that the two pictures show alike.
    double ShareAlike(const Picture& a, const Picture& b, const Box& box, int tolerance)
    {
        int alike = 0;
        int all = 0;
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x)
            {
                ++all;
                alike += a.IsNear(x, y, b.GetRgb(x, y), tolerance) ? 1 : 0;
            }
        return all == 0 ? 0.0 : static_cast<double>(alike) / all;
    }

    // A window as a lesson's player opens it from the turn, the control on
    // it to click, and what that click did.
    struct LessonWindow
    {
        const char* mName;
        std::function<const GroupWidget*()> mOpen;
        std::function<const Widget*(const GroupWidget* window)> mControl;
        std::function<bool()> mActed;
    };

    class LessonPanelUnderWindowsTest : public LessonScreensTest
    {
    protected:
        // The lesson with a factory, soldiers and an enemy of several units,
        // each started with the sergeant's words read, so that he speaks
        // again as it is won.
        static constexpr const char* LESSON = "04_buying_units";

        const GameViewStates::PauseMenu* OpenMenu()
        {
            const ImageButtonWidget* menu = mView->GetSideBarWidget()->GetMenuButton();
            ClickScreen(menu->GetX() + menu->GetSizeX() / 2, menu->GetY() + menu->GetSizeY() / 2);
            return RunUntilState<GameViewStates::PauseMenu>();
        }

        // Opens the menu from the turn and clicks its item; false when
        // either is not there.
        bool ClickMenuItem(const std::string& item)
        {
            const GameViewStates::PauseMenu* pause = OpenMenu();
            const Widget* itemWidget = pause ? FindText(pause, item) : nullptr;
            if (!itemWidget)
                return false;
            int x = 0;
            int y = 0;
            CentreOf(itemWidget, x, y);
            ClickScreen(x, y);
            return true;
        }

        // From the turn, through the menu's item.
        template <typename S>
        const S* OpenFromMenu(const std::string& item)
        {
            return ClickMenuItem(item) ? RunUntilState<S>() : nullptr;
        }

        // The enemy's every unit destroyed, which wins the lesson.
        void DestroyTheEnemy()
        {
            GameControl control = mView->GetGameControl();
            for (int i = 0; i < mGame->GetUnitCount(); ++i)
            {
                const Unit* unit = mGame->GetUnitByIndex(i);
                if (unit->GetTeam() == TEAM_AXIS)
                    control.AddCommand(GameCommand::DestroyUnit(unit->GetUnitId(), true));
            }
        }

        int AlliedUnits() const
        {
            int count = 0;
            for (int i = 0; i < mGame->GetUnitCount(); ++i)
                count += mGame->GetUnitByIndex(i)->GetTeam() == TEAM_ALLIES ? 1 : 0;
            return count;
        }

        // Drags the panel by its title, as a player does, so that it covers
        // the point with its middle, or as near its middle as the screen's
        // edges let it.
        void DragThePanelOver(int x, int y)
        {
            const TutorialWidget* panel = mView->GetTutorialWidget();
            const int grabX = 200;
            const int grabY = 30;
            ASSERT_TRUE(Contains(BoxOf(panel), grabX, grabY));
            const RenderSys* screen = RenderSys::GetSingleton();
            const int left = std::clamp(x - panel->GetSizeX() / 2, 0, screen->GetScreenSizeX() - panel->GetSizeX());
            const int top = std::clamp(y - panel->GetSizeY() / 2, 0, screen->GetScreenSizeY() - panel->GetSizeY());
            const int toX = grabX + left - panel->GetX();
            const int toY = grabY + top - panel->GetY();
            PointAtScreen(grabX, grabY);
            ASSERT_TRUE(InProcessDisplay::GetInput().MouseDown(1));
            Frames(3);
            PointAtScreen((grabX + toX) / 2, (grabY + toY) / 2);
            PointAtScreen(toX, toY);
            ASSERT_TRUE(InProcessDisplay::GetInput().MouseUp(1));
            Frames(3);
        }

        // Opens the window once to see where its control stands, and again
        // in a new lesson with the panel dragged over that place first.
        void ExpectOverTheDraggedPanel(const LessonWindow& window)
        {
            std::string name = window.mName;
            for (char& c : name)
                c = c == ' ' || c == '\'' ? '-' : c;

            // Where the control stands.
            StartLesson(LESSON, true);
            const GroupWidget* shown = window.mOpen();
            ASSERT_TRUE(shown);
            const Widget* control = window.mControl(shown);
            ASSERT_TRUE(control);
            int x = 0;
            int y = 0;
            CentreOf(control, x, y);
            LeaveTheBattle();

            // Again, with the panel dragged over that place first.
            StartLesson(LESSON, true);
            DragThePanelOver(x, y);
            TutorialWidget* panel = mView->GetTutorialWidget();
            ASSERT_TRUE(Contains(BoxOf(panel), x, y));
            shown = window.mOpen();
            ASSERT_TRUE(shown);
            control = window.mControl(shown);
            ASSERT_TRUE(control);
            // The control looks the same whether the panel is drawn or not.
            panel->SetVisible(false);
            const Picture without = Shot("lesson-panel-hidden-under-" + name);
            panel->SetVisible(true);
            const Picture with = Shot("lesson-panel-under-" + name);
            EXPECT_GT(ShareAlike(without, with, BoxOf(control), 8), 0.98);

            ClickScreen(x, y);
            EXPECT_TRUE(RunUntil(window.mActed, 120));
        }

        static bool Contains(const Box& box, int x, int y)
        {
            return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
        }

        // The battle screen taken off, or forgotten when its mission's end
        // took it off; with any question it left above it.
        void LeaveTheBattle()
        {
            if (FindScreen<GameView>())
            {
                CloseView();
            }
            else
            {
                mLog.reset();
                mView = nullptr;
                mGame = nullptr;
            }
            GroupWidget* screens = Gui::GetSingleton()->GetTopLevelGroupWidget();
            for (unsigned i = screens->GetChildCount(); i > 0; --i)
            {
                Widget* screen = screens->GetChild(i - 1);
                if (dynamic_cast<PopupWidget*>(screen) || dynamic_cast<ChooseVersusMapScreen*>(screen))
                    screens->RemoveChild(screen);
            }
            Frame();
        }
    };
}

TEST_F(LessonPanelUnderWindowsTest, EveryWindowStandsOverTheDraggedPanelAndTakesItsClick)
{
    using namespace GameViewStates;
    auto named = [](const std::string& text) {
        return [text](const GroupWidget* window) { return FindText(window, text); };
    };
    auto backIn = [this]() { return [this]() { return CurrentState<PauseMenu>() && !mView->IsStateQueued(); }; };
    int alliesBefore = 0;
    const Dialog* dialog = nullptr;
    const std::vector<LessonWindow> windows = {
        {"the menu", [&]() -> const GroupWidget* { return OpenMenu(); }, named("Continue"),
         [&]() { return CurrentState<TurnInProgress>() && mView->GetUpdateGame(); }},
        {"the Intel page", [&]() -> const GroupWidget* { return OpenFromMenu<IntelScreen>("Intel"); },
         [](const GroupWidget* window) -> const Widget* {
             return static_cast<const IntelScreen*>(window)->GetCloseButton();
         },
         backIn()},
        {"the settings", [&]() -> const GroupWidget* { return OpenFromMenu<ModifyGameSettings>("Settings"); },
         [](const GroupWidget* window) -> const Widget* {
             const std::vector<const SettingsScreen*> settings = CollectWidgets<SettingsScreen>(window);
             return settings.size() == 1 ? settings[0]->GetCloseButton() : nullptr;
         },
         backIn()},
        {"the question to quit",
         [&]() -> const GroupWidget* { return ClickMenuItem("Quit") ? FindPopup() : nullptr; },
         named("No"),
         [&]() {
             const PauseMenu* pause = CurrentState<PauseMenu>();
             return !FindPopup() && pause && pause->IsVisible() && !pause->IsDisabled();
         }},
        // A lesson has no deck and no objective page, which a campaign's
        // menu opens: they open here as its items open them.
        {"the deck",
         [&]() -> const GroupWidget* {
             if (!OpenMenu())
                 return nullptr;
             mView->SetState(new ViewDeck(mView));
             return RunUntilState<ViewDeck>();
         },
         [](const GroupWidget* window) -> const Widget* {
             return static_cast<const ViewDeck*>(window)->GetCloseButton();
         },
         backIn()},
        {"the objective",
         [&]() -> const GroupWidget* {
             if (!OpenMenu())
                 return nullptr;
             mView->SetState(new ShowObjective(mView));
             return RunUntilState<ShowObjective>();
         },
         named("Ok"), backIn()},
        {"the buy window",
         [&]() -> const GroupWidget* {
             alliesBefore = AlliedUnits();
             ClickTile(4, 6);
             return RunUntilState<BuyUnit>();
         },
         [](const GroupWidget* window) -> const Widget* {
             return static_cast<const BuyUnit*>(window)->GetBuyButton();
         },
         [&]() { return AlliedUnits() == alliesBefore + 1; }},
        {"the unit sheet",
         [&]() -> const GroupWidget* {
             ClickTile(5, 5, 2);
             return RunUntilState<ShowUnitInfo>();
         },
         [](const GroupWidget* window) -> const Widget* {
             return static_cast<const ShowUnitInfo*>(window)->GetCloseButton();
         },
         [&]() { return CurrentState<TurnInProgress>() != nullptr; }},
        // The sergeant's words as the lesson is won.
        {"the sergeant's words",
         [&]() -> const GroupWidget* {
             DestroyTheEnemy();
             RunUntil([&] {
                 dialog = CurrentState<Dialog>();
                 return dialog && dialog->GetMode() == Dialog::MODE_TYPING;
             });
             return dialog;
         },
         [](const GroupWidget* window) -> const Widget* { return window; },
         [&]() { return dialog == CurrentState<Dialog>() && dialog->GetMode() != Dialog::MODE_TYPING; }},
        {"the mission's end",
         [&]() -> const GroupWidget* {
             DestroyTheEnemy();
             RunUntil([&] {
                 if (CurrentState<MissionOver>())
                     return true;
                 if (CurrentState<Dialog>())
                     PressKey("Escape");
                 return false;
             });
             return CurrentState<MissionOver>();
         },
         named("Ok"), [&]() { return !FindScreen<GameView>() && FindScreen<ChooseVersusMapScreen>(); }},
    };

    for (const LessonWindow& window : windows)
    {
        SCOPED_TRACE(window.mName);
        ExpectOverTheDraggedPanel(window);
        LeaveTheBattle();
    }
}
