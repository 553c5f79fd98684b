#include "battle_menus_fixture.h"

#include "game/deck.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/mission_info.h"
#include "game/unit.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/dialog.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/tutorial_widget.h"
#include "game_view/unit_hp_widget.h"
#include "game_view/unit_info_widget.h"
#include "game_view/unit_view.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/tooltip_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "rendering/font.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"
#include "support/match_builder.h"
#include "support/screen/widget_box.h"

#include <memory>

// How a newcomer's battle screen is laid out over the content the build
// makes: the lesson panel's tooltips, the health numbers over buildings and
// the unit panel of a unit with a range.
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
            const bool taking = mDriver.RunFramesUntil([&] {
                if (dynamic_cast<GameViewStates::Dialog*>(view->GetState()) && !view->IsStateQueued())
                    mDriver.PressKey("Escape");
                return dynamic_cast<GameViewStates::TurnInProgress*>(view->GetState()) && !view->IsStateQueued() &&
                       !view->IsDisabled();
            });
            EXPECT_TRUE(taking) << "the lesson's dialogs never gave way to the turn";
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
            {
                EXPECT_FALSE(Overlap(BoxOf(tooltip), BoxOf(keptClear)))
                    << text << " covers the text: " << tooltip->GetX() << "," << tooltip->GetY() << " "
                    << tooltip->GetSizeX() << "x" << tooltip->GetSizeY() << " over " << keptClear->GetX() << ","
                    << keptClear->GetY() << " " << keptClear->GetSizeX() << "x" << keptClear->GetSizeY();
            }
        }
    };

    // The faint edge of a picture's ink that the eye does not see.
    const int INK_ALPHA = 40;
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

// Units of each kind on the buildings that fly a flag, and the unit panel
// of the artillery, whose range has two numbers.
TEST_F(BattleLayoutTest, HealthNumbersOverFlagsAndTheArtillerysPanel)
{
    MatchBuilder board({
        ". . . . . . . . . .",
        " . f . f . f . f . .",
        ". . . . . . . . . .",
        " . f . f . f . f . .",
        ". . . . . . . . . .",
        " . . . . . . . . . .",
    });
    const TerrainType buildings[] = {TERRAIN_TYPE_FACTORY, TERRAIN_TYPE_CITY, TERRAIN_TYPE_CAPITAL_CITY,
                                     TERRAIN_TYPE_AIRPORT};
    const UnitType types[] = {UNIT_TYPE_INFANTRY, UNIT_TYPE_TANK, UNIT_TYPE_ARTILLERY, UNIT_TYPE_TRUCK,
                              UNIT_TYPE_SNIPER,   UNIT_TYPE_ANTI_AIR, UNIT_TYPE_MACHINE_GUN, UNIT_TYPE_FLAMETHROWER};
    UnitId artillery = INVALID_UNIT_ID;
    for (int i = 0; i < 8; ++i)
    {
        const int tileX = 1 + 2 * (i % 4);
        const int tileY = 1 + 2 * (i / 4);
        const Team team = i % 2 == 0 ? TEAM_ALLIES : TEAM_AXIS;
        board.SetTerrain(tileX, tileY, buildings[i % 4], team);
        const UnitId unit = board.AddUnit(types[i], team, tileX, tileY);
        if (types[i] == UNIT_TYPE_ARTILLERY)
            artillery = unit;
    }
    board.SetTerrain(9, 5, TERRAIN_TYPE_CAPITAL_CITY, TEAM_AXIS);
    board.SetTerrain(0, 5, TERRAIN_TYPE_CAPITAL_CITY, TEAM_ALLIES);
    Game* game = StartMatch(board, TestMission{"type=versus\nname=Layout", ""}, Player::TYPE_LOCAL_USER,
                            Player::TYPE_LOCAL_USER);
    ASSERT_TRUE(game);
    GameView* view = ShowBattle(game);
    ASSERT_TRUE(RunUntilState<GameViewStates::TurnInProgress>(view));
    mDriver.MovePointer(600, 500);
    SideBarWidget* bar = view->GetSideBarWidget();
    bar->ShowUnitInfo(game->GetUnit(artillery));
    mDriver.RunFrames(3);
    Shoot("layout-health-over-flags");

    // Each unit's health number beside its building's flag, never on it.
    const MapView* map = view->GetMapView();
    for (int i = 0; i < game->GetUnitCount(); ++i)
    {
        const Unit* unit = game->GetUnitByIndex(i);
        SCOPED_TRACE(Unit::GetUnitTypeText(unit->GetUnitType()));
        const Box flag = Picture::LoadPng(std::string("data/terrain/flags/") +
                                          (unit->GetTeam() == TEAM_ALLIES ? "allies" : "axis") + "/flag.png")
                             .InkBox(INK_ALPHA);
        ASSERT_GT(flag.w, 0);
        int centreX = 0;
        int centreY = 0;
        map->GetTileCenterScreenCoords(unit->GetTileX(), unit->GetTileY(), centreX, centreY);
        // The flag picture is tile-sized and drawn centred on the tile.
        const int flagLeft = centreX - (map->GetTileSizeX() + 1) / 2 + flag.x;
        const int flagTop = centreY - (map->GetTileSizeY() + 1) / 2 + flag.y;
        const ImageWidget* health = view->GetUnitView(unit->GetUnitId())->GetHpWidget()->GetHealthImage();
        ASSERT_GT(health->GetSizeX(), 0);
        EXPECT_FALSE(Overlap(BoxOf(health), Box{flagLeft, flagTop, flag.w, flag.h}));
    }

    // The artillery's range of two numbers stands a space's width before
    // the eye of the vision range.
    const UnitInfoWidget* panel = bar->GetUnitInfoWidget();
    ASSERT_EQ("2-3", panel->GetAttackRangeText()->GetText());
    const Font* font = RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 24);
    EXPECT_GE(panel->GetVisionRangeIcon()->GetX() -
                  (panel->GetAttackRangeText()->GetX() + panel->GetAttackRangeText()->GetSizeX()),
              font->GetTextWidth(" "));
}
