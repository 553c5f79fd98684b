/*
 * Checks that the battle screen keeps working when content files are missing or do not load. The
 * fixture's override lists the files these tests go without, and the first test also writes a
 * mountains animation that does not load. It then builds terrain and units that need those files,
 * runs frames, and checks two things: what a RecordingCanvas says was drawn, and what
 * MissingContentLog says was reported. The second test deletes a unit's view and then sends events
 * naming that unit; the view must keep running with no unit views.
 */
#include "battle_fixture.h"
#include "recording_canvas.h"

#include "game/game.h"
#include "game/map.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/missing_content_log.h"
#include "game_view/unit_view.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <memory>

// Bad content never stops the battle screen: what is missing or broken is
// skipped, and each file is reported once.
namespace
{
    class MissingContentTest : public BattleScreenTest
    {
    protected:
        // The list covers terrain animations and pictures, an axis flag, an axis mini map marker,
        // allied unit animations and frames, and the fog picture.
        std::set<std::string> GetLeftOut() const override
        {
            return {"data/terrain/forest/forest.anim",
                    "data/terrain/river/river_to_lake/river_to_lake-r-f0.png.png",
                    "data/terrain/flags/axis/flag.png",
                    "data/mini_map2/central_unit.png",
                    "data/unit_images/infantry/allies/idle.anim",
                    "data/unit_images/tank/allies/attack.anim",
                    "data/unit_images/artillery/allies/idle1.png",
                    "data/terrain/fog_of_war.png"};
        }
    };
}

