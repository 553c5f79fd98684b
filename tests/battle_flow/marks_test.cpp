#include "flow_fixture.h"

#include "game/game.h"
#include "game/tile_list.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/unit_selected.h"
#include "game_view/states/unload_unit.h"
#include "game_view/unit_cargo_widget.h"
#include "game_view/unit_info_widget.h"
#include "gui/widgets/image_button_widget.h"

#include <map>

using GameViewStates::TurnInProgress;
using GameViewStates::UnitSelected;
using GameViewStates::UnloadUnit;

namespace
{
    typedef std::map<std::pair<int, int>, int> TileMarks;

    // Tiles on one of the board's lines; a unit needs one a tile away from
    // the off-limits rows and row ends.
    struct Placed
    {
        UnitType type;
        Team team;
        int x;
        int y;
        bool done;
        int health;
        UnitType cargo; // UNIT_TYPE_COUNT: none
    };

    class MarksTest : public BattleFlowTest
    {
    protected:
        // The board with its units: every factory is the allies' but the
        // one at (5, 2), which is the axis's.
        MatchBuilder Build(const std::vector<Placed>& units, bool fog)
        {
            MatchBuilder board({
                "..........",
                " .F........",
                "..F..F....",
                " ..........",
                "....F.....",
                " ..........",
                "..........",
            });
            for (int y = 0; y < board.GetMap().GetTileCountY(); ++y)
                for (int x = 0; x < board.GetMap().GetTileCountX(); ++x)
                    if (board.GetMap().GetTerrainType(x, y) == TERRAIN_TYPE_FACTORY)
                        board.SetTerrain(x, y, TERRAIN_TYPE_FACTORY, x == 5 && y == 2 ? TEAM_AXIS : TEAM_ALLIES);
            for (const Placed& placed : units)
            {
                const UnitId id = board.AddUnit(placed.type, placed.team, placed.x, placed.y);
                board.GetUnit(id).SetIsDoneTurn(placed.done);
                board.GetUnit(id).SetHealth(placed.health);
                if (placed.cargo != UNIT_TYPE_COUNT)
                    board.AddCargo(placed.cargo, id);
            }
            board.SetFogOfWar(fog);
            return board;
        }

        // Every tile of the map against the expectation: the special tiles
        // as given, the tiles the model says the unit can reach (if any)
        // marked 2, all others none.
        void ExpectMarks(const TileMarks& special, const Unit* mover)
        {
            TileList reachable;
            if (mover)
                mGame->GetListOfTilesThatUnitCanMoveTo(mover, reachable, nullptr);
            const MapView* map = mView->GetMapView();
            for (int y = 0; y < map->GetTileCountY(); ++y)
            {
                for (int x = 0; x < map->GetTileCountX(); ++x)
                {
                    auto found = special.find({x, y});
                    int expected = 0;
                    if (found != special.end())
                        expected = found->second;
                    else if (reachable.Contains(x, y))
                        expected = MapView::ACTION_INDICATOR_MOVE;
                    EXPECT_EQ(Mark(x, y), expected) << "tile (" << x << ", " << y << ")\n" << Marks();
                }
            }
        }
    };

    const UnitType NO_CARGO = UNIT_TYPE_COUNT;
}

TEST_F(MarksTest, TurnMarksOwnUnitsThatCanActAndEmptyOwnProductionBuildings)
{
    // 1 on own units not done (a done truck with cargo still may unload);
    // 14 on own empty factories only; nothing on enemies or done units.
    const std::vector<Placed> units = {
        {UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2, false, 10, NO_CARGO}, // on an own factory
        {UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, 4, false, 10, NO_CARGO},   // on an own factory
        {UNIT_TYPE_TRUCK, TEAM_ALLIES, 1, 3, true, 10, UNIT_TYPE_INFANTRY},
        {UNIT_TYPE_TANK, TEAM_ALLIES, 3, 3, true, 10, NO_CARGO},
        {UNIT_TYPE_TANK, TEAM_ALLIES, 7, 5, false, 10, NO_CARGO},
        {UNIT_TYPE_TANK, TEAM_AXIS, 7, 3, false, 10, NO_CARGO},
    };
    MatchBuilder board = Build(units, false);
    StartInTurn(LoadInTurn(board));
    ExpectMarks({{{2, 2}, 1}, {{1, 3}, 1}, {{7, 5}, 1}, {{1, 1}, 14}}, nullptr);
    Shot("marks-turn");
}

