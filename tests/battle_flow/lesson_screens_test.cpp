#include "flow_fixture.h"

#include "frontend/card_widget.h"
#include "frontend/choose_versus_map_screen.h"
#include "frontend/save_load_widget.h"
#include "frontend/settings_screen.h"
#include "game/campaign_progress.h"
#include "game/card_factory.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/game_commands.h"
#include "game/mission_info.h"
#include "game/unit.h"
#include "game/map.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/mini_map_view2.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/buy_unit.h"
#include "game_view/states/card_played.h"
#include "game_view/states/card_received.h"
#include "game_view/states/dialog.h"
#include "game_view/states/intel_screen.h"
#include "game_view/states/mission_over.h"
#include "game_view/states/modify_game_settings.h"
#include "game_view/states/pause_menu.h"
#include "game_view/states/save_in_game.h"
#include "game_view/states/show_objective.h"
#include "game_view/states/show_unit_info.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/view_deck.h"
#include "game_view/terrain_info_widget.h"
#include "game_view/tutorial_widget.h"
#include "gui/gui.h"
#include "gui/widgets/button_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/tooltip_widget.h"
#include "input/mouse.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "support/screen/widget_box.h"
#include "support/screen/widget_search.h"

#include <functional>

namespace
{
    class LessonScreensTest : public BattleFlowTest
    {
    protected:
        // The left button pressed and held on the middle of the mini map.
        const MiniMapView2* HoldTheMiniMap()
        {
            const MiniMapView2* miniMap = mView->GetSideBarWidget()->GetMiniMap();
            int x = 0;
            int y = 0;
            CentreOf(miniMap, x, y);
            PointAtScreen(x, y);
            EXPECT_TRUE(InProcessDisplay::GetInput().MouseDown(1));
            Frames(3);
            return miniMap;
        }

        // The lesson as the tutorial chooser starts it, at the allies' first
        // turn with the sergeant's opening words passed: skipped, which
        // skips his next words too, or read to their end.
        // In a campaign the allies hold a card in their deck, which the
        // menu opens, and the mission may give them cards.
        void StartLesson(const std::string& name, bool readTheWords = false, bool inCampaign = false)
        {
            mMission.reset(MissionInfo::LoadFromMisFile("data/missions/tutorial/" + name + ".mis"));
            ASSERT_TRUE(mMission);
            Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_CPU};
            Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
            // The match that used the last campaign has gone with its screen.
            mCampaign.reset();
            if (inCampaign)
            {
                mCampaign.reset(new CampaignProgress("Tester", "data/savegames/campaign/game-0.sav"));
                decks[TEAM_ALLIES]->AddCard(CardFactory::GetSingleton()->CreateCard("Rust"));
            }
            std::unique_ptr<Game> game(
                Game::LoadMap(mMission.get(), types, decks, GameOptions(), mCampaign.get()));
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

        // A press, a move through the middle and a release, as a player drags.
        void Drag(int fromX, int fromY, int toX, int toY)
        {
            PointAtScreen(fromX, fromY);
            ASSERT_TRUE(InProcessDisplay::GetInput().MouseDown(1));
            Frames(3);
            PointAtScreen((fromX + toX) / 2, (fromY + toY) / 2);
            PointAtScreen(toX, toY);
            ASSERT_TRUE(InProcessDisplay::GetInput().MouseUp(1));
            Frames(3);
        }

        // Drags the lesson panel from where it starts by its title, as a
        // player does, so that the middle of its part (the panel itself, a
        // button) lies on the point, or as near as the screen's edges let it.
        void DragThePanelSo(const Widget* part, int x, int y)
        {
            const TutorialWidget* panel = mView->GetTutorialWidget();
            const int grabX = 200;
            const int grabY = 30;
            ASSERT_TRUE(Contains(BoxOf(panel), grabX, grabY));
            int partX = 0;
            int partY = 0;
            CentreOf(part, partX, partY);
            const RenderSys* screen = RenderSys::GetSingleton();
            const int left =
                std::clamp(panel->GetX() + x - partX, 0, screen->GetScreenSizeX() - panel->GetSizeX());
            const int top = std::clamp(panel->GetY() + y - partY, 0, screen->GetScreenSizeY() - panel->GetSizeY());
            Drag(grabX, grabY, grabX + left - panel->GetX(), grabY + top - panel->GetY());
        }

        static bool Contains(const Box& box, int x, int y)
        {
            return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
        }

        std::unique_ptr<MissionInfo> mMission;
        std::unique_ptr<CampaignProgress> mCampaign;
    };
}

