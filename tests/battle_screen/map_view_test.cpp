/*
 * Tests what MapView draws, through a RecordingCanvas that logs each drawing with its pass, tile,
 * picture path (named through NameOf), flips and brightness. The tests check tile order per pass
 * and the pictures in each layer. They also check which road, lake, river and capital pictures are
 * chosen from neighbours and owners, and the flips of shore pieces. Further tests cover each
 * indicator's animation and hover animation, the pointer picture, hovering, and movement-cost
 * text. The fixture needs its calls in order: MakeMatch, then Paint and PlaceUnit, then MakeView.
 * MakeView hands the match to the view and leaves mGame null.
 */
#include "battle_fixture.h"
#include "recording_canvas.h"

#include "game/game.h"
#include "game/map.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/unit_view.h"
#include "gui/gui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
    class MapViewTest : public BattleScreenTest
    {
    protected:
        // A 6 x 5 grass match; the tests paint terrain and place units
        // before the view is made.
        void MakeMatch()
        {
            mGame = MakeEmptyMatch(6, 5);
            ASSERT_TRUE(mGame);
        }

        // The owner defaults to TEAM_NOBODY, so plain terrain gets no owner.
        void Paint(int x, int y, TerrainType terrain, Team owner = TEAM_NOBODY)
        {
            mGame->GetMap()->SetTerrainType(x, y, terrain);
            mGame->GetMap()->SetOwner(x, y, owner);
        }

        void PlaceUnit(UnitType type, Team team, int x, int y)
        {
            mGame->AddCommand(GameCommand::CreateUnit(type, team, x, y));
            // Flushing at once means each unit exists in the match before the view is made from
            // it.
            mGame->FlushCommands();
        }

        void MakeView()
        {
            mView.reset(new GameView(mGame, false));
            // The view now holds the match; mGame is null, so Paint and PlaceUnit only work before
            // MakeView.
            mGame = nullptr;
        }

        RecordingCanvas Record(bool mini = false, bool dim = false)
        {
            // The canvas names each image through NameOf, so entries read as "data/..." paths,
            // with "" for images of no content file.
            RecordingCanvas canvas([this](const Image* image) { return NameOf(image); });
            mView->GetMapView()->Render(mini, dim, canvas);
            return canvas;
        }

        Game* mGame = nullptr;
        std::unique_ptr<GameView> mView;
    };

    // The prefix shared by all terrain picture paths.
    const std::string T = "data/terrain/";
}

TEST_F(MapViewTest, PassesDrawTilesTopDownAndRightToLeftInLayers)
{
    MakeMatch();
    Paint(2, 2, TERRAIN_TYPE_CITY, TEAM_ALLIES);
    Paint(3, 2, TERRAIN_TYPE_RIVER);
    Paint(4, 2, TERRAIN_TYPE_BRIDGE);
    PlaceUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
    MakeView();
    MapView* map = mView->GetMapView();
    map->SetShowGridLines(true);
    map->SetActionIndicator(2, 2, MapView::ACTION_INDICATOR_MOVE);
    map->SetMovementCost(2, 2, 3);

    // GetTile entries read "pass:what", for example "4:unit 3" for a unit's view or "9:text" for a
    // movement cost.
    const RecordingCanvas canvas = Record();
    // Every pass walks the rows top-down and each row right to left.
    const std::vector<std::pair<int, int>> order = canvas.GetTileOrder(0);
    ASSERT_EQ(order.size(), 30u);
    // Tile order on the 6 x 5 map: index 0 is (5, 0), index 5 reaches (0, 0), index 6 starts row 1
    // at (5, 1), and index 29 is (0, 4).
    EXPECT_EQ(order.front(), std::make_pair(5, 0));
    EXPECT_EQ(order[1], std::make_pair(4, 0));
    EXPECT_EQ(order[6], std::make_pair(5, 1));
    EXPECT_EQ(order.back(), std::make_pair(0, 4));
    for (int pass = 1; pass < MapView::RENDER_PASS_COUNT; ++pass)
        EXPECT_EQ(canvas.GetTileOrder(pass), order) << pass;

    const UnitId unit = mView->GetUnitViews(2, 2).front()->GetUnitId();
    // The city tile stacks its layers by pass. Grass is pass 0, the grid outline pass 2 and the
    // move indicator pass 3. The city, its unit and the allies' flag are all pass 4, and the cost
    // of 3 is pass 9.
    const std::vector<std::string> city = {
        "0:" + T + "grass/grass.png",         "2:data/gui/hex_outline.png",
        "3:data/map_indicators/move.png",     "4:" + T + "city/city.png",
        "4:unit " + std::to_string(unit),     "4:" + T + "flags/allies/flag.png",
        "9:text"};
    EXPECT_EQ(canvas.GetTile(2, 2), city);
    // Water first, the bridge over it in the pass after the grid.
    const std::vector<std::string> bridge = {"0:" + T + "grass/grass.png", "2:data/gui/hex_outline.png",
                                             "3:" + T + "river/river_l_r-w0.png.png",
                                             "3:" + T + "bridge/bridge_l_r.png"};
    EXPECT_EQ(canvas.GetTile(4, 2), bridge);
    // A plain river tile draws its water in pass 1, before the grid in pass 2.
    const std::vector<std::string> river = {"0:" + T + "grass/grass.png", "1:" + T + "river/river_l_r-w0.png.png",
                                            "2:data/gui/hex_outline.png"};
    EXPECT_EQ(canvas.GetTile(3, 2), river);

    // The mini map: its own pictures and unit markers, no grid, indicators
    // or costs; dimmed markers at half brightness.
    const RecordingCanvas mini = Record(true, true);
    // With mini set, the tile uses the terrain_mini pictures and a unit marker in place of the
    // unit's view.
    const std::vector<std::string> miniCity = {"0:data/terrain_mini/grass/grass.png",
                                               "4:data/terrain_mini/city/city.png",
                                               "4:data/mini_map2/allied_unit.png",
                                               "4:data/terrain_mini/flags/allies/flag.png"};
    EXPECT_EQ(mini.GetTile(2, 2), miniCity);
    // The dim flag halves only the markers' brightness; each allied marker drawn must carry 0.5.
    for (const RecordingCanvas::Drawn& drawn : mini.GetDrawn())
    {
        if (drawn.what == "data/mini_map2/allied_unit.png")
        {
            EXPECT_FLOAT_EQ(drawn.brightness, 0.5f);
        }
    }
}