TEST_F(MissingContentTest, MissingPiecesAreSkipped)
{
    // A terrain animation that does not load.
    TestPaths::WriteWholeFile(mFolder + "/data/terrain/mountains/mountains.anim", "mountains.png x\n");
    Game* game = MakeEmptyMatch(8, 6);
    Map* map = game->GetMap();
    map->SetTerrainType(1, 1, TERRAIN_TYPE_FOREST);
    map->SetTerrainType(2, 1, TERRAIN_TYPE_MOUNTAINS);
    map->SetTerrainType(3, 1, TERRAIN_TYPE_CITY);
    map->SetOwner(3, 1, TEAM_AXIS);
    // The lake at (2, 3) borders the river at (3, 3), so the map needs the left-out river-to-lake
    // picture.
    map->SetTerrainType(2, 3, TERRAIN_TYPE_LAKE);
    map->SetTerrainType(3, 3, TERRAIN_TYPE_RIVER);
    map->SetTerrainType(4, 3, TERRAIN_TYPE_RIVER);
    game->AddCommand(GameCommand::CreateUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 5, 2));
    game->AddCommand(GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 6, 2));
    game->AddCommand(GameCommand::CreateUnit(UNIT_TYPE_ARTILLERY, TEAM_ALLIES, 5, 4));
    game->AddCommand(GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_AXIS, 6, 4));
    // FlushCommands applies the four queued unit creations before the GameView is made from the
    // game.
    game->FlushCommands();

    std::unique_ptr<GameView> view(new GameView(game, false));
    MapView* mapView = view->GetMapView();
    // Forest lost its file and mountains has one that does not load, so both have zero variations,
    // and GetVariation gives -1 for the forest tile.
    EXPECT_EQ(mapView->GetNumVariations(TERRAIN_TYPE_FOREST, TEAM_NOBODY), 0);
    EXPECT_EQ(mapView->GetNumVariations(TERRAIN_TYPE_MOUNTAINS, TEAM_NOBODY), 0);
    EXPECT_EQ(mapView->GetVariation(1, 1, TERRAIN_TYPE_FOREST, TEAM_NOBODY), -1);
    EXPECT_TRUE(MissingContentLog::WasReported("data/terrain/mountains/mountains.anim"));
    EXPECT_TRUE(MissingContentLog::WasReported("data/unit_images/infantry/allies/idle.anim"));

    // Frames run and draw: forest and mountains draw nothing above their
    // grass, the river mouth and the axis flag are skipped, the infantry
    // without its animation is not drawn.
    for (int frame = 0; frame < 40; ++frame)
        view->Update(0.05f);
    const Picture shot = DrawFrame("missing-content", *view);
    RecordingCanvas canvas([this](const Image* image) { return NameOf(image); });
    // The RecordingCanvas names each drawn image through NameOf, and GetTile lists a tile's
    // entries as a number, a colon and that name, so the checks compare names rather than pixels.
    mapView->Render(false, false, canvas);
    // Forest at (1, 1) and mountains at (2, 1) keep only their grass entry.
    EXPECT_EQ(canvas.GetTile(1, 1), std::vector<std::string>{"0:data/terrain/grass/grass.png"});
    EXPECT_EQ(canvas.GetTile(2, 1), std::vector<std::string>{"0:data/terrain/grass/grass.png"});
    const std::vector<std::string> city = {"0:data/terrain/grass/grass.png", "4:data/terrain/city/city.png"};
    EXPECT_EQ(canvas.GetTile(3, 1), city);
    const std::vector<std::string> lake = {"0:data/terrain/lake/lake.png", "1:data/terrain/lake/transitions/lake-6-f0.png.png"};
    EXPECT_EQ(canvas.GetTile(2, 3), lake);
    EXPECT_TRUE(MissingContentLog::WasReported("data/terrain/river/river_to_lake/river_to_lake-r-f0.png.png"));
    EXPECT_TRUE(MissingContentLog::WasReported("data/terrain/flags/axis/flag.png"));

    // An attack without its animation is over at once: the view is idle.
    UnitView* tank = view->GetUnitView(game->GetUnit(6, 2)->GetUnitId());
    ASSERT_TRUE(tank);
    tank->DoAction(UnitView::ACTION_ATTACK);
    // With the attack animation absent, DoAction leaves the tank on its idle animation.
    EXPECT_EQ(tank->GetAnimationFile(), "data/unit_images/tank/allies/idle.anim");

    // The mini map skips the missing marker of the axis.
    RecordingCanvas mini([this](const Image* image) { return NameOf(image); });
    // With true as the first argument, the tile of the axis tank at (6, 4) keeps a single entry
    // with the 0 prefix, and no marker image follows it.
    mapView->Render(true, false, mini);
    const std::vector<std::string> axisTile = mini.GetTile(6, 4);
    ASSERT_EQ(axisTile.size(), 1u);
    EXPECT_EQ(axisTile[0].substr(0, 2), "0:");
    // A later Report of a file already logged returns false.
    EXPECT_TRUE(MissingContentLog::WasReported("data/mini_map2/central_unit.png"));

    // Each file is reported once.
    EXPECT_FALSE(MissingContentLog::Report("data/terrain/flags/axis/flag.png"));
}

TEST_F(MissingContentTest, HandlersSkipUnitsWithoutAView)
{
    Game* game = MakeEmptyMatch(8, 6);
    game->AddCommand(GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 3, 3));
    game->FlushCommands();
    std::unique_ptr<GameView> view(new GameView(game, false));
    UnitView* tank = view->GetUnitViews().front();
    const UnitId id = tank->GetUnitId();
    // A state took the view away (as the merge and boarding states do).
    view->RemoveUnitView(tank);
    // The view is taken out of GameView before it is deleted, so GetUnitView finds nothing for the
    // id.
    delete tank;
    EXPECT_EQ(view->GetUnitView(id), nullptr);
    // Every event below names the unit without a view, and the unload passes INVALID_UNIT_ID as
    // the transport.
    view->ReceiveEvent(GameEvent::MoveUndone(id, 2, 2));
    view->ReceiveEvent(GameEvent::UnitDoneTurn(id, true));
    Path path(3, 3);
    view->ReceiveEvent(GameEvent::UnitUnloadedFromTransport(INVALID_UNIT_ID, id, path));
    view->ReceiveEvent(GameEvent::UnitDestroyed(id));
    for (int frame = 0; frame < 5; ++frame)
        view->Update(0.02f);
    EXPECT_TRUE(view->GetUnitViews().empty());
}
