#include "flow_fixture.h"

#include "game/campaign_progress.h"
#include "game/game.h"
#include "game/game_settings.h"
#include "game/mission_info.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/turn_start.h"
#include "game_view/terrain_info_widget.h"
#include "game_view/unit_info_widget.h"
#include "game_view/unit_view.h"
#include "gui/gui.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "support/test_paths.h"

#include <filesystem>
#include <fstream>
#include <map>

using GameViewStates::TurnInProgress;
using GameViewStates::TurnStart;

namespace
{
    // Two allied infantry and an axis one on grass.
    MatchBuilder SmallBoard()
    {
        MatchBuilder board({
            "........",
            " ........",
            "........",
            " ........",
            "........",
            " ........",
        });
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
        board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 3, 3);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 6, 2);
        return board;
    }

    std::unique_ptr<MissionInfo> MissionFile(const std::string& lines)
    {
        const std::string path = TestPaths::MakeScratchFolder("flow-mission") + "/mission.mis";
        std::ofstream(path) << lines;
        return std::unique_ptr<MissionInfo>(MissionInfo::LoadFromMisFile(path));
    }

    // Tells from a screenshot whether anything stands drawn on a grass
    // tile: the middle of the tile, where only its own pictures reach, is
    // compared with its grass picture, under the fog picture when fogged.
    class BareGrass
    {
    public:
        explicit BareGrass(const MapView& map) : mMap(map), mFog(Picture::LoadPng("data/terrain/fog_of_war.png"))
        {
            ImageManager* images = RenderSys::GetSingleton()->GetImageManager();
            for (const auto& entry : std::filesystem::directory_iterator("data/terrain/grass"))
            {
                if (entry.path().extension() != ".png")
                    continue;
                const std::string path = "data/terrain/grass/" + entry.path().filename().string();
                mPictures[images->GetImage(path)] = Picture::LoadPng(path);
            }
        }

        // The middle of the tile on screen clear of the widget's box.
        bool IsClearOf(const Widget& widget, int tileX, int tileY) const
        {
            int centreX = 0;
            int centreY = 0;
            mMap.GetTileCenterScreenCoords(tileX, tileY, centreX, centreY);
            return centreX - HALF_X >= 0 && centreX + HALF_X < 1024 && centreY - HALF_Y >= 0 &&
                   centreY + HALF_Y < 768 &&
                   (centreX + HALF_X < widget.GetX() || centreX - HALF_X >= widget.GetX() + widget.GetSizeX() ||
                    centreY + HALF_Y < widget.GetY() || centreY - HALF_Y >= widget.GetY() + widget.GetSizeY());
        }

        // The share of the tile's middle that shows the bare grass: near 1
        // when nothing is drawn on it.
        double Share(const Picture& shot, int tileX, int tileY, bool fogged) const
        {
            auto found = mPictures.find(mMap.GetTerrainImage(tileX, tileY, TERRAIN_TYPE_GRASS, TEAM_NOBODY));
            if (found == mPictures.end() || mFog.IsEmpty())
            {
                ADD_FAILURE() << "no grass or fog picture";
                return 0.0;
            }
            const Picture& grass = found->second;
            int centreX = 0;
            int centreY = 0;
            mMap.GetTileCenterScreenCoords(tileX, tileY, centreX, centreY);
            int alike = 0;
            int count = 0;
            for (int dy = -HALF_Y; dy <= HALF_Y; ++dy)
            {
                for (int dx = -HALF_X; dx <= HALF_X; ++dx)
                {
                    // Both pictures are drawn centred on the tile.
                    Rgb expected = grass.GetRgb((grass.GetWidth() + 1) / 2 + dx, (grass.GetHeight() + 1) / 2 + dy);
                    if (fogged)
                    {
                        const int x = (mFog.GetWidth() + 1) / 2 + dx;
                        const int y = (mFog.GetHeight() + 1) / 2 + dy;
                        const Rgb fog = mFog.GetRgb(x, y);
                        const int a = mFog.GetAlpha(x, y);
                        expected = {(fog.r * a + expected.r * (255 - a)) / 255, (fog.g * a + expected.g * (255 - a)) / 255,
                                    (fog.b * a + expected.b * (255 - a)) / 255};
                    }
                    ++count;
                    if (shot.IsNear(centreX + dx, centreY + dy, expected, 6))
                        ++alike;
                }
            }
            return static_cast<double>(alike) / count;
        }

    private:
        // The middle of a tile, which only its own pictures reach.
        static const int HALF_X = 24;
        static const int HALF_Y = 20;

        const MapView& mMap;
        Picture mFog;
        std::map<const Image*, Picture> mPictures;
    };

    class TurnFlowTest : public BattleFlowTest
    {
    protected:
        // The time from the banner's first frame until the match runs
        // again; `during` acts a few frames in.
        float TimeUntilTurnStarts(const std::function<void()>& during)
        {
            EXPECT_TRUE(RunUntilState<TurnStart>(60));
            EXPECT_FALSE(mView->GetUpdateGame());
            const int start = mFrameCount;
            Frames(10);
            during();
            RunUntil([&] { return mView->GetUpdateGame(); }, 600);
            return (mFrameCount - start) * FRAME;
        }
    };
}

