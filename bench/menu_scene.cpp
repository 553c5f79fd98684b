// What the menu backdrop costs each frame, on the shipped content: one
// update of the frontend scene in its steady state (after 20 s of
// dogfight: planes, zeppelins and a few hundred smoke puffs, bursts and
// explosions), one wave of the flag with its normals, and drawing the whole
// scene on the software OpenGL of an X server without a graphics card (as
// CI and the tests run). The frame loop paces frames 16 ms apart; the
// update should stay under 0.5 ms and the wave under 0.1 ms. The program
// starts an X server of its own.

#include "menu_scene/flag.h"
#include "menu_scene/menu_scene.h"
#include "menu_scene/menu_scene_config.h"
#include "rendering/render_sys.h"
#include "support/bench_display.h"
#include "utils/decoration_random.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{
    const float FRAME = 1.0f / 60.0f;

    // The X server for the whole run, there before the first benchmark.
    BenchDisplay gDisplay;

    // The display on the game's own folder, with a frontend scene that has
    // run for 20 s.
    class RunningScene
    {
    public:
        RunningScene()
        {
            std::filesystem::current_path(CORVELLAN_BINARY_DIR);
            if (!RenderSys::Initialize())
                std::exit(1);
            SeedDecorationRandom(19);
            mScene.reset(new MenuScene(MenuSceneConfig(), MenuScene::SCENE_FRONTEND));
            for (int frame = 0; frame < 20 * 60; ++frame)
                mScene->Update(FRAME);
        }

        ~RunningScene()
        {
            mScene.reset();
            RenderSys::ShutDown();
        }

        MenuScene& Scene() { return *mScene; }

    private:
        std::unique_ptr<MenuScene> mScene;
    };

    void FrontendUpdate(benchmark::State& state)
    {
        RunningScene running;
        for (auto _ : state)
            running.Scene().Update(FRAME);
        state.counters["objects"] = running.Scene().GetNumMenuSceneObjects();
    }
    BENCHMARK(FrontendUpdate)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

    void FlagWave(benchmark::State& state)
    {
        Flag flag(33, 33, nullptr, 1024, 768);
        for (auto _ : state)
        {
            flag.Update(FRAME);
            benchmark::DoNotOptimize(flag.GetPoint(32, 0).position.GetZ());
        }
    }
    BENCHMARK(FlagWave)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

    void FrontendFrame(benchmark::State& state)
    {
        RunningScene running;
        for (auto _ : state)
        {
            RenderSys::GetSingleton()->Clear(0, 0, 0);
            running.Scene().Update(FRAME);
            running.Scene().Render();
            RenderSys::GetSingleton()->Flip();
        }
        state.counters["objects"] = running.Scene().GetNumMenuSceneObjects();
    }
    BENCHMARK(FrontendFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(2.0);
}
