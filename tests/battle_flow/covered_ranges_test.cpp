#include "flow_fixture.h"

#include "game/game.h"
#include "game/tile_list.h"
#include "game/unit.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/unit_selected.h"
#include "game_view/terrain_info_widget.h"
#include "game_view/tutorial_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "support/screen/widget_box.h"
#include "support/test_paths.h"

#include <filesystem>
#include <map>

// Ctrl's attack ranges follow the tile the pointer points at, and the lesson
// panel and the side bar hide the tiles under them: there the pointer is on
// no tile, as off the map. Every visible unit's tile is marked, and the
// terrain panel goes on telling of the tile last pointed at in the open, as
// it does without Ctrl; the part of a tile that shows beside them is pointed
// at as ever.
namespace
{
    const char* const LESSON = "data/missions/ranges.tut";

    // A unit whose tile the cover's edge crosses, its terrain unlike the
    // grass pointed at before.
    struct Cover
    {
        const char* mName;
        bool mPanel;
        int mTileX;
        int mTileY;
        const char* mTerrain;
    };

    // The artillery's tile under the panel's right edge, the infantry's
    // under the side bar's top.
    const Cover COVERS[] = {
        {"lesson-panel", true, 8, 2, "Forest"},
        {"side-bar", false, 5, 10, "Mountains"},
    };

    class CoveredRangesTest : public BattleFlowTest
    {
    protected:
        // The missions folder is the test's own, to hold the lesson's text.
        std::set<std::string> GetLeftOut() const override { return {"missions"}; }

        // The board of a tutorial mission, with its panel, in the allies' turn.
        void StartLesson()
        {
            std::filesystem::create_directories("data/missions");
            TestPaths::WriteWholeFile(LESSON, "Hold Ctrl to see how far the enemy fires.");
            MatchBuilder board({
                "............",
                " ............",
                "........f...",
                " ............",
                "............",
                " ............",
                "............",
                " ............",
                "............",
                " ............",
                ".....m......",
                " ............",
            });
            board.AddUnit(UNIT_TYPE_ARTILLERY, TEAM_AXIS, 8, 2);
            board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 5, 10);
            board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, TANK_X, TANK_Y);
            board.SetPlayerType(TEAM_ALLIES, Player::TYPE_LOCAL_USER);
            board.SetPlayerType(TEAM_AXIS, Player::TYPE_LOCAL_USER);
            board.SetState(Game::STATE_TURN_IN_PROGRESS);
            board.SetCurrentTeam(TEAM_ALLIES);
            TestMissionValues mission;
            mission.mType = "tutorial";
            mission.mTutorial = LESSON;
            StartInTurn(board.Load(*MakeTestMission(mission)));
            ASSERT_TRUE(mView->GetTutorialWidget());
        }

        // The panel dragged sideways by its text until its right edge lies
        // 20 pixels right of the tile's centre.
        void DragThePanelOver(int tileX, int tileY)
        {
            TutorialWidget* panel = mView->GetTutorialWidget();
            int centreX = 0;
            int centreY = 0;
            mView->GetMapView()->GetTileCenterScreenCoords(tileX, tileY, centreX, centreY);
            const int shift = centreX + 20 - (panel->GetX() + panel->GetSizeX());
            const int grabX = panel->GetPageText()->GetX() + 100;
            const int grabY = panel->GetPageText()->GetY() + 10;
            PointAtScreen(grabX, grabY);
            ASSERT_TRUE(InProcessDisplay::GetInput().MouseDown(1));
            Frames(3);
            PointAtScreen(grabX + shift, grabY);
            ASSERT_TRUE(InProcessDisplay::GetInput().MouseUp(1));
            Frames(3);
            ASSERT_EQ(centreX + 20, panel->GetX() + panel->GetSizeX());
        }

        // A point of the tile on the cover and one beside it: across the
        // panel's right edge, across the bar's top.
        void FindPoints(const Cover& cover, int& coveredX, int& coveredY, int& openX, int& openY)
        {
            mView->GetMapView()->GetTileCenterScreenCoords(cover.mTileX, cover.mTileY, coveredX, coveredY);
            openX = coveredX;
            openY = coveredY;
            if (cover.mPanel)
            {
                openX += 30;
            }
            else
            {
                coveredY = mView->GetSideBarWidget()->GetY() + 12;
                openY = mView->GetSideBarWidget()->GetY() - 6;
            }
            const Box box = cover.mPanel ? BoxOf(mView->GetTutorialWidget()) : BoxOf(mView->GetSideBarWidget());
            ASSERT_TRUE(Contains(box, coveredX, coveredY));
            ASSERT_FALSE(Contains(box, openX, openY));
        }

        static bool Contains(const Box& box, int x, int y)
        {
            return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
        }

        // The marks of a pointer on no tile: every unit's tile.
        std::string NoTileMarks() const
        {
            std::map<std::pair<int, int>, int> marks;
            for (const Unit* unit : {mGame->GetUnit(8, 2), mGame->GetUnit(5, 10), mGame->GetUnit(TANK_X, TANK_Y)})
                marks[{unit->GetTileX(), unit->GetTileY()}] = MapView::ACTION_INDICATOR_ATTACK_RANGE_ORIGIN;
            return Board(marks);
        }

        // The marks over the unit: every tile it could fire at, and its own.
        std::string RangeMarks(int tileX, int tileY) const
        {
            TileList range;
            mGame->GetListOfTilesThatUnitCanPotentiallyAttack(mGame->GetUnit(tileX, tileY), range, false);
            EXPECT_FALSE(range.empty());
            std::map<std::pair<int, int>, int> marks;
            for (const Tile& tile : range)
                marks[{tile.x, tile.y}] = MapView::ACTION_INDICATOR_ATTACK_RANGE;
            marks[{tileX, tileY}] = MapView::ACTION_INDICATOR_ATTACK_RANGE_ORIGIN;
            return Board(marks);
        }

        // The marks as Marks() writes them.
        std::string Board(const std::map<std::pair<int, int>, int>& marks) const
        {
            std::string text;
            for (int y = 0; y < mGame->GetMap()->GetTileCountY(); ++y)
            {
                if (y > 0)
                    text += '|';
                for (int x = 0; x < mGame->GetMap()->GetTileCountX(); ++x)
                {
                    auto found = marks.find({x, y});
                    text += found == marks.end() ? '.' : "0123456789abcdefg"[found->second];
                }
            }
            return text;
        }

        // The terrain panel's title, empty while it is hidden.
        std::string TerrainShown() const
        {
            const TerrainInfoWidget* terrain = mView->GetSideBarWidget()->GetTerrainInfoWidget();
            return terrain->IsVisible() ? terrain->GetTitleText()->GetText() : std::string();
        }

        static constexpr int TANK_X = 3;
        static constexpr int TANK_Y = 6;
        // Open grass, no unit.
        static constexpr int GRASS_X = 3;
        static constexpr int GRASS_Y = 4;
    };
}