TEST_F(MapViewTest, JoinsShoresMouthsCapitalsAndFlagsPickTheirPictures)
{
    MakeMatch();
    // Roads: (1, 1) joins up-right (2, 0) and down-left (1, 2) - mask 36.
    Paint(1, 1, TERRAIN_TYPE_ROAD);
    Paint(2, 0, TERRAIN_TYPE_ROAD);
    Paint(1, 2, TERRAIN_TYPE_ROAD);
    // An isolated road and a road with up-right, right, down-right and
    // up-left (57), a join that no map has.
    Paint(4, 4, TERRAIN_TYPE_ROAD);
    Paint(4, 1, TERRAIN_TYPE_ROAD);
    Paint(5, 0, TERRAIN_TYPE_ROAD);
    Paint(5, 1, TERRAIN_TYPE_ROAD);
    Paint(5, 2, TERRAIN_TYPE_ROAD);
    Paint(4, 0, TERRAIN_TYPE_ROAD);
    // A lake with no lake neighbour, fed from the right by two river tiles.
    Paint(2, 3, TERRAIN_TYPE_LAKE);
    Paint(3, 3, TERRAIN_TYPE_RIVER);
    Paint(4, 3, TERRAIN_TYPE_RIVER);
    // Capitals: one of the axis captured by the allies and being captured
    // back; and the allies' own.
    Paint(0, 4, TERRAIN_TYPE_CAPITAL_CITY, TEAM_AXIS);
    Paint(0, 0, TERRAIN_TYPE_CAPITAL_CITY, TEAM_ALLIES);
    MakeView();
    MapView* map = mView->GetMapView();
    map->SetOwner(0, 4, TEAM_ALLIES, false);
    map->SetCapturing(0, 4, TEAM_AXIS);

    const RecordingCanvas canvas = Record();
    // Filters a tile's entries to one pass and strips the "N:" prefix. Comparing two characters
    // only fits single-digit passes, which covers 0 to 9.
    auto layer = [&](int x, int y, int pass) {
        std::vector<std::string> drawn;
        for (const std::string& item : canvas.GetTile(x, y))
            if (item.compare(0, 2, std::to_string(pass) + ":") == 0)
                drawn.push_back(item.substr(2));
        return drawn;
    };
    // Joined up-right and down-left, the road takes the picture named for those two sides.
    EXPECT_EQ(layer(1, 1, 1), std::vector<std::string>{T + "road/road_ur_dl.png"});
    // An isolated road falls back to the left-right picture.
    EXPECT_EQ(layer(4, 4, 1), std::vector<std::string>{T + "road/road_l_r.png"});
    // No picture joins mask 57: the plain road.
    EXPECT_EQ(layer(4, 1, 1), std::vector<std::string>{T + "road/road.png"});
    // A lake with no lake around it takes transition 6, and the river entering from the right adds
    // its mouth picture in the same pass.
    const std::vector<std::string> lake = {T + "lake/transitions/lake-6-f0.png.png",
                                           T + "river/river_to_lake/river_to_lake-r-f0.png.png"};
    EXPECT_EQ(layer(2, 3, 1), lake);
    // The capital's picture follows the owner it was painted with (axis). The flag follows the
    // view's owner (allies), in its capturing form while a capture is under way.
    EXPECT_EQ(layer(0, 4, 4),
              (std::vector<std::string>{T + "capital_city/axis/capital.png", T + "flags/allies/capturing.png"}));
    // An uncontested capital shows its own team's capital and the plain flag.
    EXPECT_EQ(layer(0, 0, 4),
              (std::vector<std::string>{T + "capital_city/allies/capital.png", T + "flags/allies/flag.png"}));

}