// A player may drag the lesson panel anywhere, also over the place where a
// window of the battle screen opens: the menu, a page of it, the buy window,
// the unit sheet, the cards, the sergeant's words, the mission's end. Each
// window is drawn over the panel and takes the click on its control, and
// every press, release and drag on its blank parts as well; nor is a tile of
// the map under them pointed at.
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
        // The lesson is played in a campaign, which the cards need.
        bool mInCampaign = false;
        // A left press anywhere is its answer: the sergeant's words go on,
        // the card received goes.
        bool mAnyPressAnswers = false;
        // The lesson starts with the sergeant's words read to their end, so
        // that he speaks again as it is won; skipped, they skip his next
        // words too. Reading them takes many frames, so only the window
        // that needs it does.
        bool mWordsRead = false;
    };

    class LessonPanelUnderWindowsTest : public LessonScreensTest
    {
    protected:
        // The lesson with a factory, soldiers and an enemy of several units.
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

        // Every window of the battle screen, opened as a lesson's player
        // opens it.
        std::vector<LessonWindow> Windows()
        {
            using namespace GameViewStates;
            auto named = [](const std::string& text) {
                return [text](const GroupWidget* window) { return FindText(window, text); };
            };
            auto backIn = [this]() {
                return [this]() { return CurrentState<PauseMenu>() && !mView->IsStateQueued(); };
            };
            auto inTurn = [this]() { return CurrentState<TurnInProgress>() != nullptr; };
            return {
                {"the menu", [this]() -> const GroupWidget* { return OpenMenu(); }, named("Continue"),
                 [this]() { return CurrentState<TurnInProgress>() && mView->GetUpdateGame(); }},
                {"the Intel page", [this]() -> const GroupWidget* { return OpenFromMenu<IntelScreen>("Intel"); },
                 [](const GroupWidget* window) -> const Widget* {
                     return static_cast<const IntelScreen*>(window)->GetCloseButton();
                 },
                 backIn()},
                {"the settings",
                 [this]() -> const GroupWidget* { return OpenFromMenu<ModifyGameSettings>("Settings"); },
                 [](const GroupWidget* window) -> const Widget* {
                     const std::vector<const SettingsScreen*> settings = CollectWidgets<SettingsScreen>(window);
                     return settings.size() == 1 ? settings[0]->GetCloseButton() : nullptr;
                 },
                 backIn()},
                // A lesson is not saved: the save page opens here as the
                // menu's item opens it in a battle.
                {"the save page",
                 [this]() -> const GroupWidget* {
                     if (!OpenMenu())
                         return nullptr;
                     mView->SetState(new SaveInGame(mView));
                     return RunUntilState<SaveInGame>();
                 },
                 [](const GroupWidget* window) -> const Widget* {
                     const std::vector<const SaveLoadWidget*> tables = CollectWidgets<SaveLoadWidget>(window);
                     return tables.size() == 1 ? tables[0]->GetCloseButton() : nullptr;
                 },
                 backIn()},
                {"the question to quit",
                 [this]() -> const GroupWidget* { return ClickMenuItem("Quit") ? FindPopup() : nullptr; },
                 named("No"),
                 [this]() {
                     const PauseMenu* pause = CurrentState<PauseMenu>();
                     return !FindPopup() && pause && pause->IsVisible() && !pause->IsDisabled();
                 }},
                // A lesson has no deck and no objective page, which a
                // campaign's menu opens: they open here as its items open
                // them.
                {"the deck",
                 [this]() -> const GroupWidget* {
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
                 [this]() -> const GroupWidget* {
                     if (!OpenMenu())
                         return nullptr;
                     mView->SetState(new ShowObjective(mView));
                     return RunUntilState<ShowObjective>();
                 },
                 named("Ok"), backIn()},
                {"the card played",
                 [this]() -> const GroupWidget* {
                     const ViewDeck* deck = OpenFromMenu<ViewDeck>("Deck");
                     if (!deck)
                         return nullptr;
                     int x = 0;
                     int y = 0;
                     CentreOf(deck->GetPlayCardButton(), x, y);
                     ClickScreen(x, y);
                     return RunUntilState<CardPlayed>();
                 },
                 [](const GroupWidget* window) -> const Widget* {
                     return static_cast<const CardPlayed*>(window)->GetOkButton();
                 },
                 inTurn, true},
                // The card a mission's script gives.
                {"the card received",
                 [this]() -> const GroupWidget* {
                     mGame->GiveCard("Rust");
                     return RunUntilState<CardReceived>();
                 },
                 [](const GroupWidget* window) -> const Widget* {
                     return static_cast<const CardReceived*>(window)->GetPreview();
                 },
                 inTurn, true, true},
                {"the buy window",
                 [this]() -> const GroupWidget* {
                     mAlliesBefore = AlliedUnits();
                     ClickTile(4, 6);
                     return RunUntilState<BuyUnit>();
                 },
                 [](const GroupWidget* window) -> const Widget* {
                     return static_cast<const BuyUnit*>(window)->GetBuyButton();
                 },
                 [this]() { return AlliedUnits() == mAlliesBefore + 1; }},
                {"the unit sheet",
                 [this]() -> const GroupWidget* {
                     ClickTile(5, 5, 2);
                     return RunUntilState<ShowUnitInfo>();
                 },
                 [](const GroupWidget* window) -> const Widget* {
                     return static_cast<const ShowUnitInfo*>(window)->GetCloseButton();
                 },
                 inTurn},
                // The sergeant's words as the lesson is won.
                {"the sergeant's words",
                 [this]() -> const GroupWidget* {
                     DestroyTheEnemy();
                     RunUntil([&] {
                         mDialog = CurrentState<Dialog>();
                         return mDialog && mDialog->GetMode() == Dialog::MODE_TYPING;
                     });
                     return mDialog;
                 },
                 [](const GroupWidget* window) -> const Widget* { return window; },
                 [this]() {
                     return mDialog == CurrentState<Dialog>() && mDialog->GetMode() != Dialog::MODE_TYPING;
                 },
                 false, true, true},
                {"the mission's end",
                 [this]() -> const GroupWidget* {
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
                 named("Ok"), []() { return !FindScreen<GameView>() && FindScreen<ChooseVersusMapScreen>(); }},
            };
        }

        static std::string FileName(const LessonWindow& window)
        {
            std::string name = window.mName;
            for (char& c : name)
                c = c == ' ' || c == '\'' ? '-' : c;
            return name;
        }

        // Opens the window once to see where its control stands, and again
        // in a new lesson with the panel dragged over that place first.
        void ExpectOverTheDraggedPanel(const LessonWindow& window)
        {
            const std::string name = FileName(window);

            // Where the control stands.
            StartLesson(LESSON, window.mWordsRead, window.mInCampaign);
            const GroupWidget* shown = window.mOpen();
            ASSERT_TRUE(shown);
            const Widget* control = window.mControl(shown);
            ASSERT_TRUE(control);
            int x = 0;
            int y = 0;
            CentreOf(control, x, y);
            LeaveTheBattle();

            // Again, with the panel dragged over that place first.
            StartLesson(LESSON, window.mWordsRead, window.mInCampaign);
            TutorialWidget* panel = mView->GetTutorialWidget();
            DragThePanelSo(panel, x, y);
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

        // Two blank points of the window, in the margin that its largest
        // frame leaves around what it holds, where the panel's Next Page
        // button and its empty bottom row left of Prev Page can be brought
        // under them: inside the frame's bottom right corner, or its top
        // right one when the panel cannot reach so low, as far right as
        // the panel reaches; the second one along the same edge to the
        // left.
        static void BlankPoints(const GroupWidget* window, const TutorialWidget* panel, int& x, int& leftX, int& y)
        {
            const FrameWidget* largest = nullptr;
            for (const FrameWidget* frame : CollectWidgets<FrameWidget>(window))
                if (!largest || frame->GetSizeX() * frame->GetSizeY() > largest->GetSizeX() * largest->GetSizeY())
                    largest = frame;
            ASSERT_TRUE(largest);
            int nextX = 0;
            int nextY = 0;
            CentreOf(panel->GetNextPageButton(), nextX, nextY);
            const RenderSys* screen = RenderSys::GetSingleton();
            x = std::min(largest->GetX() + largest->GetSizeX() - 8,
                         screen->GetScreenSizeX() - (panel->GetX() + panel->GetSizeX() - nextX));
            leftX = x - (nextX - panel->GetPrevPageButton()->GetX() + 30);
            y = largest->GetY() + largest->GetSizeY() - 5;
            if (y + panel->GetY() + panel->GetSizeY() - nextY > screen->GetScreenSizeY())
                y = largest->GetY() + 5;
            ASSERT_GE(leftX, largest->GetX() + 4);
        }

        // The boxes of every part of the window that has a size.
        static std::vector<Box> PartBoxes(const GroupWidget* window)
        {
            std::vector<Box> boxes;
            for (const Widget* part : CollectWidgets<Widget>(window))
                if (part->GetSizeX() > 0 && part->GetSizeY() > 0)
                    boxes.push_back(BoxOf(part));
            return boxes;
        }

        // Whether the point lies on a part of the window, the lesson panel
        // or the side bar, or off the screen.
        bool Hidden(const std::vector<Box>& window, int x, int y) const
        {
            const RenderSys* screen = RenderSys::GetSingleton();
            bool hidden = Contains(BoxOf(mView->GetTutorialWidget()), x, y) ||
                          Contains(BoxOf(mView->GetSideBarWidget()), x, y) || x < 0 || y < 0 ||
                          x >= screen->GetScreenSizeX() || y >= screen->GetScreenSizeY();
            for (const Box& part : window)
                hidden |= Contains(part, x, y);
            return hidden;
        }

        // Points of the window, 8 pixels inside the edges of its frames and
        // every 8 pixels along them, clear of the panel and the side bar,
        // over a tile; blank ones, clear of its buttons, unless any press
        // on the window answers it, when the edges of all its parts count.
        std::vector<std::pair<int, int>> PointsOverTheMap(const GroupWidget* window, bool anyPressAnswers) const
        {
            std::vector<Box> edges;
            for (const FrameWidget* frame : CollectWidgets<FrameWidget>(window))
                edges.push_back(BoxOf(frame));
            for (unsigned i = 0; anyPressAnswers && i < window->GetChildCount(); ++i)
                edges.push_back(BoxOf(window->GetChild(i)));
            const std::vector<const ButtonWidget*> buttons = CollectWidgets<ButtonWidget>(window);
            auto blank = [&](int x, int y) {
                for (const ButtonWidget* button : buttons)
                    if (!anyPressAnswers && button->IsPointInside(x, y))
                        return false;
                int tileX = 0;
                int tileY = 0;
                return !Contains(BoxOf(mView->GetTutorialWidget()), x, y) &&
                       !Contains(BoxOf(mView->GetSideBarWidget()), x, y) &&
                       mView->GetMapView()->Pick(x, y, tileX, tileY);
            };
            std::vector<std::pair<int, int>> points;
            const int inset = 8;
            for (const Box& edge : edges)
            {
                for (int x = edge.x + inset; x < edge.x + edge.w - inset; x += 8)
                    for (int y : {edge.y + inset, edge.y + edge.h - 1 - inset})
                        if (blank(x, y))
                            points.emplace_back(x, y);
                for (int y = edge.y + inset; y < edge.y + edge.h - inset; y += 8)
                    for (int x : {edge.x + inset, edge.x + edge.w - 1 - inset})
                        if (blank(x, y))
                            points.emplace_back(x, y);
            }
            return points;
        }

        // How many pixels of the tile's box, where nothing stands over the
        // map and neither pointer is drawn, the shot shows lighter in every
        // channel than the reference: the white hover mark of the tile,
        // where the window leaves it uncovered.
        int MarkedPixels(const Picture& shot, const Picture& reference, const std::vector<Box>& window, int tileX,
                         int tileY,
                         const std::vector<std::pair<int, int>>& pointers) const
        {
            int centreX = 0;
            int centreY = 0;
            mView->GetMapView()->GetTileCenterScreenCoords(tileX, tileY, centreX, centreY);
            int marked = 0;
            for (int y = centreY - 42; y < centreY + 43; ++y)
                for (int x = centreX - 39; x < centreX + 39; ++x)
                {
                    bool underPointer = false;
                    for (const auto& [pointerX, pointerY] : pointers)
                        underPointer |= std::abs(x - pointerX) <= 16 && std::abs(y - pointerY) <= 16;
                    if (underPointer || Hidden(window, x, y))
                        continue;
                    const Rgb now = shot.GetRgb(x, y);
                    const Rgb before = reference.GetRgb(x, y);
                    marked += now.r > before.r + 30 && now.g > before.g + 30 && now.b > before.b + 30 ? 1 : 0;
                }
            return marked;
        }

        // The pointer on a blank part of the window, over a tile whose
        // centre the window leaves uncovered, points at no tile: no hover
        // mark shows beside the window, the pointer keeps its plain picture
        // over a merge mark, as it would not on the open map.
        void ExpectTheMapUnpointedUnder(const GroupWidget* window, const LessonWindow& lesson)
        {
            const std::string name = FileName(lesson);
            MapView* map = mView->GetMapView();
            const std::vector<Box> parts = PartBoxes(window);
            const std::vector<std::pair<int, int>> points = PointsOverTheMap(window, lesson.mAnyPressAnswers);
            // On the blank part, over a tile whose centre lies in the open.
            int x = -1;
            int y = -1;
            int tileX = 0;
            int tileY = 0;
            for (const auto& [pointX, pointY] : points)
            {
                int centreX = 0;
                int centreY = 0;
                map->Pick(pointX, pointY, tileX, tileY);
                map->GetTileCenterScreenCoords(tileX, tileY, centreX, centreY);
                if (!Hidden(parts, centreX, centreY))
                {
                    x = pointX;
                    y = pointY;
                    break;
                }
            }
            ASSERT_GE(x, 0) << "no blank point over a tile in the open";
            // Another blank point, far from that tile, to compare with.
            int referenceX = -1;
            int referenceY = -1;
            for (const auto& [pointX, pointY] : points)
                if (std::abs(pointX - x) + std::abs(pointY - y) > 200)
                {
                    referenceX = pointX;
                    referenceY = pointY;
                }
            ASSERT_GE(referenceX, 0);
            // A tile wholly in the open.
            int openX = -1;
            int openY = -1;
            int openTileX = 0;
            int openTileY = 0;
            for (int ty = 0; ty < map->GetTileCountY() && openX < 0; ++ty)
                for (int tx = 0; tx < map->GetTileCountX() && openX < 0; ++tx)
                {
                    int centreX = 0;
                    int centreY = 0;
                    map->GetTileCenterScreenCoords(tx, ty, centreX, centreY);
                    const Box tile{centreX - 45, centreY - 45, 90, 90};
                    std::vector<Box> covers = parts;
                    covers.push_back(BoxOf(mView->GetTutorialWidget()));
                    covers.push_back(BoxOf(mView->GetSideBarWidget()));
                    bool clear = !Hidden(parts, tile.x, tile.y) && !Hidden(parts, tile.x + tile.w, tile.y + tile.h);
                    for (const Box& cover : covers)
                        clear &= !Overlap(tile, cover);
                    if (clear)
                    {
                        openX = centreX;
                        openY = centreY;
                        openTileX = tx;
                        openTileY = ty;
                    }
                }

            PointAtScreen(referenceX, referenceY);
            const Picture reference = Shot("map-beside-" + name);
            // Where the window leaves room for a whole tile, the hover mark
            // shows on it, and the probe sees the mark.
            int hoverX = -1;
            int hoverY = -1;
            if (openX >= 0)
            {
                PointAtScreen(openX, openY);
                EXPECT_TRUE(map->GetHoverTile(hoverX, hoverY));
                EXPECT_EQ(openTileX, hoverX);
                EXPECT_EQ(openTileY, hoverY);
                const Picture open = Shot("map-pointed-beside-" + name);
                EXPECT_GT(MarkedPixels(open, reference, parts, openTileX, openTileY,
                                       {{openX, openY}, {referenceX, referenceY}}),
                          40);
            }

            PointAtScreen(x, y);
            EXPECT_FALSE(map->GetHoverTile(hoverX, hoverY)) << hoverX << ", " << hoverY;
            EXPECT_EQ("", map->GetIndicatorAnimationFile(tileX, tileY));
            const Picture under = Shot("map-under-blank-of-" + name);
            EXPECT_LT(MarkedPixels(under, reference, parts, tileX, tileY, {{x, y}, {referenceX, referenceY}}), 5);

            // A merge mark under the window shows no merge pointer there; in
            // the open it does.
            map->SetActionIndicator(tileX, tileY, MapView::ACTION_INDICATOR_MERGE);
            Frame();
            const Gui* gui = Gui::GetSingleton();
            EXPECT_EQ(PointerPicture("default.png"), gui->GetMousePointerImage());
            EXPECT_EQ("data/map_indicators/move.anim", map->GetIndicatorAnimationFile(tileX, tileY));
            if (openX < 0)
                return;
            map->SetActionIndicator(openTileX, openTileY, MapView::ACTION_INDICATOR_MERGE);
            PointAtScreen(openX, openY);
            EXPECT_EQ(PointerPicture("merge.png"), gui->GetMousePointerImage());
        }

        static const Image* PointerPicture(const char* name)
        {
            return RenderSys::GetSingleton()->GetImageManager()->GetImage(std::string("data/gui/mouse_pointers/") +
                                                                        name);
        }

        // The screen as it stands, without the pointer's picture over what
        // lies under it.
        Picture ShotWithoutPointer(const std::string& name)
        {
            Gui* gui = Gui::GetSingleton();
            gui->ShowMousePointer(false);
            const Picture shot = Shot(name);
            gui->ShowMousePointer(true);
            return shot;
        }

        // Whether the window, a state or a question, is still up, with
        // nothing queued to replace it; it may have been deleted.
        bool StillUp(const GroupWidget* window, bool isState) const
        {
            if (!isState)
                return FindPopup() == window;
            return FindScreen<GameView>() == mView && mView->GetState() == window && !mView->IsStateQueued();
        }

        // First, with the panel where it starts, the map under the window's
        // blank parts is not pointed at. Then the panel's Next Page button
        // dragged under a blank part of the window: pointing there shows
        // none of the panel's tooltips, a click there does not turn the
        // page, and a drag from a blank part over the panel's own blank row
        // does not move it.
        void ExpectBlankPartsHold(const LessonWindow& window)
        {
            const std::string name = FileName(window);

            // Where its blank parts lie.
            StartLesson(LESSON, window.mWordsRead, window.mInCampaign);
            const GroupWidget* shown = window.mOpen();
            ASSERT_TRUE(shown);
            int x = 0;
            int leftX = 0;
            int y = 0;
            ASSERT_NO_FATAL_FAILURE(BlankPoints(shown, mView->GetTutorialWidget(), x, leftX, y));
            ExpectTheMapUnpointedUnder(shown, window);
            LeaveTheBattle();

            StartLesson(LESSON, window.mWordsRead, window.mInCampaign);
            TutorialWidget* lesson = mView->GetTutorialWidget();
            DragThePanelSo(lesson->GetNextPageButton(), x, y);
            ASSERT_TRUE(Contains(BoxOf(lesson), x, y));
            ASSERT_TRUE(Contains(BoxOf(lesson), leftX, y));
            ASSERT_LT(lesson->GetCurrentPage() + 1, lesson->GetPageCount());
            shown = window.mOpen();
            ASSERT_TRUE(shown);
            const int panelX = lesson->GetX();
            const int panelY = lesson->GetY();
            const int page = lesson->GetCurrentPage();
            const bool isState = dynamic_cast<const GameViewState*>(shown) != nullptr;
            PointAtScreen(leftX, y);
            const Picture before = ShotWithoutPointer("lesson-panel-under-blank-of-" + name);

            PointAtScreen(x, y);
            const TooltipWidget* tooltip = Gui::GetSingleton()->GetTooltipWidget();
            EXPECT_FALSE(tooltip->IsVisible() && FindText(tooltip, "Next Page"));

            // Whether the panel held, and the window stands.
            auto held = [&](const char* what) {
                EXPECT_EQ(panelX, lesson->GetX()) << what;
                EXPECT_EQ(panelY, lesson->GetY()) << what;
                EXPECT_EQ(page, lesson->GetCurrentPage()) << what;
                const bool up = StillUp(shown, isState);
                if (!window.mAnyPressAnswers)
                {
                    EXPECT_TRUE(up) << what;
                }
                return up;
            };
            ClickScreen(x, y);
            if (!held("a click"))
                return;
            // Where Next Page shows beside the window, it is not lit: neither
            // the move nor the release over it reached it through the window.
            const std::vector<Box> parts = PartBoxes(shown);
            const Box next = BoxOf(lesson->GetNextPageButton());
            const Picture clicked = ShotWithoutPointer("lesson-panel-after-a-click-on-" + name);
            int beside = 0;
            int lit = 0;
            for (int py = next.y; py < next.y + next.h; ++py)
                for (int px = next.x; px < next.x + next.w; ++px)
                {
                    bool covered = false;
                    for (const Box& part : parts)
                        covered |= Contains(part, px, py);
                    if (covered)
                        continue;
                    ++beside;
                    const Rgb now = clicked.GetRgb(px, py);
                    const Rgb was = before.GetRgb(px, py);
                    lit += now.r > was.r + 6 && now.g > was.g + 6 && now.b > was.b + 6 ? 1 : 0;
                }
            EXPECT_EQ(0, lit) << "of " << beside;
            Drag(leftX, y, std::max(0, leftX - 350), y);
            held("a drag");
            Shot("lesson-panel-after-a-drag-on-" + name);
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

        int mAlliesBefore = 0;
        const GameViewStates::Dialog* mDialog = nullptr;
    };
}

TEST_F(LessonPanelUnderWindowsTest, EveryWindowStandsOverTheDraggedPanelAndTakesItsClick)
{
    for (const LessonWindow& window : Windows())
    {
        SCOPED_TRACE(window.mName);
        ExpectOverTheDraggedPanel(window);
        LeaveTheBattle();
    }
}

TEST_F(LessonPanelUnderWindowsTest, EveryWindowKeepsItsBlankPartsFromThePanelAndTheMapUnderIt)
{
    for (const LessonWindow& window : Windows())
    {
        SCOPED_TRACE(window.mName);
        ExpectBlankPartsHold(window);
        LeaveTheBattle();
    }
}

// The lesson panel covers what lies under it: over the side bar, a button it
// hides shows no tooltip, and over the map, the tile it hides is not pointed
// at. What it leaves uncovered answers as always.
TEST_F(LessonScreensTest, ThePanelCoversTheButtonsAndTilesUnderIt)
{
    StartLesson("04_buying_units", true);
    TutorialWidget* panel = mView->GetTutorialWidget();
    const SideBarWidget* bar = mView->GetSideBarWidget();
    // Prev Unit and Menu stand in the column left of Next Unit's.
    const ImageButtonWidget* prevUnit = bar->GetPrevUnitButton();
    const ImageButtonWidget* menu = bar->GetMenuButton();
    const ImageButtonWidget* nextUnit = bar->GetNextUnitButton();
    ASSERT_LT(prevUnit->GetX(), nextUnit->GetX());
    ASSERT_LT(menu->GetX(), nextUnit->GetX());
    const RenderSys* screen = RenderSys::GetSingleton();
    // Where the panel's left part will lie over the map, above the bar.
    const int coveredX = nextUnit->GetX() - 2 - panel->GetSizeX() + 100;
    const int coveredY = screen->GetScreenSizeY() - panel->GetSizeY() + 20;
    ASSERT_LT(coveredY, bar->GetY());
    MapView* map = mView->GetMapView();
    int coveredTileX = 0;
    int coveredTileY = 0;
    ASSERT_TRUE(map->Pick(coveredX, coveredY, coveredTileX, coveredTileY));

    // Pointed at in the open, that tile is described.
    const TerrainInfoWidget* terrain = bar->GetTerrainInfoWidget();
    PointAtScreen(coveredX, coveredY);
    ASSERT_TRUE(terrain->IsVisible());
    const std::string coveredName = terrain->GetTitleText()->GetText();

    // An open tile of another terrain, clear of the panel where it goes.
    const Map* tiles = mGame->GetMap();
    int openX = -1;
    int openY = -1;
    for (int y = 0; y < tiles->GetTileCountY() && openX < 0; ++y)
        for (int x = 0; x < tiles->GetTileCountX() && openX < 0; ++x)
        {
            int centreX = 0;
            int centreY = 0;
            map->GetTileCenterScreenCoords(x, y, centreX, centreY);
            if (tiles->GetTerrainType(x, y) != tiles->GetTerrainType(coveredTileX, coveredTileY) &&
                centreX > 20 && centreX < screen->GetScreenSizeX() - 20 && centreY > 60 &&
                centreY < coveredY - 60)
            {
                openX = centreX;
                openY = centreY;
            }
        }
    ASSERT_GE(openX, 0);

    // The panel dragged down, its right edge just left of Next Unit.
    DragThePanelSo(panel, nextUnit->GetX() - 2 - panel->GetSizeX() / 2, screen->GetScreenSizeY());
    ASSERT_EQ(nextUnit->GetX() - 2, panel->GetX() + panel->GetSizeX());
    ASSERT_EQ(screen->GetScreenSizeY(), panel->GetY() + panel->GetSizeY());
    ASSERT_TRUE(Contains(BoxOf(panel), coveredX, coveredY));

    const TooltipWidget* tooltip = Gui::GetSingleton()->GetTooltipWidget();
    for (const ImageButtonWidget* covered : {prevUnit, menu})
    {
        SCOPED_TRACE(covered->GetTooltip());
        int x = 0;
        int y = 0;
        CentreOf(covered, x, y);
        ASSERT_TRUE(Contains(BoxOf(panel), x, y));
        PointAtScreen(x, y);
        EXPECT_FALSE(tooltip->IsVisible());
    }
    Shot("lesson-panel-over-the-side-bar-hides-menu-tooltip");
    int x = 0;
    int y = 0;
    CentreOf(nextUnit, x, y);
    PointAtScreen(x, y);
    EXPECT_TRUE(tooltip->IsVisible() && FindText(tooltip, "Next Unit (Tab)"));
    Shot("lesson-panel-over-the-side-bar-leaves-next-unit-tooltip");

    // The terrain panel tells of the open tile, and goes on telling of it
    // while the pointer rests on the panel over the other one.
    PointAtScreen(openX, openY);
    ASSERT_TRUE(terrain->IsVisible());
    const std::string openName = terrain->GetTitleText()->GetText();
    ASSERT_NE(coveredName, openName);
    PointAtScreen(coveredX, coveredY);
    EXPECT_EQ(openName, terrain->GetTitleText()->GetText());
    int hoverX = 0;
    int hoverY = 0;
    EXPECT_FALSE(map->GetHoverTile(hoverX, hoverY));
    Shot("lesson-panel-over-the-map-hides-its-tile");
}

// A folded panel's tab dragged into a corner opens again wholly on the
// screen, as far into that corner as it goes.
TEST_F(LessonScreensTest, ATabDraggedIntoTheCornerRestoresWhollyOnTheScreen)
{
    StartLesson("04_buying_units", true);
    TutorialWidget* panel = mView->GetTutorialWidget();
    const int page = panel->GetCurrentPage();
    const int width = panel->GetSizeX();
    const int height = panel->GetSizeY();
    int x = 0;
    int y = 0;
    CentreOf(panel->GetMinimizeButton(), x, y);
    ClickScreen(x, y);
    ASSERT_TRUE(panel->IsMinimized());

    // By the tab's frame, right of Restore, as far as the pointer goes.
    const RenderSys* screen = RenderSys::GetSingleton();
    const int grabX = panel->GetX() + panel->GetSizeX() - 10;
    const int grabY = panel->GetY() + panel->GetSizeY() / 2;
    ASSERT_GE(grabX, panel->GetRestoreButton()->GetX() + panel->GetRestoreButton()->GetSizeX());
    Drag(grabX, grabY, screen->GetScreenSizeX() - 1, screen->GetScreenSizeY() - 1);
    ASSERT_EQ(screen->GetScreenSizeX(), panel->GetX() + panel->GetSizeX());
    ASSERT_EQ(screen->GetScreenSizeY(), panel->GetY() + panel->GetSizeY());
    Shot("lesson-tab-in-the-corner");

    CentreOf(panel->GetRestoreButton(), x, y);
    ClickScreen(x, y);
    ASSERT_FALSE(panel->IsMinimized());
    EXPECT_EQ(page, panel->GetCurrentPage());
    EXPECT_EQ(width, panel->GetSizeX());
    EXPECT_EQ(height, panel->GetSizeY());
    EXPECT_EQ(screen->GetScreenSizeX() - width, panel->GetX());
    EXPECT_EQ(screen->GetScreenSizeY() - height, panel->GetY());
    Shot("lesson-panel-restored-from-the-corner");
}

// A window that opens while the panel or the mini map is being dragged (the
// menu, by its key) ends the drag: the panel stays where it was as the
// pointer goes on, and after the release on the window neither drags on.
TEST_F(LessonScreensTest, AWindowOpenedDuringADragEndsIt)
{
    StartLesson("04_buying_units", true);
    TutorialWidget* panel = mView->GetTutorialWidget();
    PointAtScreen(200, 30);
    ASSERT_TRUE(InProcessDisplay::GetInput().MouseDown(1));
    Frames(3);
    PointAtScreen(300, 130);
    ASSERT_EQ(112, panel->GetX());
    PressKey("Escape");
    const GameViewStates::PauseMenu* pause = RunUntilState<GameViewStates::PauseMenu>();
    ASSERT_TRUE(pause);
    // Over the menu's frame, left of its items, and down beside it.
    const Widget* item = FindText(pause, "Continue");
    ASSERT_TRUE(item);
    PointAtScreen(item->GetX() - 20, item->GetY() + 40);
    PointAtScreen(item->GetX() - 10, item->GetY() + 60);
    EXPECT_EQ(112, panel->GetX());
    EXPECT_EQ(112, panel->GetY());
    ASSERT_TRUE(InProcessDisplay::GetInput().MouseUp(1));
    Frames(3);
    PointAtScreen(150, 500);
    EXPECT_EQ(112, panel->GetX());
    EXPECT_EQ(112, panel->GetY());
    PressKey("Escape");
    ASSERT_TRUE(RunUntilState<GameViewStates::TurnInProgress>());
    PointAtScreen(250, 550);
    EXPECT_EQ(112, panel->GetX());
    EXPECT_EQ(112, panel->GetY());

    // The mini map, held.
    const MiniMapView2* miniMap = HoldTheMiniMap();
    ASSERT_TRUE(miniMap->IsDragging());
    PressKey("Escape");
    pause = RunUntilState<GameViewStates::PauseMenu>();
    ASSERT_TRUE(pause);
    item = FindText(pause, "Continue");
    ASSERT_TRUE(item);
    PointAtScreen(item->GetX() - 20, item->GetY() + 40);
    ASSERT_TRUE(InProcessDisplay::GetInput().MouseUp(1));
    Frames(3);
    PressKey("Escape");
    ASSERT_TRUE(RunUntilState<GameViewStates::TurnInProgress>());
    EXPECT_FALSE(miniMap->IsDragging());
}

// A drag started beside a window and let go over it ends there, though the
// window keeps the release from what lies under it: the panel no longer
// follows the pointer with no button held.
TEST_F(LessonScreensTest, ADragLetGoOverAWindowEndsThere)
{
    StartLesson("04_buying_units", true);
    TutorialWidget* panel = mView->GetTutorialWidget();
    PressKey("Escape");
    const GameViewStates::PauseMenu* pause = RunUntilState<GameViewStates::PauseMenu>();
    ASSERT_TRUE(pause);
    const Widget* item = FindText(pause, "Continue");
    ASSERT_TRUE(item);
    const int panelX = panel->GetX();
    const int panelY = panel->GetY();
    PointAtScreen(panelX + 90, panelY + 20);
    ASSERT_TRUE(InProcessDisplay::GetInput().MouseDown(1));
    Frames(3);
    PointAtScreen(panelX + 130, panelY + 60);
    ASSERT_EQ(panelX + 40, panel->GetX()) << "the panel did not follow the drag";
    // Let go over the menu's frame, left of its items.
    PointAtScreen(item->GetX() - 20, item->GetY() + 40);
    const int droppedX = panel->GetX();
    const int droppedY = panel->GetY();
    ASSERT_TRUE(InProcessDisplay::GetInput().MouseUp(1));
    Frames(3);
    PointAtScreen(150, 600);
    EXPECT_EQ(droppedX, panel->GetX());
    EXPECT_EQ(droppedY, panel->GetY());
    PressKey("Escape");
    ASSERT_TRUE(RunUntilState<GameViewStates::TurnInProgress>());

    // The mini map, dragged onto the unit sheet, which leaves the camera
    // free to move, and let go there.
    ClickTile(5, 5, 2);
    const GameViewStates::ShowUnitInfo* sheet = RunUntilState<GameViewStates::ShowUnitInfo>();
    ASSERT_TRUE(sheet);
    const MiniMapView2* miniMap = HoldTheMiniMap();
    ASSERT_TRUE(miniMap->IsDragging());
    const FrameWidget* frame = CollectWidgets<FrameWidget>(sheet).at(0);
    PointAtScreen(frame->GetX() + 8, frame->GetY() + 8);
    ASSERT_TRUE(InProcessDisplay::GetInput().MouseUp(1));
    Frames(3);
    const Camera* camera = mView->GetCamera();
    const int cameraX = camera->GetScrollOffsetX();
    const int cameraY = camera->GetScrollOffsetY();
    PointAtScreen(miniMap->GetX() + 4, miniMap->GetY() + 4);
    EXPECT_FALSE(miniMap->IsDragging());
    EXPECT_EQ(cameraX, camera->GetScrollOffsetX());
    EXPECT_EQ(cameraY, camera->GetScrollOffsetY());
}

// A drag goes on over a window as beside it, though the window keeps the
// moves over it from the panel: dragged across the unit sheet, the panel
// stands at the pointer, less the point it was grabbed by, at the end of the
// very frame whose mouse snapshot first holds the pointer at each step, and
// stays where it is let go.
TEST_F(LessonScreensTest, ADragFollowsThePointerAcrossAWindow)
{
    StartLesson("04_buying_units", true);
    TutorialWidget* panel = mView->GetTutorialWidget();
    ClickTile(5, 5, 2);
    const GameViewStates::ShowUnitInfo* sheet = RunUntilState<GameViewStates::ShowUnitInfo>();
    ASSERT_TRUE(sheet);
    const Box frame = BoxOf(CollectWidgets<FrameWidget>(sheet).at(0));
    const int grabX = panel->GetX() + 90;
    const int grabY = panel->GetY() + 20;
    ASSERT_FALSE(sheet->CoversPoint(grabX, grabY));
    PointAtScreen(grabX, grabY);
    ASSERT_TRUE(InProcessDisplay::GetInput().MouseDown(1));
    Frames(3);
    const int startX = panel->GetX();
    const int startY = panel->GetY();
    const RenderSys* screen = RenderSys::GetSingleton();
    const int steps[][2] = {{20, 20}, {120, 90}, {200, 200}, {60, 260}, {300, 120}};
    for (const auto& step : steps)
    {
        const int x = frame.x + step[0];
        const int y = frame.y + step[1];
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        ASSERT_TRUE(sheet->CoversPoint(x, y));
        const int expectedX = startX + x - grabX;
        const int expectedY = startY + y - grabY;
        // Clear of the screen's edges, which would hold the panel back.
        ASSERT_LE(expectedX + panel->GetSizeX(), screen->GetScreenSizeX());
        ASSERT_LE(expectedY + panel->GetSizeY(), screen->GetScreenSizeY());
        ASSERT_TRUE(InProcessDisplay::GetInput().MouseMove(x, y));
        const Mouse* mouse = Mouse::GetSingleton();
        ASSERT_TRUE(RunUntil([&] { return mouse->GetX() == x && mouse->GetY() == y; }, 200));
        EXPECT_EQ(expectedX, panel->GetX());
        EXPECT_EQ(expectedY, panel->GetY());
        EXPECT_EQ(sheet, CurrentState<GameViewStates::ShowUnitInfo>());
    }
    Shot("lesson-panel-dragged-across-the-unit-sheet");
    const int droppedX = panel->GetX();
    const int droppedY = panel->GetY();
    ASSERT_TRUE(InProcessDisplay::GetInput().MouseUp(1));
    Frames(3);
    PointAtScreen(frame.x + 100, frame.y + 300);
    EXPECT_EQ(droppedX, panel->GetX());
    EXPECT_EQ(droppedY, panel->GetY());
}
