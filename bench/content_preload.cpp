// What the shipped pictures and animations cost the game's start-up, which
// reads all of data/ before the first screen: every ".anim" read as the
// animation manager reads it, every PNG decoded as the image manager
// decodes it (SDL_image), separately and together. No display is needed:
// this is the part the content decides (how many pictures, how large, how
// well they compress); the texture upload is the media benchmark's. Goal:
// the whole preload under 0.5 s.

#include "cross_platform/find_files.h"
#include "rendering/animation.h"

#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
    namespace fs = std::filesystem;

    // The game's folder, found the way the game's start-up finds its files.
    std::vector<std::string> FindShipped(const char* pattern)
    {
        fs::current_path(CORVELLAN_BINARY_DIR);
        std::vector<std::string> paths;
        FindFiles::FindFilesRecursive("data/", pattern, paths);
        if (paths.empty())
        {
            std::fprintf(stderr, "no %s under %s/data\n", pattern, CORVELLAN_BINARY_DIR);
            std::exit(1);
        }
        return paths;
    }

    // Returns the number of bytes decoded, so that nothing is optimised away.
    long long DecodePictures(const std::vector<std::string>& paths)
    {
        long long bytes = 0;
        for (const std::string& path : paths)
        {
            SDL_Surface* surface = IMG_Load(path.c_str());
            if (!surface)
            {
                std::fprintf(stderr, "%s does not decode\n", path.c_str());
                std::exit(1);
            }
            bytes += static_cast<long long>(surface->pitch) * surface->h;
            SDL_FreeSurface(surface);
        }
        return bytes;
    }

    long long ReadAnimations(const std::vector<std::string>& paths)
    {
        long long frames = 0;
        for (const std::string& path : paths)
        {
            std::unique_ptr<Animation> animation(Animation::Load(path));
            if (!animation)
            {
                std::fprintf(stderr, "%s does not read\n", path.c_str());
                std::exit(1);
            }
            frames += static_cast<long long>(animation->GetFrameCount());
        }
        return frames;
    }

    void DecodeEveryPicture(benchmark::State& state)
    {
        const std::vector<std::string> paths = FindShipped("*.png");
        long long bytes = 0;
        for (auto _ : state)
        {
            bytes = DecodePictures(paths);
            benchmark::DoNotOptimize(bytes);
        }
        state.counters["pictures"] = static_cast<double>(paths.size());
        state.counters["MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    }
    BENCHMARK(DecodeEveryPicture)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

    void ReadEveryAnimation(benchmark::State& state)
    {
        const std::vector<std::string> paths = FindShipped("*.anim");
        long long frames = 0;
        for (auto _ : state)
        {
            frames = ReadAnimations(paths);
            benchmark::DoNotOptimize(frames);
        }
        state.counters["animations"] = static_cast<double>(paths.size());
        state.counters["frames"] = static_cast<double>(frames);
    }
    BENCHMARK(ReadEveryAnimation)->Unit(benchmark::kMillisecond)->UseRealTime();

    // As the start-up does it: the file search, the animations, the pictures.
    void PreloadEverything(benchmark::State& state)
    {
        for (auto _ : state)
        {
            const std::vector<std::string> animations = FindShipped("*.anim");
            const std::vector<std::string> pictures = FindShipped("*.png");
            benchmark::DoNotOptimize(ReadAnimations(animations));
            benchmark::DoNotOptimize(DecodePictures(pictures));
        }
    }
    BENCHMARK(PreloadEverything)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
}
