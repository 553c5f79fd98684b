/*
 * Backs the battle-flow fixture: every test runs in its own scratch folder linked to the built
 * content, with the screen services started. Tests drive the game by real pointer and key events,
 * each followed by fixed-step frames until the GUI has read it. StartView hands a match to a new
 * GameView and hooks the event log to it, and CloseView and TearDown undo that, the log first.
 * State, mark and sound queries then read back what those frames produced.
 */
#include "flow_fixture.h"

#include "application/application.h"
#include "audio/audio_sys.h"
#include "game/game.h"
#include "game/game_settings.h"
#include "game_view/game_view.h"
#include "game_view/game_view_state.h"
#include "game_view/map_view.h"
#include "game_view/states/turn_in_progress.h"
#include "gui/gui.h"
#include "input/mouse.h"
#include "support/screen/game_folder.h"
#include "support/screen/screen_services.h"
#include "support/test_paths.h"

#include <filesystem>
#include <vector>

namespace
{
    ::testing::Environment* const gDisplay = ::testing::AddGlobalTestEnvironment(new InProcessDisplay());

    // xdotool's events are on the server when it returns; SDL reads them at
    // the next poll, which one frame may miss.
    const int INPUT_FRAMES = 3;
}

void BattleFlowTest::SetUp()
{
    namespace fs = std::filesystem;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder is named after suite and test; any '/' is replaced so the name stays one path
    // component.
    std::string name = std::string("flow-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
        if (c == '/')
            c = '-';
    mFolder = TestPaths::MakeScratchFolder(name);
    const std::set<std::string> leftOut = GetLeftOut();
    // The left-out folders and savegames are not linked in, so the test supplies its own;
    // savegames is made empty, so saves land in the scratch folder.
    std::vector<std::string> own(leftOut.begin(), leftOut.end());
    own.push_back("savegames");
    LinkBuiltEntries(TestPaths::Built("data"), mFolder + "/data", own);
    fs::create_directories(mFolder + "/data/savegames");
    // The working folder changes for the whole test, and TearDown restores it.
    mPreviousFolder = fs::current_path().string();
    fs::current_path(mFolder);

    ASSERT_TRUE(ScreenServices::StartAll(ScreenServices::WITH_CARDS));
    GameSettings::GetSingleton()->SetGameSpeed(100);
}

void BattleFlowTest::TearDown()
{
    // The log is dropped before the services stop, since it holds a reference to the match that
    // StopAll deletes.
    mLog.reset();
    // The GUI's group deletes the screen, and the screen its match.
    ScreenServices::StopAll();
    std::error_code error;
    // The error_code overload keeps a failed change of folder from throwing in TearDown.
    std::filesystem::current_path(mPreviousFolder, error);
}

GameView* BattleFlowTest::StartView(std::unique_ptr<Game> game)
{
    // The raw pointer is taken before release, since the view takes ownership of the match; both
    // pointers stay valid until CloseView or TearDown.
    mGame = game.get();
    mView = new GameView(game.release(), true);
    mLog.reset(new GameEventLog(*mGame));
    return mView;
}

GameView* BattleFlowTest::StartInTurn(std::unique_ptr<Game> game)
{
    StartView(std::move(game));
    EXPECT_TRUE(RunUntilState<GameViewStates::TurnInProgress>(300)) << "no turn state";
    // Clearing drops events from loading and opening, so tests see only their own.
    mLog->Clear();
    return mView;
}

void BattleFlowTest::CloseView()
{
    mLog.reset();
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(mView);
    // One frame runs after the view leaves the GUI; only then are the fixture's pointers nulled.
    Frame();
    mView = nullptr;
    mGame = nullptr;
}

void BattleFlowTest::Frame(float dt)
{
    ++mFrameCount;
    Application::ProcessEvents();
    Application::UpdateFrame(dt);
}

void BattleFlowTest::Frames(int count, float dt)
{
    for (int i = 0; i < count; ++i)
        Frame(dt);
}

// The condition is checked before each frame and once after the last. A true condition costs no
// frame, and maxFrames 10 runs at most 10 frames with 11 checks.
bool BattleFlowTest::RunUntil(const std::function<bool()>& condition, int maxFrames, float dt)
{
    for (int frame = 0; frame < maxFrames; ++frame)
    {
        if (condition())
            return true;
        Frame(dt);
    }
    return condition();
}

GameViewState* BattleFlowTest::GetState() const
{
    return mView ? mView->GetState() : nullptr;
}

void BattleFlowTest::PointAtScreen(int x, int y)
{
    ASSERT_TRUE(InProcessDisplay::GetInput().MouseMove(x, y));
    Mouse* mouse = Mouse::GetSingleton();
    // Waits up to 200 frames for the mouse singleton to report the exact point, then runs one more
    // frame.
    ASSERT_TRUE(RunUntil([&] { return mouse->GetX() == x && mouse->GetY() == y; }, 200));
    Frame();
}

void BattleFlowTest::PointAt(int tileX, int tileY)
{
    int x = 0;
    int y = 0;
    mView->GetMapView()->GetTileCenterScreenCoords(tileX, tileY, x, y);
    PointAtScreen(x, y);
}

void BattleFlowTest::ClickScreen(int x, int y, int button)
{
    PointAtScreen(x, y);
    // The pointer is moved first so the click lands where the mouse already is.
    ASSERT_TRUE(InProcessDisplay::GetInput().Click(button));
    Frames(INPUT_FRAMES);
}

void BattleFlowTest::ClickTile(int tileX, int tileY, int button)
{
    int x = 0;
    int y = 0;
    mView->GetMapView()->GetTileCenterScreenCoords(tileX, tileY, x, y);
    ClickScreen(x, y, button);
}

void BattleFlowTest::ClickTileWith(const std::string& modifier, int tileX, int tileY)
{
    int x = 0;
    int y = 0;
    mView->GetMapView()->GetTileCenterScreenCoords(tileX, tileY, x, y);
    PointAtScreen(x, y);
    // The modifier is held across the click's frames and released only afterwards.
    HoldKey(modifier);
    ASSERT_TRUE(InProcessDisplay::GetInput().Click(1));
    Frames(INPUT_FRAMES);
    ReleaseKey(modifier);
}

void BattleFlowTest::PressKey(const std::string& key)
{
    HoldKey(key);
    ReleaseKey(key);
}

void BattleFlowTest::HoldKey(const std::string& key)
{
    ASSERT_TRUE(InProcessDisplay::GetInput().KeyDown(key));
    Frames(INPUT_FRAMES);
}

void BattleFlowTest::ReleaseKey(const std::string& key)
{
    ASSERT_TRUE(InProcessDisplay::GetInput().KeyUp(key));
    Frames(INPUT_FRAMES);
}

Picture BattleFlowTest::Shot(const std::string& name)
{
    // Drawn now, since Frame only runs the update half of the loop.
    Application::DrawFrame();
    Picture frame = CaptureShownFrame();
    frame.SavePng(ScreenshotPath("flow-" + name));
    return frame;
}

int BattleFlowTest::TimesStarted(const std::string& sound)
{
    return AudioSys::GetSingleton()->GetTimesStarted(sound);
}

int BattleFlowTest::PlayingChannel(const std::string& sound)
{
    // The lowest channel playing the sound wins; -1 when none is.
    for (int channel = 0; channel < AudioSys::CHANNEL_COUNT; ++channel)
        if (AudioSys::GetSingleton()->IsPlayingSound(channel, sound))
            return channel;
    return -1;
}

int BattleFlowTest::Mark(int tileX, int tileY) const
{
    return mView->GetMapView()->GetActionIndicator(tileX, tileY);
}

std::string BattleFlowTest::Marks() const
{
    const MapView* map = mView->GetMapView();
    std::string text;
    for (int y = 0; y < map->GetTileCountY(); ++y)
    {
        if (y > 0)
            text += '|';
        for (int x = 0; x < map->GetTileCountX(); ++x)
        {
            const int mark = map->GetActionIndicator(x, y);
            // Mark 0 prints '.', any other mark the character at its own index, so 10 prints 'a'.
            text += mark == 0 ? '.' : "0123456789abcdefg"[mark];
        }
    }
    return text;
}

MatchBuilder MakeBoard(const std::vector<std::string>& rows)
{
    return MatchBuilder(rows);
}

MatchBuilder GrassBoard()
{
    return MatchBuilder({
        "..........",
        " ..........",
        "..........",
        " ..........",
        "..........",
    });
}

// Both player types, the turn state and the current team are set before the load, which uses
// default mission values.
std::unique_ptr<Game> LoadInTurn(MatchBuilder& board, Player::Type alliesType, Player::Type axisType, Team team)
{
    board.SetPlayerType(TEAM_ALLIES, alliesType);
    board.SetPlayerType(TEAM_AXIS, axisType);
    board.SetState(Game::STATE_TURN_IN_PROGRESS);
    board.SetCurrentTeam(team);
    return board.Load(*MakeTestMission(TestMissionValues()));
}
