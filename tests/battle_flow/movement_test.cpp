#include "flow_fixture.h"

#include "audio/audio_sys.h"
#include "game/game.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/unit_ambushed.h"
#include "game_view/states/unit_moving.h"
#include "game_view/states/unit_selected.h"
#include "game_view/unit_view.h"
#include "gui/widgets/image_widget.h"

#include <SDL.h>

#include <filesystem>

using namespace GameViewStates;

namespace
{
    class MovementTest : public BattleFlowTest
    {
    };
}

TEST_F(MovementTest, EveryUnitTypeWalksToTheSoundOfItsKind)
{
    const char* const footsteps = "data/sounds/movement/footsteps.wav";
    const char* const air = "data/sounds/movement/air_vehicle.wav";
    const char* const ship = "data/sounds/movement/ship.wav";
    const char* const tank = "data/sounds/movement/tank.wav";
    const char* const vehicle = "data/sounds/movement/ground_vehicle.wav";
    const std::pair<UnitType, const char*> table[] = {
        {UNIT_TYPE_INFANTRY, footsteps},   {UNIT_TYPE_TANK, tank},          {UNIT_TYPE_ARTILLERY, vehicle},
        {UNIT_TYPE_SNIPER, footsteps},     {UNIT_TYPE_TRUCK, vehicle},      {UNIT_TYPE_FLAMETHROWER, footsteps},
        {UNIT_TYPE_ZEPPELIN, air},         {UNIT_TYPE_FIGHTER, air},        {UNIT_TYPE_ANTI_AIR, vehicle},
        {UNIT_TYPE_BATTLESHIP, ship},      {UNIT_TYPE_CRUISER, ship},       {UNIT_TYPE_TORPEDO_BOAT, ship},
        {UNIT_TYPE_TRANSPORT_SHIP, ship},  {UNIT_TYPE_BOMBER, air},         {UNIT_TYPE_MACHINE_GUN, vehicle},
    };
    for (const auto& entry : table)
        EXPECT_STREQ(UnitMoving::GetMovementSound(entry.first), entry.second) << entry.first;

    // A walk plays its sound looped and fades it when it ends.
    MatchBuilder board = GrassBoard();
    board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 2, 2);
    StartInTurn(LoadInTurn(board));
    ClickTile(2, 2);
    ASSERT_TRUE(RunUntilState<UnitSelected>(10));
    ClickTile(6, 2);
    ASSERT_TRUE(RunUntilState<UnitMoving>(10));
    ASSERT_TRUE(RunUntil([&] { return PlayingChannel(tank) >= 0; }, 10));
    ASSERT_TRUE(RunUntilState<UnitSelected>(300));
    // The fade runs in the mixer's own time, 150 ms, which only the clock
    // can wait for: the 10 s are a last guard for a mixer thread that a
    // busy machine holds back, not the time it takes.
    EXPECT_TRUE(RunUntil(
        [&] {
            SDL_Delay(10);
            return PlayingChannel(tank) < 0;
        },
        1000))
        << "the loop never faded";
}

TEST_F(MovementTest, AMoveWithoutItsSoundFadesNoOtherChannel)
{
    // Without the movement sounds the walk has no channel; a sound playing
    // elsewhere (here the music's stand-in, a looped effect) plays on.
    MatchBuilder board = GrassBoard();
    board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 2, 2);
    StartInTurn(LoadInTurn(board));
    const std::string other = "data/sounds/buy.wav";
    ASSERT_GE(AudioSys::GetSingleton()->PlaySound(other, true), 0);
    ClickTile(2, 2);
    ASSERT_TRUE(RunUntilState<UnitSelected>(10));
    // A missing file: the tank's sound is taken away under the walk.
    std::filesystem::remove(mFolder + "/data/sounds");
    std::filesystem::create_directories(mFolder + "/data/sounds");
    ClickTile(6, 2);
    ASSERT_TRUE(RunUntilState<UnitMoving>(10));
    ASSERT_TRUE(RunUntilState<UnitSelected>(300));
    Frames(30);
    EXPECT_GE(PlayingChannel(other), 0);
}