TEST_F(MarksTest, SelectedUnitMarksInRuleOrder)
{
    // Around the infantry at (4, 3): an enemy to attack, a damaged infantry
    // to merge with, a truck to board, an own tank to select, an own done
    // tank left alone; a hidden enemy in fog is not offered.
    const std::vector<Placed> units = {
        {UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 3, false, 10, NO_CARGO},
        {UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 3, false, 10, NO_CARGO},
        {UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 3, false, 6, NO_CARGO},
        {UNIT_TYPE_TRUCK, TEAM_ALLIES, 4, 2, false, 10, NO_CARGO},
        {UNIT_TYPE_TANK, TEAM_ALLIES, 7, 5, false, 10, NO_CARGO},
        {UNIT_TYPE_TANK, TEAM_ALLIES, 2, 2, true, 10, NO_CARGO},
    };
    MatchBuilder board = Build(units, false);
    StartInTurn(LoadInTurn(board));
    ClickTile(4, 3);
    ASSERT_TRUE(RunUntilState<UnitSelected>(10));
    const Unit* infantry = mGame->GetUnit(4, 3);
    ExpectMarks({{{4, 3}, 3}, {{5, 3}, 7}, {{3, 3}, 11}, {{4, 2}, 12}, {{7, 5}, 1}, {{2, 2}, 0}}, infantry);
    Shot("marks-selected");

    // After a move: the own tile means wait, and own production buildings
    // may be chosen, also the one a done unit stands on.
    ASSERT_EQ(Mark(5, 4), MapView::ACTION_INDICATOR_MOVE) << Marks();
    ClickTile(5, 4);
    ASSERT_TRUE(RunUntil([&] { return CurrentState<UnitSelected>() && mGame->GetUnit(5, 4) == infantry; }, 300));
    Frames(2);
    ExpectMarks({{{5, 4}, 10},
                 {{5, 3}, 7},
                 {{3, 3}, 1},
                 {{4, 2}, 1},
                 {{7, 5}, 1},
                 {{1, 1}, 14},
                 {{2, 2}, 14},
                 {{4, 4}, 14}},
                infantry);
    Shot("marks-selected-moved");
}

TEST_F(MarksTest, HiddenEnemiesAreNeitherTargetsNorDescribed)
{
    // The enemy three tiles from the artillery is in its range, and beyond
    // its sight of two tiles.
    const std::vector<Placed> units = {
        {UNIT_TYPE_ARTILLERY, TEAM_ALLIES, 2, 3, false, 10, NO_CARGO},
        {UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 3, false, 10, NO_CARGO},
    };
    for (bool fog : {false, true})
    {
        SCOPED_TRACE(fog ? "fog" : "no fog");
        MatchBuilder board = Build(units, fog);
        StartInTurn(LoadInTurn(board));
        ASSERT_EQ(mGame->IsInFogOfWar(5, 3, TEAM_ALLIES), fog);
        PointAt(5, 3);
        EXPECT_EQ(mView->GetSideBarWidget()->GetUnitInfoWidget()->IsVisible(), !fog);
        PointAt(2, 3);
        EXPECT_TRUE(mView->GetSideBarWidget()->GetUnitInfoWidget()->IsVisible());
        ClickTile(2, 3);
        ASSERT_TRUE(RunUntilState<UnitSelected>(10));
        EXPECT_EQ(Mark(5, 3) == MapView::ACTION_INDICATOR_ATTACK, !fog) << Marks();
        CloseView();
    }
}

