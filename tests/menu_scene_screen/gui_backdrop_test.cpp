/*
 * Runs the shipped backdrop through the Gui singleton with real render and audio systems on the
 * content the build makes. The flag takes its time from gNow through TestClock, and Advance moves
 * gNow and the GUI on in whole 60 Hz frames, so the runs repeat. DrawFrame clears to magenta
 * before rendering, so any magenta left shows screen that the backdrop did not cover. The tests
 * check that one scene shows at a time, that the flag fills the screen and moves, and that a
 * minute of each scene shows planes falling and returning and fireworks bursting.
 */
#include "audio/audio_sys.h"
#include "gui/gui.h"
#include "menu_scene/biplane.h"
#include "menu_scene/fireworks_particle.h"
#include "menu_scene/flag.h"
#include "menu_scene/menu_scene.h"
#include "menu_scene/zeppelin.h"
#include "rendering/render_sys.h"
#include "support/screen/screen_test.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"
#include "utils/decoration_random.h"

#include <map>
#include <string>

namespace
{
    // Milliseconds: Advance adds FRAME * 1000 per frame.
    double gNow = 0.0;
    double TestClock()
    {
        return gNow;
    }

    const Rgb MAGENTA = {255, 0, 255};
    const float FRAME = 1.0f / 60.0f;

    // The screen of one frame: the GUI root draws the backdrop first.
    Picture DrawFrame()
    {
        // The clear colour matches MAGENTA.
        RenderSys::GetSingleton()->Clear(1.0f, 0.0f, 1.0f);
        Gui::GetSingleton()->Render();
        RenderSys::GetSingleton()->Flip();
        return CaptureShownFrame();
    }

    void Advance(float seconds)
    {
        // Rounds to whole frames: 1.0 s gives 60 frames, 0.3 s gives 18 (18.5 truncated), FRAME
        // gives 1.
        const int frames = static_cast<int>(seconds / FRAME + 0.5f);
        for (int i = 0; i < frames; ++i)
        {
            gNow += FRAME * 1000.0;
            Gui::GetSingleton()->Update(FRAME);
        }
    }

    // The share of sampled pixels that differ clearly between two shots.
    double ShareChanged(const Picture& a, const Picture& b, int x0, int y0, int w, int h)
    {
        int changed = 0;
        int samples = 0;
        // Every 8th pixel each way: 512 by 768 gives 64 * 96 = 6144 samples; w and h must be
        // positive, or samples stays 0.
        for (int y = y0; y < y0 + h; y += 8)
        {
            for (int x = x0; x < x0 + w; x += 8)
            {
                const Rgb p = a.GetRgb(x, y);
                const Rgb q = b.GetRgb(x, y);
                // A pixel counts as changed when its channel differences sum to over 24: a change
                // of 10 in each channel counts.
                changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24;
                ++samples;
            }
        }
        return static_cast<double>(changed) / samples;
    }
}

// The shipped backdrop, as the menus show it: through the GUI root, on the
// content the build makes, with a sound player.
class GuiBackdropTest : public ::testing::Test
{
protected:
    // The flag reads gNow for the whole test.
    GuiBackdropTest() : mWorkingFolder(TestPaths::Built("")) { Flag::SetClock(TestClock); }

    ~GuiBackdropTest() override
    {
        // Torn down in reverse of SetUp, GUI first, and the clock is unhooked last.
        Gui::DestroySingleton();
        AudioSys::ShutDown();
        RenderSys::ShutDown();
        Flag::SetClock(nullptr);
    }

    void SetUp() override
    {
        ASSERT_TRUE(RenderSys::Initialize());
        ASSERT_TRUE(AudioSys::Initialize());
        Gui::CreateSingleton();
        Gui::GetSingleton()->ShowMousePointer(false);
    }

    const MenuScene* Scene() const { return Gui::GetSingleton()->GetMenuScene(); }

    ScopedWorkingFolder mWorkingFolder;
};