TEST_F(MovementTest, TheOtherSidesMoveIsWatchedFromItsEnd)
{
    // The axis is the other computer's (here without a connection, so the
    // test gives its commands); its tank drives as far as it can over the grass.
    MatchBuilder board({
        "........................",
        " ........................",
        "........................",
        " ........................",
        "........................",
        " ........................",
        "........................",
        " ........................",
        "........................",
        " ........................",
        "........................",
        " ........................",
        "........................",
        " ........................",
    });
    board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
    const UnitId tank = board.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 10, 10);
    StartInTurn(LoadInTurn(board, Player::TYPE_LOCAL_USER, Player::TYPE_REMOTE_USER, TEAM_AXIS));
    // The camera looks at a point a little too far left to show the end of
    // the path, so it glides there rather than jumps.
    Camera* camera = mView->GetCamera();
    int x = 0;
    int y = 0;
    mView->GetMapView()->GetTileCenter(14, 10, x, y);
    camera->SetTarget(static_cast<float>(x - 450), static_cast<float>(y), 0.0f, true);
    const float cameraY = camera->GetPosition().GetY();
    Frames(2);
    mGame->AddCommand(GameCommand::MoveUnit(tank, 14, 10));
    UnitMoving* moving = RunUntilState<UnitMoving>(10);
    ASSERT_TRUE(moving);
    EXPECT_EQ(camera->GetDestination().GetX(), x);
    EXPECT_EQ(camera->GetDestination().GetY(), cameraY);
    // The tank waits for the camera.
    UnitView* view = mView->GetUnitView(tank);
    EXPECT_FALSE(camera->IsAtDest());
    EXPECT_FALSE(view->IsFollowingPath());
    ASSERT_TRUE(RunUntil([&] { return view->IsFollowingPath(); }, 300));
    EXPECT_TRUE(camera->IsAtDest());
    // Then the turn rests: it is not this computer's to give orders in.
    EXPECT_TRUE(RunUntilState<TurnInProgress>(300));
    int tileX = 0;
    int tileY = 0;
    view->GetTile(tileX, tileY);
    EXPECT_EQ(std::make_pair(tileX, tileY), std::make_pair(14, 10));
}

TEST_F(MovementTest, AnAmbushedMoveEndsInItsBannerOnTheLastTile)
{
    // The axis infantry three tiles away is beyond the allied infantry's
    // sight; a move onto its tile stops short of it.
    MatchBuilder board = GrassBoard();
    const UnitId infantry = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
    board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 2);
    board.SetFogOfWar(true);
    StartInTurn(LoadInTurn(board));
    ClickTile(2, 2);
    ASSERT_TRUE(RunUntilState<UnitSelected>(10));
    ASSERT_EQ(Mark(5, 2), MapView::ACTION_INDICATOR_MOVE);
    ClickTile(5, 2);
    UnitAmbushed* ambushed = RunUntilState<UnitAmbushed>(300);
    ASSERT_TRUE(ambushed);
    const Path& walked = mLog->Records<GameEvent::UnitMoved>().back().GetPath();
    EXPECT_TRUE(mLog->Records<GameEvent::UnitMoved>().back().GetAmbushed());
    ASSERT_EQ(std::make_pair(walked.GetEndX(), walked.GetEndZ()), std::make_pair(4, 2));
    // The match waits under the banner, which shows over the last tile.
    EXPECT_FALSE(mView->GetUpdateGame());
    ASSERT_TRUE(RunUntil([&] { return ambushed->GetImage()->IsVisible(); }, 60));
    int x = 0;
    int y = 0;
    mView->GetMapView()->GetTileCenterScreenCoords(4, 2, x, y);
    const ImageWidget* image = ambushed->GetImage();
    EXPECT_EQ(image->GetX() + image->GetSizeX() / 2, x);
    EXPECT_NEAR(image->GetY() + image->GetSizeY() / 2, y, 3);
    Shot("movement-ambushed");
    // The unit shows the match's state after the ambush: it is done.
    EXPECT_TRUE(RunUntilState<TurnInProgress>(120));
    EXPECT_TRUE(mView->GetUpdateGame());
    EXPECT_TRUE(mView->GetUnitView(infantry)->IsDisabled());
    EXPECT_FALSE(mGame->IsInFogOfWar(5, 2, TEAM_ALLIES));
}