TEST_F(MarksTest, CtrlShowsAttackRangesAndItsReleaseRestoresTheMarks)
{
    const std::vector<Placed> units = {
        {UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 3, false, 10, NO_CARGO},
        {UNIT_TYPE_ARTILLERY, TEAM_AXIS, 7, 3, false, 10, NO_CARGO},
    };
    MatchBuilder board = Build(units, false);
    StartInTurn(LoadInTurn(board));
    const std::string turnMarks = Marks();
    PointAt(5, 5);
    HoldKey("ctrl");
    ExpectMarks({{{2, 3}, 5}, {{7, 3}, 5}}, nullptr);

    // Over the artillery: its range and its tile.
    PointAt(7, 3);
    TileList range;
    mGame->GetListOfTilesThatUnitCanPotentiallyAttack(mGame->GetUnit(7, 3), range, false);
    ASSERT_FALSE(range.empty());
    TileMarks marks;
    for (const Tile& tile : range)
        marks[{tile.x, tile.y}] = MapView::ACTION_INDICATOR_ATTACK_RANGE;
    marks[{7, 3}] = MapView::ACTION_INDICATOR_ATTACK_RANGE_ORIGIN;
    ExpectMarks(marks, nullptr);
    Shot("marks-ctrl-range");

    ReleaseKey("ctrl");
    EXPECT_EQ(Marks(), turnMarks);

    // The same in the selected-unit state, whose marks come back.
    ClickTile(2, 3);
    ASSERT_TRUE(RunUntilState<UnitSelected>(10));
    const std::string selectedMarks = Marks();
    PointAt(5, 5);
    HoldKey("ctrl");
    ExpectMarks({{{2, 3}, 5}, {{7, 3}, 5}}, nullptr);
    ReleaseKey("ctrl");
    EXPECT_EQ(Marks(), selectedMarks);
}

TEST_F(MarksTest, UnloadingMarksTheFreeTilesOfTheChosenSlot)
{
    // The truck on a road between mountains: its infantry (slot 0) may step
    // onto mountains, its artillery (slot 1) only onto the grass.
    MatchBuilder board({
        "..........",
        " ..mm......",
        "..m=......",
        " ..mm......",
        "..........",
    });
    const UnitId truck = board.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 3, 2);
    board.AddCargo(UNIT_TYPE_INFANTRY, truck);
    board.AddCargo(UNIT_TYPE_ARTILLERY, truck);
    StartInTurn(LoadInTurn(board));
    ClickTile(3, 2);
    ASSERT_TRUE(RunUntilState<UnitSelected>(10));
    Frames(2);

    const UnitCargoWidget* cargo = mView->GetSideBarWidget()->GetUnitInfoWidget()->GetCargoGroup();
    for (int slot : {1, 0})
    {
        SCOPED_TRACE(slot);
        const ImageButtonWidget* button = cargo->GetSlotButton(slot);
        ASSERT_TRUE(button->IsPointInside(button->GetX() + 2, button->GetY() + 2));
        ClickScreen(button->GetX() + button->GetSizeX() / 2, button->GetY() + button->GetSizeY() / 2);
        ASSERT_TRUE(RunUntilState<UnloadUnit>(10));
        TileMarks marks = {{{3, 2}, MapView::ACTION_INDICATOR_SELECTED}};
        for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
        {
            int x = 0;
            int y = 0;
            Map::GetNextTile(3, 2, static_cast<Direction>(direction), x, y);
            const bool grass = mGame->GetMap()->GetTerrainType(x, y) == TERRAIN_TYPE_GRASS;
            if (grass || slot == 0)
                marks[{x, y}] = MapView::ACTION_INDICATOR_UNLOAD;
        }
        ExpectMarks(marks, nullptr);
        EXPECT_TRUE(button->IsStuckDown());
        Shot("marks-unload-slot" + std::to_string(slot));
        PressKey("Escape");
        ASSERT_TRUE(RunUntilState<UnitSelected>(10));
        EXPECT_FALSE(button->IsStuckDown());
    }
}