TEST_F(TurnFlowTest, BannerHoldsByTheGameSpeedAndEndsOnSpaceOrEscapeButNotOnAClick)
{
    struct Case
    {
        int speed;
        const char* input;
        float hold;
    };
    const Case cases[] = {
        {100, "", 1.0f},
        {50, "", 2.0f},
        {0, "", 3.0f},
        {50, "space", 0.0f},
        {50, "Escape", 0.0f},
        {100, "click", 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.speed) + " " + c.input);
        GameSettings::GetSingleton()->SetGameSpeed(c.speed);
        MatchBuilder board = SmallBoard();
        StartView(LoadInTurn(board));
        const std::string input = c.input;
        const float time = TimeUntilTurnStarts([&] {
            if (input == "click")
                ClickScreen(500, 300);
            else if (!input.empty())
                PressKey(input);
        });
        if (c.hold > 0.0f)
            EXPECT_NEAR(time, c.hold, 3 * FRAME);
        else
            EXPECT_LT(time, 0.4f);
        EXPECT_TRUE(RunUntilState<TurnInProgress>(5));
        CloseView();
    }
}

TEST_F(TurnFlowTest, BannerNamesTheSideAndTheTurnAndWhoseTurnOnlyWhereItIsNotPlain)
{
    struct Case
    {
        const char* name;
        Player::Type allies;
        Player::Type axis;
        Team team;
        const char* mission; // extra lines of the mission file
        bool campaign;
        const char* teamLine;
        const char* turnLine;
    };
    const Case cases[] = {
        {"hotseat", Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER, TEAM_ALLIES, "", false, "Allied Forces",
         "Turn 1"},
        {"against the computer", Player::TYPE_LOCAL_USER, Player::TYPE_CPU, TEAM_ALLIES, "", false,
         "Allied Forces", "Turn 1 (Your Turn)"},
        {"the computer's turn", Player::TYPE_LOCAL_USER, Player::TYPE_CPU, TEAM_AXIS, "", false, "Central Army",
         "Turn 1 (Opponent's Turn)"},
        {"tutorial", Player::TYPE_LOCAL_USER, Player::TYPE_CPU, TEAM_ALLIES,
         "tutorial=data/missions/tutorial/none.tut\n", false, "Allied Forces", "Turn 1"},
        {"campaign", Player::TYPE_LOCAL_USER, Player::TYPE_CPU, TEAM_ALLIES, "", true, "Allied Forces", "Turn 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<MissionInfo> mission =
            MissionFile(std::string("type=versus\nname=Flow\nmap=data/missions/unused.map\nmusic=none.mp3\n") +
                        c.mission);
        ASSERT_TRUE(mission);
        std::unique_ptr<CampaignProgress> campaign(c.campaign ? CampaignProgress::StartNew("Flow") : nullptr);
        MatchBuilder board = SmallBoard();
        board.SetPlayerType(TEAM_ALLIES, c.allies);
        board.SetPlayerType(TEAM_AXIS, c.axis);
        board.SetState(Game::STATE_TURN_IN_PROGRESS);
        board.SetCurrentTeam(c.team);
        StartView(board.Load(*mission, campaign.get()));
        TurnStart* banner = RunUntilState<TurnStart>(60);
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->GetTeamLine()->GetText(), c.teamLine);
        EXPECT_EQ(banner->GetTurnLine()->GetText(), c.turnLine);
        CloseView();
    }
}

TEST_F(TurnFlowTest, BannerLayout)
{
    MatchBuilder board = SmallBoard();
    StartView(LoadInTurn(board, Player::TYPE_LOCAL_USER, Player::TYPE_CPU));
    TurnStart* banner = RunUntilState<TurnStart>(60);
    ASSERT_TRUE(banner);
    const TextWidget* team = banner->GetTeamLine();
    const TextWidget* turn = banner->GetTurnLine();
    EXPECT_EQ(team->GetFont()->GetPointSize(), 36);
    EXPECT_EQ(turn->GetFont()->GetPointSize(), 18);
    const Colour white = team->GetColour();
    EXPECT_EQ(white.r + white.g + white.b + white.a, 4.0f);
    EXPECT_EQ(turn->GetColour().r, 0.7f);
    EXPECT_EQ(team->GetX(), (1024 - team->GetSizeX()) / 2);
    EXPECT_EQ(turn->GetX(), (1024 - turn->GetSizeX()) / 2);
    EXPECT_EQ(turn->GetY(), team->GetY() + team->GetSizeY());
    // The metal frame: 100 px beside the wider line, 5 above and below.
    const FrameWidget* frame = banner->GetFrame();
    EXPECT_LE(frame->GetX(), std::min(team->GetX(), turn->GetX()) - 100);
    EXPECT_GE(frame->GetX() + frame->GetSizeX(),
              std::max(team->GetX() + team->GetSizeX(), turn->GetX() + turn->GetSizeX()) + 100);
    EXPECT_LE(frame->GetY(), team->GetY() - 5);
    EXPECT_GE(frame->GetY() + frame->GetSizeY(), turn->GetY() + turn->GetSizeY() + 5);
    // Centred vertically as a whole.
    EXPECT_EQ(banner->GetY(), (768 - banner->GetSizeY()) / 2);
    // Once the opening wipe has gone (half a second of the banner's one).
    ASSERT_TRUE(RunUntil([&] { return mView->IsWipeComplete(); }, 60));
    ASSERT_EQ(CurrentState<TurnStart>(), banner);
    Shot("turn-banner");
    EXPECT_FALSE(Gui::GetSingleton()->IsMousePointerVisible());
}

