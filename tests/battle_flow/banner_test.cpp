/*
 * Drives the game view through the banners shown while a turn is set up: a building capture, a
 * unit repair and city income. Each case builds a board, runs frames until a given view state
 * appears, then checks that state's widgets, timing, sounds and displayed money. BannerTest loads
 * the board at the set-up of a team's turn and presses Space past the turn banner. While a banner
 * is up the match is paused (GetUpdateGame is false), and the match resumes once the banner
 * closes. BannerWithoutRepairPicturesTest loads without the repair pictures.
 */
#include "flow_fixture.h"

#include <SDL.h>

#include "audio/audio_sys.h"
#include "game/game.h"
#include "game/map.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/building_captured.h"
#include "game_view/states/show_money_from_cities.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/turn_start.h"
#include "game_view/states/unit_repaired.h"
#include "game_view/turn_info_widget.h"
#include "game_view/unit_view.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

#include <SDL.h>

using namespace GameViewStates;

namespace
{
    // Counted by TimesStarted in the repair case that gains no points.
    const char* const REPAIR_SOUND = "data/sounds/heal_repair.wav";

    class BannerTest : public BattleFlowTest
    {
    protected:
        // A board at the set-up of a turn of `team`, both sides people here
        // unless the other side is said to be the other computer's.
        std::unique_ptr<Game> AtTurnSetUp(MatchBuilder& board, Team team, Player::Type axis = Player::TYPE_LOCAL_USER)
        {
            board.SetPlayerType(TEAM_ALLIES, Player::TYPE_LOCAL_USER);
            board.SetPlayerType(TEAM_AXIS, axis);
            // Starting at turn set-up makes the view play the whole start sequence (turn banner,
            // capture, income, repair) before TurnInProgress.
            board.SetState(Game::STATE_SET_UP_TURN);
            board.SetCurrentTeam(team);
            return board.Load(*MakeTestMission(TestMissionValues()));
        }

        // Past the turn banner with Space.
        void SkipTurnBanner()
        {
            // A failed ASSERT here returns only from this helper, so the calling test goes on
            // after it.
            ASSERT_TRUE(RunUntilState<TurnStart>(30));
            PressKey("space");
        }


    };

    class BannerWithoutRepairPicturesTest : public BannerTest
    {
    protected:
        // Leaves out the "repair" pictures, so the repair banner has no image but must still count
        // its points.
        std::set<std::string> GetLeftOut() const override { return {"repair"}; }
    };
}

TEST_F(BannerTest, CaptureShowsTheTakenPartOrTheCapture)
{
    struct Case
    {
        const char* name;
        TerrainType terrain;
        int health;
        const char* text;
        const char* picture;
        const char* sound;
    };
    // The text is the infantry's health over a total, padded to two places: health 5 on the
    // capital gives " 5/20", and health 10 on the city gives "10/10".
    const Case cases[] = {
        {"part of a capital", TERRAIN_TYPE_CAPITAL_CITY, 5, " 5/20", "data/capturing/capturing.png",
         "data/sounds/capturing.wav"},
        {"a whole city", TERRAIN_TYPE_CITY, 10, "10/10", "data/capturing/captured.png", "data/sounds/captured.wav"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MatchBuilder board = GrassBoard();
        board.SetTerrain(4, 2, c.terrain, TEAM_AXIS);
        const UnitId infantry = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 2);
        board.GetUnit(infantry).SetHealth(c.health);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 8, 3);
        // Read before the view starts, so only this case's capture sound is counted.
        const int soundsBefore = TimesStarted(c.sound);
        StartView(AtTurnSetUp(board, TEAM_ALLIES));
        SkipTurnBanner();
        BuildingCaptured* banner = RunUntilState<BuildingCaptured>(30);
        ASSERT_TRUE(banner);
        // The banner pauses the match while it is up.
        EXPECT_FALSE(mView->GetUpdateGame());
        // The picture is not visible on the banner's first frame, so frames are run until it
        // shows.
        ASSERT_TRUE(RunUntil([&] { return banner->GetImage()->IsVisible(); }, 120));
        EXPECT_EQ(banner->GetImage()->GetImage(), RenderSys::GetSingleton()->GetImageManager()->GetImage(c.picture));
        EXPECT_EQ(banner->GetText()->GetText(), c.text);
        EXPECT_EQ(banner->GetText()->GetFont()->GetPointSize(), 24);
        // Only red and green are checked, and their sum must be zero; blue and alpha are left
        // free.
        EXPECT_EQ(banner->GetText()->GetColour().r + banner->GetText()->GetColour().g, 0.0f);
        // The text sits 74 px right of and 26 px below the picture's corner.
        EXPECT_EQ(banner->GetText()->GetX(), banner->GetImage()->GetX() + 74);
        EXPECT_EQ(banner->GetText()->GetY(), banner->GetImage()->GetY() + 26);
        EXPECT_EQ(TimesStarted(c.sound), soundsBefore + 1);
        // A building that changed hands flies its new flag at once.
        const bool taken = c.health == 10;
        EXPECT_EQ(mView->GetMapView()->GetOwner(4, 2), taken ? TEAM_ALLIES : TEAM_AXIS);
        int x = 0;
        int y = 0;
        mView->GetMapView()->GetTileCenterScreenCoords(4, 2, x, y);
        // The picture is centred across the captured tile's screen centre.
        EXPECT_EQ(banner->GetImage()->GetX() + banner->GetImage()->GetSizeX() / 2, x);
        Shot(std::string("banner-capture-") + (taken ? "whole" : "part"));
        // After its hold (1 s at speed 100) the match goes on.
        const int start = mFrameCount;
        ASSERT_TRUE(RunUntil([&] { return mView->GetUpdateGame(); }, 120));
        EXPECT_NEAR((mFrameCount - start) * FRAME, 1.0f, 3 * FRAME);
        EXPECT_TRUE(RunUntilState<TurnInProgress>(60));
        CloseView();
    }
}