TEST_F(CoveredRangesTest, OnThePanelAndTheBarCtrlPointsAtNoTileAndBesideThemAtTheTile)
{
    for (const Cover& cover : COVERS)
    {
        for (bool selected : {false, true})
        {
            SCOPED_TRACE(std::string(cover.mName) + (selected ? ", a unit selected" : ", in the turn"));
            StartLesson();
            if (cover.mPanel)
                ASSERT_NO_FATAL_FAILURE(DragThePanelOver(cover.mTileX, cover.mTileY));
            if (selected)
            {
                ClickTile(TANK_X, TANK_Y);
                ASSERT_TRUE(RunUntilState<GameViewStates::UnitSelected>(10));
            }
            int coveredX = 0;
            int coveredY = 0;
            int openX = 0;
            int openY = 0;
            ASSERT_NO_FATAL_FAILURE(FindPoints(cover, coveredX, coveredY, openX, openY));
            int tileX = 0;
            int tileY = 0;
            const MapView* map = mView->GetMapView();
            ASSERT_TRUE(map->Pick(coveredX, coveredY, tileX, tileY));
            ASSERT_EQ(std::make_pair(cover.mTileX, cover.mTileY), std::make_pair(tileX, tileY));
            ASSERT_TRUE(map->Pick(openX, openY, tileX, tileY));
            ASSERT_EQ(std::make_pair(cover.mTileX, cover.mTileY), std::make_pair(tileX, tileY));
            const std::string stateMarks = Marks();

            // Ctrl pressed with the pointer on the cover, grass pointed at
            // last.
            PointAt(GRASS_X, GRASS_Y);
            ASSERT_EQ("Grass", TerrainShown());
            PointAtScreen(coveredX, coveredY);
            HoldKey("ctrl");
            EXPECT_EQ(NoTileMarks(), Marks());
            EXPECT_EQ("Grass", TerrainShown());
            Shot(std::string("covered-ranges-ctrl-on-the-") + cover.mName + (selected ? "-selected" : ""));

            // Beside the cover, on the same tile.
            PointAtScreen(openX, openY);
            EXPECT_EQ(RangeMarks(cover.mTileX, cover.mTileY), Marks());
            EXPECT_EQ(cover.mTerrain, TerrainShown());
            Shot(std::string("covered-ranges-ctrl-beside-the-") + cover.mName + (selected ? "-selected" : ""));

            // Back onto the cover, Ctrl held.
            PointAtScreen(coveredX, coveredY);
            EXPECT_EQ(NoTileMarks(), Marks());
            EXPECT_EQ(cover.mTerrain, TerrainShown());

            ReleaseKey("ctrl");
            EXPECT_EQ(stateMarks, Marks());
            CloseView();
        }
    }
}