// In a hotseat match with fog of war the person who ends a turn may still be
// at the screen while the next side's banner shows. From the end of the turn
// until that banner has gone the map is fogged all over and no unit of
// either side is drawn; the next side's own view comes after its banner.
// Without fog, nothing is hidden.
TEST_F(TurnFlowTest, AHotseatTurnWithFogIsHandedOverOnAFoggedMapWithoutUnits)
{
    for (bool fog : {true, false})
    {
        SCOPED_TRACE(fog ? "fog" : "no fog");
        const std::string name = fog ? "fog" : "clear";
        // Each side's two units stand beyond the other's sight, in rows
        // that neither the banner nor the side bar covers.
        MatchBuilder board(12, 7);
        const std::vector<UnitId> allies = {board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 2),
                                            board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 2, 4)};
        const std::vector<UnitId> axis = {board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 10, 2),
                                          board.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 9, 4)};
        board.SetFogOfWar(fog);
        StartInTurn(LoadInTurn(board));
        const MapView* map = mView->GetMapView();
        const BareGrass bare(*map);
        // The pointer rests on the side bar, away from every tile looked at.
        PointAtScreen(400, 740);

        // Whether each listed unit is drawn on its tile: its tile shows more
        // than the bare grass, fogged or not as the screen's fog says.
        auto drawn = [&](const Picture& shot, const std::vector<UnitId>& units) {
            std::vector<bool> result;
            for (UnitId id : units)
            {
                const Unit* unit = mGame->GetUnit(id);
                const int x = unit->GetTileX();
                const int y = unit->GetTileY();
                EXPECT_TRUE(bare.IsClearOf(*mView->GetSideBarWidget(), x, y));
                result.push_back(bare.Share(shot, x, y, map->GetFogOfWar(x, y)) < 0.9);
            }
            return result;
        };
        const std::vector<bool> yes = {true, true};
        const std::vector<bool> no = {false, false};

        // The allies' turn: their own units, the axis hidden in their fog.
        const Picture alliedTurn = Shot("hotseat-allies-" + name);
        EXPECT_EQ(drawn(alliedTurn, allies), yes);
        EXPECT_EQ(drawn(alliedTurn, axis), fog ? no : yes);

        // End Turn. From the frame the turn ends in to the banner's end,
        // every tile is fogged and no unit can be seen.
        PressKey("Return");
        bool handedOver = true;
        TurnStart* banner = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            if (mGame->GetCurrentTeam() == TEAM_AXIS)
            {
                for (int y = 0; y < map->GetTileCountY(); ++y)
                    for (int x = 0; x < map->GetTileCountX(); ++x)
                        handedOver = handedOver && map->GetFogOfWar(x, y) == fog;
                for (const UnitView* view : mView->GetUnitViews())
                    handedOver = handedOver && view->CanBeSeen() != fog;
            }
            return (banner = CurrentState<TurnStart>()) != nullptr;
        }, 30));
        EXPECT_TRUE(handedOver);
        const Picture handOver = Shot("hotseat-hand-over-" + name);
        EXPECT_EQ(drawn(handOver, allies), fog ? no : yes);
        EXPECT_EQ(drawn(handOver, axis), fog ? no : yes);
        if (fog)
        {
            // Every tile in sight, units' and empty ones alike, shows the fog
            // over the bare grass.
            int looked = 0;
            for (int y = 0; y < map->GetTileCountY(); ++y)
            {
                for (int x = 0; x < map->GetTileCountX(); ++x)
                {
                    if (!bare.IsClearOf(*banner, x, y) || !bare.IsClearOf(*mView->GetSideBarWidget(), x, y))
                        continue;
                    ++looked;
                    EXPECT_GT(bare.Share(handOver, x, y, true), 0.97) << x << "," << y;
                }
            }
            EXPECT_GT(looked, 30);
        }

        // Past the banner, the axis's own view: its units, the allies
        // hidden in its fog.
        PressKey("space");
        ASSERT_TRUE(RunUntilState<TurnInProgress>(60));
        const Picture axisTurn = Shot("hotseat-axis-" + name);
        EXPECT_EQ(drawn(axisTurn, axis), yes);
        EXPECT_EQ(drawn(axisTurn, allies), fog ? no : yes);
        CloseView();
    }
}