TEST_F(BannerTest, RepairCountsItsPointsUpAndEscapeShowsThemAll)
{
    MatchBuilder board = GrassBoard();
    const UnitId tank = board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 4, 2);
    board.GetUnit(tank).SetHealth(4);
    StartInTurn(LoadInTurn(board));
    UnitView* view = mView->GetUnitView(tank);
    ASSERT_EQ(view->GetDisplayHealth(), 4);

    // Three points at speed 100: one at once, two more 0.5 s apart, then
    // 0.5 s more before the match goes on.
    mView->SetUpdateGame(false);
    UnitRepaired* repair = new UnitRepaired(mView, GameEvent::UnitRepaired(tank, 3, 2100));
    mView->SetState(repair);
    std::vector<int> shown;
    int resumed = -1;
    // Records the displayed health once a frame and stops on the first frame the match runs again,
    // or after 150 frames.
    for (int frame = 0; frame < 150 && resumed < 0; ++frame)
    {
        Frame();
        shown.push_back(view->GetDisplayHealth());
        if (mView->GetUpdateGame())
            resumed = frame;
    }
    ASSERT_GE(resumed, 0);
    // If a value is never shown, std::find returns end and the index equals shown.size(), which
    // makes the timing checks below fail.
    const int first = static_cast<int>(std::find(shown.begin(), shown.end(), 5) - shown.begin());
    const int second = static_cast<int>(std::find(shown.begin(), shown.end(), 6) - shown.begin());
    const int third = static_cast<int>(std::find(shown.begin(), shown.end(), 7) - shown.begin());
    // The first point must show within two frames of the banner starting.
    EXPECT_LE(first, 2);
    EXPECT_NEAR((second - first) * FRAME, 0.5f, 2 * FRAME);
    EXPECT_NEAR((third - second) * FRAME, 0.5f, 2 * FRAME);
    EXPECT_NEAR((resumed - third) * FRAME, 0.5f, 2 * FRAME);
    EXPECT_TRUE(repair->GetImage()->GetImage());
    Shot("banner-repair");

    // Escape: every point at once.
    view->SetDisplayHealth(4);
    mView->SetUpdateGame(false);
    repair = new UnitRepaired(mView, GameEvent::UnitRepaired(tank, 3, 2100));
    mView->SetState(repair);
    // After three frames only the first point (5) is shown.
    Frames(3);
    EXPECT_EQ(view->GetDisplayHealth(), 5);
    // Escape shows the remaining points at once and lets the match run in the same step.
    PressKey("Escape");
    EXPECT_EQ(view->GetDisplayHealth(), 7);
    EXPECT_TRUE(mView->GetUpdateGame());

    // No point gained: the sound once, the match goes on after a step.
    const int soundsBefore = TimesStarted(REPAIR_SOUND);
    mView->SetUpdateGame(false);
    // Zero points: the repair sound still plays once and the banner holds about 0.5 s.
    mView->SetState(new UnitRepaired(mView, GameEvent::UnitRepaired(tank, 0, 0)));
    Frames(2);
    EXPECT_EQ(TimesStarted(REPAIR_SOUND), soundsBefore + 1);
    const int start = mFrameCount;
    ASSERT_TRUE(RunUntil([&] { return mView->GetUpdateGame(); }, 60));
    EXPECT_NEAR((mFrameCount - start) * FRAME, 0.5f, 3 * FRAME);
    // Zero points leave the display at 7, where the Escape run left it.
    EXPECT_EQ(view->GetDisplayHealth(), 7);
}