TEST_F(MapViewTest, ShoreFlipsFollowTheMask)
{
    MakeMatch();
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            Paint(x, y, TERRAIN_TYPE_LAKE);
    // (2, 2) keeps lake up-right, right, down-right and left: shore mask 5.
    Paint(1, 3, TERRAIN_TYPE_GRASS);
    Paint(1, 1, TERRAIN_TYPE_GRASS);
    MakeView();
    const RecordingCanvas canvas = Record();
    std::vector<const RecordingCanvas::Drawn*> pieces;
    // Keeps only the pass-1 pieces of tile (2, 2), in the order they were drawn.
    for (const RecordingCanvas::Drawn& drawn : canvas.GetDrawn())
        if (drawn.tileX == 2 && drawn.tileY == 2 && drawn.pass == 1)
            pieces.push_back(&drawn);
    ASSERT_EQ(pieces.size(), 2u);
    // The two shore pieces come from different transition pictures. The first is mirrored across x
    // only, the second across both x and y.
    EXPECT_EQ(pieces[0]->what, T + "lake/transitions/lake-1a-f0.png.png");
    EXPECT_TRUE(pieces[0]->flipX);
    EXPECT_FALSE(pieces[0]->flipY);
    EXPECT_EQ(pieces[1]->what, T + "lake/transitions/lake-1c-f0.png.png");
    EXPECT_TRUE(pieces[1]->flipX);
    EXPECT_TRUE(pieces[1]->flipY);
    // A lake tile among lakes draws its base only.
    EXPECT_EQ(canvas.GetTile(4, 2), std::vector<std::string>{"0:" + T + "lake/lake.png"});
}

