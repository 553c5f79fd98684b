// What a frame of the screens costs on the software OpenGL of an X server
// without a graphics card (Xvfb with Mesa's llvmpipe, as CI and the tests
// run): an empty frame (clear, pointer, flip); a menu-like frame (a
// full-screen picture, a nine-piece frame, 10 lines of text, the pointer);
// a busy one (that plus 300 animated 78 x 85 sprites); rendering a text of
// 60 characters; loading a 1024 x 768 PNG; preloading the shipped data/;
// the widget test screen's frame, its widgets updated and drawn by the GUI.
// The frame loop paces frames 16 ms apart, so a frame must stay well
// inside that. The program starts an X server of its own.
//
// Real time is what counts for frames (the flip waits for the server), so
// every benchmark reports it; the CPU column of a frame is the time of all
// the program's threads, the software renderer's too.

#include "application/application.h"
#include "frontend/widget_test_screen.h"
#include "gui/group_widget.h"
#include "gui/gui.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "rendering/animation.h"
#include "rendering/animation_player.h"
#include "rendering/font.h"
#include "rendering/font_manager.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "support/bench_display.h"
#include "support/screen/picture.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    namespace fs = std::filesystem;

    // The X server for the whole run, there before the first benchmark.
    BenchDisplay gDisplay;

    // A picture of one colour with an opaque or half-transparent body, saved
    // as a picture file and loaded as the game loads its pictures: through
    // the image cache, which puts the small ones in its texture atlas.
    const Image* LoadImage(int width, int height, Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255)
    {
        Picture picture(width, height);
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
                picture.SetPixel(x, y, r, g, b, a);
        }
        static int count = 0;
        const std::string path = fs::temp_directory_path().string() + "/bench-media-" + std::to_string(getpid()) +
                                 "-" + std::to_string(count++) + ".png";
        const Image* image = picture.SavePng(path) ? RenderSys::GetSingleton()->GetImageManager()->GetImage(path) : nullptr;
        std::remove(path.c_str());
        if (!image)
            std::exit(1);
        return image;
    }

    // The game's folder with its data/, which the font and the preload read.
    void EnterGameFolder()
    {
        fs::current_path(CORVELLAN_BINARY_DIR);
    }

    // The display and the pictures a menu-like frame draws, drawn as the
    // screens draw them.
    class Scene
    {
    public:
        Scene()
        {
            EnterGameFolder();
            if (!RenderSys::Initialize())
                std::exit(1);
            mBackdrop = LoadImage(1024, 768, 40, 60, 90);
            for (int i = 0; i < 9; ++i)
                mFrame.push_back(LoadImage(16, 16, 120, 120, 120, i == 4 ? 200 : 255));
            mPointer = LoadImage(32, 32, 255, 255, 255);
            const Font* font = RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 24);
            for (int line = 0; line < 10 && font; ++line)
                mLines.emplace_back(font->Render("Line " + std::to_string(line) + " of a menu in the typewriter"));
            for (int frame = 0; frame < 8; ++frame)
                mSpriteFrames.push_back(LoadImage(78, 85, 30 * frame, 100, 50, 230));
            const std::string anim = fs::temp_directory_path().string() + "/bench-media-" +
                                     std::to_string(getpid()) + ".anim";
            std::FILE* file = std::fopen(anim.c_str(), "w");
            for (int frame = 0; frame < 8; ++frame)
                std::fprintf(file, "%d 6\n", frame);
            std::fclose(file);
            mAnimation.reset(Animation::Load(anim));
            std::remove(anim.c_str());
            mSprites.resize(300);
            for (size_t i = 0; i < mSprites.size(); ++i)
            {
                mSprites[i].Play(mAnimation.get(), true);
                mSprites[i].Update(0.01f * static_cast<float>(i));
            }
            // The first frames build the software renderer's code for each
            // kind of draw: a cost of start-up, not of a frame.
            for (int frame = 0; frame < 10; ++frame)
            {
                Clear();
                Menu();
                Sprites();
                Pointer();
                Flip();
            }
        }

        ~Scene()
        {
            // The image cache's pictures go with the renderer.
            mLines.clear();
            RenderSys::ShutDown();
        }

        void Clear() { RenderSys::GetSingleton()->Clear(0, 0, 0); }
        void Flip() { RenderSys::GetSingleton()->Flip(); }
        void Pointer() { mPointer->Render(600 - 16, 400 - 16, 1, 1, 1, 1, false); }

        void Menu()
        {
            mBackdrop->Render(0, 0, 1, 1, 1, 1, false);
            NinePieceFrame(312, 200, 400, 368);
            int y = 220;
            for (const auto& line : mLines)
            {
                // Text widgets draw a shadow, then the text.
                line->Render(331, y + 1, 0, 0, 0, 1, false);
                line->Render(330, y, 0.7f, 0.7f, 0.7f, 1, false);
                y += 30;
            }
        }

        void Sprites()
        {
            for (size_t i = 0; i < mSprites.size(); ++i)
            {
                mSprites[i].Update(0.016f);
                const int frame = std::atoi(mSprites[i].GetImageName().c_str());
                const int x = static_cast<int>(i % 20) * 50;
                const int y = static_cast<int>(i / 20) * 50;
                mSpriteFrames[static_cast<size_t>(frame)]->Render(x, y, (i & 1) != 0, false, 1, 1, 1, 1, false);
            }
        }

    private:
        // Corners as they are, edges and inside stretched over the gaps.
        void NinePieceFrame(int x, int y, int w, int h)
        {
            const int c = 16;
            const int xs[4] = {x, x + c, x + w - c, x + w};
            const int ys[4] = {y, y + c, y + h - c, y + h};
            for (int row = 0; row < 3; ++row)
            {
                for (int column = 0; column < 3; ++column)
                {
                    const int x0 = xs[column], x1 = xs[column + 1], y0 = ys[row], y1 = ys[row + 1];
                    mFrame[static_cast<size_t>(row * 3 + column)]->Render(x0, y0, x1, y0, x1, y1, x0, y1, false, false,
                                                                          1, 1, 1, 1, false, 0, 0, 1, 1);
                }
            }
        }

        const Image* mBackdrop = nullptr;
        std::vector<const Image*> mFrame;
        const Image* mPointer = nullptr;
        std::vector<std::unique_ptr<Image>> mLines;
        std::vector<const Image*> mSpriteFrames;
        std::unique_ptr<Animation> mAnimation;
        std::vector<AnimationPlayer> mSprites;
    };

    void EmptyFrame(benchmark::State& state)
    {
        Scene scene;
        for (auto _ : state)
        {
            scene.Clear();
            scene.Pointer();
            scene.Flip();
        }
    }
    BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(2.0);

    void MenuFrame(benchmark::State& state)
    {
        Scene scene;
        for (auto _ : state)
        {
            scene.Clear();
            scene.Menu();
            scene.Pointer();
            scene.Flip();
        }
    }
    BENCHMARK(MenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(2.0);

    void BusyFrame(benchmark::State& state)
    {
        Scene scene;
        for (auto _ : state)
        {
            scene.Clear();
            scene.Menu();
            scene.Sprites();
            scene.Pointer();
            scene.Flip();
        }
    }
    BENCHMARK(BusyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(2.0);

    void RenderText(benchmark::State& state)
    {
        Scene scene;
        const Font* font = RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 18);
        if (!font)
        {
            state.SkipWithError("no data/fonts/typewriter.ttf in the build folder");
            return;
        }
        const std::string text(60, 'x');
        for (auto _ : state)
        {
            std::unique_ptr<Image> image(font->Render(text));
            benchmark::DoNotOptimize(image.get());
        }
    }
    BENCHMARK(RenderText)->Unit(benchmark::kMicrosecond)->UseRealTime();

    void LoadPicture(benchmark::State& state)
    {
        Scene scene;
        // Gradients and a pattern, so that the PNG takes some decoding.
        Picture picture(1024, 768);
        for (int y = 0; y < 768; ++y)
        {
            for (int x = 0; x < 1024; ++x)
                picture.SetPixel(x, y, x & 0xFF, y & 0xFF, (x ^ y) & 0xFF, 255);
        }
        const std::string path =
            fs::temp_directory_path().string() + "/bench-media-" + std::to_string(getpid()) + ".png";
        if (!picture.SavePng(path))
        {
            state.SkipWithError("the picture could not be written");
            return;
        }
        for (auto _ : state)
        {
            std::unique_ptr<Image> image(Image::Load(path));
            if (!image)
                state.SkipWithError("the picture could not be loaded");
        }
        std::remove(path.c_str());
    }
    BENCHMARK(LoadPicture)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

    void PreloadShippedData(benchmark::State& state)
    {
        EnterGameFolder();
        for (auto _ : state)
        {
            state.PauseTiming();
            RenderSys::ShutDown();
            if (!RenderSys::Initialize())
                std::exit(1);
            state.ResumeTiming();
            Application::PrecacheData();
        }
        RenderSys::ShutDown();
    }
    BENCHMARK(PreloadShippedData)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

    // The widget test screen as the frame loop runs it, on the shipped
    // pictures: the GUI's update, then the frame drawn and shown.
    void WidgetTestScreenFrame(benchmark::State& state)
    {
        EnterGameFolder();
        if (!RenderSys::Initialize())
            std::exit(1);
        Gui::CreateSingleton();
        Keyboard::CreateSingleton();
        Mouse::CreateSingleton();
        Gui* gui = Gui::GetSingleton();
        gui->GetTopLevelGroupWidget()->AddChild(new TestScreen());
        RenderSys* render = RenderSys::GetSingleton();
        const auto frame = [&] {
            gui->Update(0.016f);
            render->Clear(0, 0, 0);
            gui->Render();
            render->Flip();
        };
        // The first frames load the pictures and build the software
        // renderer's code for each kind of draw.
        for (int warmUp = 0; warmUp < 10; ++warmUp)
            frame();
        for (auto _ : state)
            frame();
        Mouse::DestroySingleton();
        Keyboard::DestroySingleton();
        Gui::DestroySingleton();
        RenderSys::ShutDown();
    }
    BENCHMARK(WidgetTestScreenFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(2.0);
}
