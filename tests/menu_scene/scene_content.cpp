/*
 * Fills a fresh scratch folder for each fixture with the animation files of ANIM_FILES and makes
 * it the working folder while the test runs. It gives tests helpers that write more files there,
 * build scenes on the fixture's own animation cache, and stage objects. mFolder is filled before
 * mWorkingFolder switches to it, because mFolder is declared first.
 */
#include "scene_content.h"

#include "support/test_paths.h"

#include <cstdint>
#include <filesystem>

namespace
{
    struct AnimFile
    {
        const char* path;
        const char* content;
    };

    // Paths are relative to the scratch folder; each line holds a picture and its duration.
    const AnimFile ANIM_FILES[] = {
        {"data/menu_scene/fighter/allies/fly.anim", "fly1.png 6\nfly2.png 6\n"},
        {"data/menu_scene/fighter/axis/fly.anim", "fly1.png 6\nfly2.png 6\n"},
        {"data/menu_scene/fighter/allies/attack.anim", "attack1.png 30\nattack2.png 30\n"},
        {"data/menu_scene/fighter/axis/attack.anim", "attack1.png 30\nattack2.png 30\n"},
        {"data/menu_scene/zeppelin/allies/fly.anim", "zeppelin.png 6\n"},
        {"data/menu_scene/zeppelin/axis/fly.anim", "zeppelin.png 6\n"},
        {"data/menu_scene/explosion/neutral/explode.anim", "boom1.png 6\nboom2.png 6\n"},
        {"data/menu_scene/smoke/neutral/white_smoke.anim", "white.png 6\n"},
        {"data/menu_scene/smoke/neutral/black_smoke.anim", "black.png 6\n"},
        {"data/menu_scene/confetti/neutral/confetti.anim", "confetti1.png 6\nconfetti2.png 6\n"},
        {"data/menu_scene/fireworks_rocket/neutral/rocket.anim", "rocket.png 6\n"},
        {"data/menu_scene/fireworks1/neutral/fw-a.anim", "a.png 12\n"},
        {"data/menu_scene/fireworks1/neutral/fw-b.anim", "b.png 12\n"},
        {"data/menu_scene/fireworks2/neutral/fw-a.anim", "a.png 12\n"},
        {"data/menu_scene/fireworks2/neutral/fw-b.anim", "b.png 12\n"},
    };

    // Parent folders are made first, so each file has its folder in place.
    std::string PrepareFolder(const std::string& folderName)
    {
        const std::string folder = TestPaths::MakeScratchFolder(folderName);
        for (const AnimFile& file : ANIM_FILES)
        {
            const std::string path = folder + "/" + file.path;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            TestPaths::WriteWholeFile(path, file.content);
        }
        return folder;
    }
}

// mWorkingFolder uses mFolder, which member order has already filled.
SceneContentTest::SceneContentTest(const std::string& folderName)
    : mFolder(PrepareFolder(folderName)), mWorkingFolder(mFolder)
{
}

void SceneContentTest::WriteFile(const std::string& relativePath, const std::string& content) const
{
    const std::string path = mFolder + "/" + relativePath;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    TestPaths::WriteWholeFile(path, content);
}

void SceneContentTest::WriteSound(const std::string& relativePath, int milliseconds) const
{
    // 16-bit mono PCM at 22050 Hz in a RIFF WAVE file.
    const uint32_t rate = 22050;
    // 500 ms gives 22050 * 500 / 1000 = 11025 samples; the product stays within 32 bits up to
    // about 194 seconds.
    const uint32_t samples = rate * milliseconds / 1000;
    std::string bytes;
    // Low byte first, as RIFF numbers are little-endian.
    auto put32 = [&bytes](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((value >> shift) & 0xff);
    };
    auto put16 = [&bytes](uint16_t value) {
        bytes += static_cast<char>(value & 0xff);
        bytes += static_cast<char>(value >> 8);
    };
    bytes += "RIFF";
    // 36 bytes of header follow this field, then 2 bytes per sample: 11025 samples give 22086.
    put32(36 + samples * 2);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(rate);
    // Byte rate and block alignment for one 2-byte sample per frame, then 16 bits per sample.
    put32(rate * 2);
    put16(2);
    put16(16);
    bytes += "data";
    put32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        put16(static_cast<uint16_t>(i % 50 < 25 ? 1000 : -1000));
    WriteFile(relativePath, bytes);
}

std::unique_ptr<MenuScene> SceneContentTest::MakeScene(const MenuSceneConfig& config, MenuScene::SceneType type)
{
    // Every scene of a test shares mAnimations; the second Media entry is left null.
    return std::make_unique<MenuScene>(config, type, MenuScene::Media{&mAnimations, nullptr, W, H});
}

std::unique_ptr<MenuScene> SceneContentTest::MakeEmptyScene()
{
    MenuSceneConfig config;
    config.numAlliedPlanes = 0;
    config.numCentralPlanes = 0;
    config.numAlliedZeppelins = 0;
    config.numCentralZeppelins = 0;
    return MakeScene(config, MenuScene::SCENE_FRONTEND);
}

void Stage(MenuScene& scene, std::initializer_list<MenuSceneObject*> objects)
{
    // An ASSERT here ends only Stage, not the calling test.
    ASSERT_EQ(scene.GetNumMenuSceneObjects(), 0);
    for (MenuSceneObject* object : objects)
        scene.AddMenuSceneObject(object, false);
    // A zero-length update moves the queued objects into the live list.
    scene.Update(0.0f);
}