TEST_F(BannerWithoutRepairPicturesTest, ARepairWithoutItsAnimationStillCountsItsPoints)
{
    MatchBuilder board = GrassBoard();
    const UnitId infantry = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 2);
    board.GetUnit(infantry).SetHealth(4);
    StartInTurn(LoadInTurn(board));
    UnitView* view = mView->GetUnitView(infantry);
    mView->SetUpdateGame(false);
    // Two points take the infantry from 4 to 6 even without its pictures.
    UnitRepaired* repair = new UnitRepaired(mView, GameEvent::UnitRepaired(infantry, 2, 200));
    mView->SetState(repair);
    ASSERT_TRUE(RunUntil([&] { return mView->GetUpdateGame(); }, 120));
    // Two points on health 4 must end the display at 6.
    EXPECT_EQ(view->GetDisplayHealth(), 6);
    EXPECT_FALSE(repair->GetImage()->GetImage());
}

TEST_F(BannerTest, MoneyShownFollowsIncomeAndRepairsAsTheirBannersClose)
{
    struct Case
    {
        const char* name;
        int cities;
        int money;
    };
    // With cities the income pays the repair; without, the side has
    // nothing to pay with and the repair is free.
    const Case cases[] = {{"income pays", 2, 0}, {"nothing to pay with", 0, 0}, {"money left", 1, 3000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MatchBuilder board = GrassBoard();
        for (int i = 0; i < c.cities; ++i)
            board.SetTerrain(1 + i, 1, TERRAIN_TYPE_CITY, TEAM_ALLIES);
        const UnitId tank = board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 4, 2);
        board.GetUnit(tank).SetHealth(5);
        board.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 5, 2);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 8, 3);
        board.SetMoney(TEAM_ALLIES, c.money);
        StartView(AtTurnSetUp(board, TEAM_ALLIES));
        const TurnInfoWidget* turnInfo = mView->GetSideBarWidget()->GetTurnInfoWidget();
        // The income's state lasts one frame: each frame is looked at.
        ASSERT_TRUE(RunUntilState<TurnStart>(30));
        bool sawIncome = false;
        UnitRepaired* repair = nullptr;
        // Checked every frame: while the income state is up, the sidebar still shows the old
        // money. The loop stops on the repair state.
        ASSERT_TRUE(RunUntil([&] {
            if (CurrentState<ShowMoneyFromCities>())
            {
                sawIncome = true;
                EXPECT_EQ(turnInfo->GetMoney(), c.money);
            }
            return (repair = CurrentState<UnitRepaired>()) != nullptr;
        }, 120));
        EXPECT_EQ(sawIncome, c.cities > 0);
        // For example, two cities and no money give 2000 shown once the income banner closes and
        // before the repair is paid.
        const int income = 1000 * c.cities;
        EXPECT_EQ(turnInfo->GetMoney(), c.money + income);
        ASSERT_TRUE(RunUntilState<TurnInProgress>(120));
        // Once the turn runs, the sidebar agrees with the game, whose money lies between 0 and the
        // money before the repair.
        EXPECT_EQ(turnInfo->GetMoney(), mGame->GetTeamMoney(TEAM_ALLIES));
        EXPECT_LE(mGame->GetTeamMoney(TEAM_ALLIES), c.money + income);
        EXPECT_GE(mGame->GetTeamMoney(TEAM_ALLIES), 0);
        CloseView();
    }
}

TEST_F(BannerTest, TheOtherSidesIncomeAndHiddenRepairsShowNothing)
{
    // The axis is the other computer's: its income is not this screen's to
    // show, and its repaired tank stands in the allies' fog.
    MatchBuilder board = GrassBoard();
    board.SetTerrain(8, 1, TERRAIN_TYPE_CITY, TEAM_AXIS);
    const UnitId tank = board.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 8, 3);
    board.GetUnit(tank).SetHealth(5);
    board.AddUnit(UNIT_TYPE_TRUCK, TEAM_AXIS, 7, 3);
    board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 2);
    board.SetFogOfWar(true);
    // The axis is a remote user, so the allies are the viewing side and its turn is set up without
    // local banners.
    StartView(AtTurnSetUp(board, TEAM_AXIS, Player::TYPE_REMOTE_USER));
    ASSERT_TRUE(RunUntilState<TurnStart>(30));
    bool sawBanner = false;
    ASSERT_TRUE(RunUntil([&] {
        // The flag is kept once set, so a banner that lasts only one frame is still caught.
        sawBanner = sawBanner || CurrentState<ShowMoneyFromCities>() || CurrentState<UnitRepaired>();
        return CurrentState<TurnInProgress>() != nullptr;
    }, 200));
    EXPECT_FALSE(sawBanner);
    // The game still paid the income and made the repair once each; only the screen stays silent.
    EXPECT_EQ(mLog->Records<GameEvent::GotMoneyFromCities>().size(), 1u);
    EXPECT_EQ(mLog->Records<GameEvent::UnitRepaired>().size(), 1u);
}
