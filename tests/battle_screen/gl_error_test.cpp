#include "battle_fixture.h"

#include "application/application.h"
#include "data_stream/memory_data_stream.h"
#include "game/game.h"
#include "game_view/game_view.h"
#include "game_view/states/turn_in_progress.h"
#include "gui/group_widget.h"
#include "gui/gui.h"
#include "rendering/gl_errors.h"
#include "utils/decoration_random.h"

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

        // The program's own frame, drawn and shown.
        static void Step(float dt)
        {
            Application::ProcessEvents();
            Application::RunFrame(dt);
        }

        // The same, saved to look at.
        static Picture RunFrame(const std::string& name, float dt)
        {
            Step(dt);
            Picture frame = CaptureShownFrame();
            frame.SavePng(ScreenshotPath("driver-error-" + name));
            return frame;
        }

        // The versus mission "skirmish" on the screen, its frames run until
        // the allies' turn rests, the opening wipe gone; null when it does
        // not. Its tiles' looks are drawn from one seed, so that every
        // showing looks alike.
        GameView* ShowRestingMission()
        {
            SeedDecorationRandom(1);
            Game* game = LoadMission("skirmish", false);
            EXPECT_TRUE(game);
            if (!game)
                return nullptr;
            GameView* view = new GameView(game, true);
            auto resting = [&] {
                return view->IsWipeComplete() && game->GetCurrentState() == Game::STATE_TURN_IN_PROGRESS &&
                       dynamic_cast<GameViewStates::TurnInProgress*>(view->GetState()) && !view->IsStateQueued();
            };
            for (int frame = 0; frame < 600 && !resting(); ++frame)
                Step(1.0f / 60.0f);
            EXPECT_TRUE(resting());
            return resting() ? view : nullptr;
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
    GameView* view = ShowRestingMission();
    ASSERT_TRUE(view);
    const Game* game = &view->GetGame();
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

// Copies of the screen keep what stands still on the battle map and the
// mini map. A driver short of memory refuses a copy every time it is asked:
// each copy is asked for once, and the screen is drawn without it.
TEST_F(DriverErrorTest, ACopyOfTheScreenThatTheDriverRefusesIsNotAskedForAgain)
{
    const int STILL_FRAMES = 60;
    GameView* view = ShowRestingMission();
    ASSERT_TRUE(view);
    for (int frame = 0; frame < STILL_FRAMES; ++frame)
        Step(1.0f / 60.0f);
    const Picture copied = RunFrame("copied-rest", 0.0f);
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(view);
    RunFrame("closed", 0.0f);

    GLErrors::ForgetReportsForTest();
    GLErrors::RefuseForTest("screen copy");
    testing::internal::CaptureStderr();
    view = ShowRestingMission();
    for (int frame = 0; view && frame < STILL_FRAMES; ++frame)
        Step(1.0f / 60.0f);
    const Picture refused = RunFrame("refused-rest", 0.0f);
    const int asked = GLErrors::CountErrorsForTest("screen copy");
    GLErrors::RefuseForTest(nullptr);
    const std::string reported = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(view);
    // Once for the map's still parts, once for the mini map.
    EXPECT_EQ(2, asked);
    EXPECT_NE(std::string::npos, reported.find("OpenGL error 0x0505 at screen copy\n")) << reported;
    EXPECT_EQ(1.0, ShareAlike(copied, refused, 0, 0, 1024, 768, 2));
}