TEST_F(MapViewTest, IndicatorsHoverAndPointer)
{
    MakeMatch();
    MakeView();
    MapView* map = mView->GetMapView();
    struct Case
    {
        MapView::ActionIndicator indicator;
        const char* animation;
        const char* hover;
        const char* pointer;
    };
    // Each row gives the indicator's resting animation, its animation under the pointer, and the
    // pointer picture; "" means no animation.
    const Case cases[] = {
        {MapView::ACTION_INDICATOR_NONE, "", "none_hover.anim", "default.png"},
        {MapView::ACTION_INDICATOR_SELECT, "", "select_hover.anim", "default.png"},
        {MapView::ACTION_INDICATOR_MOVE, "move.anim", "move_hover.anim", "default.png"},
        {MapView::ACTION_INDICATOR_SELECTED, "selected.anim", "selected.anim", "default.png"},
        {MapView::ACTION_INDICATOR_RESERVED, "", "attack.anim", "default.png"},
        {MapView::ACTION_INDICATOR_ATTACK_RANGE_ORIGIN, "attack.anim", "attack.anim", "default.png"},
        {MapView::ACTION_INDICATOR_ATTACK_RANGE, "attack_range.anim", "attack_range.anim", "default.png"},
        {MapView::ACTION_INDICATOR_ATTACK, "attack.anim", "attack_hover.anim", "default.png"},
        {MapView::ACTION_INDICATOR_BATTLE, "attack.anim", "attack.anim", "default.png"},
        {MapView::ACTION_INDICATOR_SURROUND, "move.anim", "move.anim", "default.png"},
        {MapView::ACTION_INDICATOR_WAIT, "selected.anim", "selected.anim", "wait.png"},
        {MapView::ACTION_INDICATOR_MERGE, "move.anim", "move_hover.anim", "merge.png"},
        {MapView::ACTION_INDICATOR_LOAD, "move.anim", "move_hover.anim", "load_for_transport.png"},
        {MapView::ACTION_INDICATOR_UNLOAD, "move.anim", "move_hover.anim", "unload_from_transport.png"},
        {MapView::ACTION_INDICATOR_BUY, "", "select_hover.anim", "default.png"},
        {MapView::ACTION_INDICATOR_BUY_SELECTED, "selected.anim", "selected.anim", "default.png"},
    };
    // One row per indicator: adding an indicator without a row here fails the test.
    ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), static_cast<size_t>(MapView::ACTION_INDICATOR_COUNT));
    // An empty name maps to "", matching a tile that has no animation; any other name gets the
    // indicators' folder prefix.
    auto file = [](const char* name) { return *name ? std::string("data/map_indicators/") + name : std::string(); };
    // The pointer rests on the centre of tile (2, 2); (3, 2) has the same
    // indicator without the pointer.
    int x = 0;
    int y = 0;
    // The pointer is moved once to the centre of tile (2, 2) and stays there for every case.
    map->GetTileCenterScreenCoords(2, 2, x, y);
    MovePointer(x, y);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.indicator);
        map->SetActionIndicator(2, 2, c.indicator);
        map->SetActionIndicator(3, 2, c.indicator);
        EXPECT_EQ(map->GetActionIndicator(2, 2), c.indicator);
        // Before an update the view has not yet seen the pointer, so (2, 2) still shows its
        // resting animation.
        EXPECT_EQ(map->GetIndicatorAnimationFile(2, 2), file(c.animation));
        map->Update(0.01f);
        int hoverX = 0;
        int hoverY = 0;
        EXPECT_TRUE(map->GetHoverTile(hoverX, hoverY));
        EXPECT_EQ(hoverX, 2);
        EXPECT_EQ(hoverY, 2);
        // After the update (2, 2) is hovered and switches to its hover animation. (3, 2), away
        // from the pointer, keeps the resting one.
        EXPECT_EQ(map->GetIndicatorAnimationFile(2, 2), file(c.hover));
        EXPECT_EQ(map->GetIndicatorAnimationFile(3, 2), file(c.animation));
        // The pointer's picture, looked at where it changes (and once for
        // the usual one).
        if (std::string(c.pointer) != "default.png" || c.indicator == MapView::ACTION_INDICATOR_MOVE)
        {
            const Picture frame = DrawPointer();
            EXPECT_TRUE(
                PixelNear(frame, x, y, mContent.GetColour(std::string("data/gui/mouse_pointers/") + c.pointer), 2));
        }
    }
    // Leaving a merge tile gives it its own animation back, and the pointer
    // its usual picture.
    map->SetActionIndicator(2, 2, MapView::ACTION_INDICATOR_MERGE);
    map->Update(0.01f);
    EXPECT_EQ(map->GetIndicatorAnimationFile(2, 2), "data/map_indicators/move_hover.anim");
    int farX = 0;
    int farY = 0;
    map->GetTileCenterScreenCoords(4, 3, farX, farY);
    MovePointer(farX, farY);
    map->Update(0.01f);
    EXPECT_EQ(map->GetIndicatorAnimationFile(2, 2), "data/map_indicators/move.anim");
    EXPECT_TRUE(PixelNear(DrawPointer(), farX, farY, mContent.GetColour("data/gui/mouse_pointers/default.png"), 2));
    // A hidden pointer hovers nothing.
    Gui::GetSingleton()->ShowMousePointer(false);
    map->Update(0.01f);
    int hoverX = 0;
    int hoverY = 0;
    EXPECT_FALSE(map->GetHoverTile(hoverX, hoverY));
    Gui::GetSingleton()->ShowMousePointer(true);

    // Out of the map (x -1, or x 6 on a map 6 wide), the indicator reads as none.
    EXPECT_EQ(map->GetActionIndicator(-1, 0), MapView::ACTION_INDICATOR_NONE);
    EXPECT_EQ(map->GetActionIndicator(6, 0), MapView::ACTION_INDICATOR_NONE);

    // Costs above 0 show; 0 and below show nothing.
    map->SetMovementCost(1, 1, 4);
    map->SetMovementCost(2, 1, 0);
    map->SetMovementCost(3, 1, -2);
    const RecordingCanvas canvas = Record();
    int texts = 0;
    for (const RecordingCanvas::Drawn& drawn : canvas.GetDrawn())
        texts += drawn.what == "text" ? 1 : 0;
    EXPECT_EQ(texts, 1);
    // Clearing the costs leaves no text at all.
    map->ClearAllMovementCosts();
    const RecordingCanvas cleared = Record();
    EXPECT_TRUE(std::none_of(cleared.GetDrawn().begin(), cleared.GetDrawn().end(),
                             [](const RecordingCanvas::Drawn& drawn) { return drawn.what == "text"; }));
}
