#include "battle_fixture.h"

#include "application/application.h"
#include "data_stream/memory_data_stream.h"
#include "game/game.h"
#include "game_view/game_view.h"
#include "game_view/states/turn_in_progress.h"
#include "rendering/gl_errors.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

// A driver that reports an error mid-match (out of texture memory, a mode
// it lacks) costs the battle screen a picture at most: it goes on running
// and drawing its frames, and its match goes on as it was.
namespace
{
    class DriverErrorTest : public BattleScreenTest
    {
    protected:
        static std::string MatchBytes(const Game& game)
        {
            MemoryDataStream stream;
            EXPECT_TRUE(game.SaveMapUnitAndGamestate(stream));
            EXPECT_TRUE(game.SavePlayers(stream));
            return stream.GetBytes();
        }

        // The program's own frame, shown and saved to look at.
        static Picture RunFrame(const std::string& name, float dt)
        {
            Application::ProcessEvents();
            Application::RunFrame(dt);
            Picture frame = CaptureShownFrame();
            frame.SavePng(ScreenshotPath("driver-error-" + name));
            return frame;
        }
    };

    struct Fault
    {
        const char* name;
        std::function<void()> make;
    };
}

TEST_F(DriverErrorTest, TheBattleScreenDrawsOnAndKeepsItsMatch)
{
    Game* game = LoadMission("skirmish", false);
    ASSERT_TRUE(game);
    GameView* view = new GameView(game, true);
    // The allies' turn, the opening wipe gone.
    auto resting = [&] {
        return view->IsWipeComplete() && game->GetCurrentState() == Game::STATE_TURN_IN_PROGRESS &&
               dynamic_cast<GameViewStates::TurnInProgress*>(view->GetState()) && !view->IsStateQueued();
    };
    for (int frame = 0; frame < 600 && !resting(); ++frame)
        RunFrame("opening", 1.0f / 60.0f);
    ASSERT_TRUE(resting());
    const std::string match = MatchBytes(*game);
    // Frames of no time: nothing moves, so each shows what this one does.
    const Picture reference = RunFrame("reference", 0.0f);

    const Fault faults[] = {
        // An error that a step which checks none left behind.
        {"left-behind", [] { glEnable(GL_TEXTURE_ENV); }},
        // The driver refusing whatever the frame asks first.
        {"refusal", [] { GLErrors::InjectForTest(GL_OUT_OF_MEMORY); }},
    };
    testing::internal::CaptureStderr();
    for (const Fault& fault : faults)
    {
        GLErrors::ForgetReportsForTest();
        fault.make();
        RunFrame(std::string(fault.name) + "-met", 0.0f);
        const Picture after = RunFrame(std::string(fault.name) + "-after", 0.0f);
        EXPECT_EQ(match, MatchBytes(*game)) << fault.name;
        EXPECT_EQ(1.0, ShareAlike(reference, after, 0, 0, 1024, 768, 2)) << fault.name;
    }
    const std::string reported = testing::internal::GetCapturedStderr();
    // Each fault is met where the frame first checks, and reported there.
    EXPECT_NE(std::string::npos, reported.find("OpenGL error 0x0500 at ")) << reported;
    EXPECT_NE(std::string::npos, reported.find("OpenGL error 0x0505 at ")) << reported;
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}