TEST_F(GuiBackdropTest, OneSceneAtATimeAndTheFlagFillsTheScreenAndWaves)
{
    Gui& gui = *Gui::GetSingleton();
    gui.ShowMenuScene(MenuScene::SCENE_FRONTEND);
    const MenuScene* shown = Scene();
    ASSERT_NE(shown, nullptr);
    // While a scene is shown, asking for another keeps the shown one.
    gui.ShowMenuScene(MenuScene::SCENE_VICTORY);
    EXPECT_EQ(Scene(), shown);
    EXPECT_EQ(Scene()->GetSceneType(), MenuScene::SCENE_FRONTEND);
    gui.HideMenuScene();
    EXPECT_EQ(Scene(), nullptr);
    // Hiding when nothing is shown is allowed.
    gui.HideMenuScene();
    gui.ShowMenuScene(MenuScene::SCENE_VICTORY);
    ASSERT_NE(Scene(), nullptr);
    EXPECT_EQ(Scene()->GetSceneType(), MenuScene::SCENE_VICTORY);

    gNow = 100000.0;
    Advance(FRAME);
    const Picture before = DrawFrame();
    ASSERT_TRUE(before.SavePng(ScreenshotPath("menu_scene_flag_a")));
    Advance(0.3f);
    const Picture after = DrawFrame();
    ASSERT_TRUE(after.SavePng(ScreenshotPath("menu_scene_flag_b")));
    for (const Picture* shot : {&before, &after})
    {
        // 5 by 5 boxes at x 0 and 1019 and y 0 and 763 reach every corner of a 1024 by 768 screen.
        for (int x : {0, 1019})
            for (int y : {0, 763})
                EXPECT_EQ(shot->ShareNear(x, y, 5, 5, MAGENTA, 60), 0.0) << x << ", " << y;
    }
    // The waves run over the free half of the flag; near the pole it hardly
    // moves.
    EXPECT_GT(ShareChanged(before, after, 512, 0, 512, 768), 0.3);
}

TEST_F(GuiBackdropTest, AMinuteOfEachScene)
{
    Gui& gui = *Gui::GetSingleton();
    SeedDecorationRandom(19);
    gNow = 0.0;

    // The dogfight: planes fire, fall burning and come back; zeppelins
    // drift and sink.
    gui.ShowMenuScene(MenuScene::SCENE_FRONTEND);
    // Keyed by object; a plane seen for the first time counts as not down.
    std::map<const MenuSceneObject*, bool> wasDown;
    int falls = 0;
    int returns = 0;
    for (int second = 0; second < 60; ++second)
    {
        Advance(1.0f);
        for (int i = 0; i < Scene()->GetNumMenuSceneObjects(); ++i)
        {
            const MenuSceneObject* object = Scene()->GetMenuSceneObject(i);
            if (!dynamic_cast<const Biplane*>(object))
                continue;
            // Once a second, an up-to-down change counts as a fall and a down-to-up change as a
            // return.
            falls += object->IsDestroyed() && !wasDown[object];
            returns += !object->IsDestroyed() && wasDown[object];
            wasDown[object] = object->IsDestroyed();
        }
        // Shots at seconds 10, 20, ..., 60.
        if (second % 10 == 9)
        {
            ASSERT_TRUE(DrawFrame().SavePng(ScreenshotPath("menu_scene_frontend_" + std::to_string(second + 1))));
        }
    }
    EXPECT_GT(falls, 0);
    EXPECT_GT(returns, 0);

    // Hidden first, because showing while the frontend is up would keep it.
    gui.HideMenuScene();
    gui.ShowMenuScene(MenuScene::SCENE_VICTORY);
    int burstsSeen = 0;
    for (int second = 0; second < 60; ++second)
    {
        Advance(1.0f);
        bool sparks = false;
        for (int i = 0; i < Scene()->GetNumMenuSceneObjects(); ++i)
            sparks = sparks || dynamic_cast<const FireworksParticle*>(Scene()->GetMenuSceneObject(i));
        // Counts seconds with any spark live, not single bursts.
        burstsSeen += sparks;
        if (second % 10 == 9)
        {
            ASSERT_TRUE(DrawFrame().SavePng(ScreenshotPath("menu_scene_victory_" + std::to_string(second + 1))));
        }
    }
    EXPECT_GT(burstsSeen, 10);
}
