#pragma once

#include "menu_scene/menu_scene.h"
#include "menu_scene/menu_scene_config.h"
#include "rendering/animation_manager.h"
#include "support/scoped_working_folder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

// Every ".anim" file that the scene's objects play, written into a scratch
// folder that becomes the working folder, with an animation cache of its
// own and no pictures: the scene's logic runs without a display.
//
// Durations (in 1/60 s): a biplane's "fly.anim" 6 + 6, "attack.anim"
// 30 + 30 (one second, longer than any fire cooldown), "explode.anim"
// 6 + 6, sparks 12, everything else 6.
class SceneContentTest : public ::testing::Test
{
protected:
    explicit SceneContentTest(const std::string& folderName = "menu-scene-content");

    // One ".anim" file below the working folder, created with its folders.
    void WriteFile(const std::string& relativePath, const std::string& content) const;

    // A sound file below the working folder: a quiet tone of that length.
    void WriteSound(const std::string& relativePath, int milliseconds) const;

    std::unique_ptr<MenuScene> MakeScene(const MenuSceneConfig& config, MenuScene::SceneType type);
    // A frontend scene with no planes or zeppelins, for staging objects.
    std::unique_ptr<MenuScene> MakeEmptyScene();

    // The scene's coordinates: the logical screen.
    static constexpr int W = 1024;
    static constexpr int H = 768;

    std::string mFolder;
    ScopedWorkingFolder mWorkingFolder;
    AnimationManager mAnimations;
};

// Hands staged objects to the scene, in this order, and lets them join the
// live list of an empty scene without being updated (queued objects join
// after the update).
void Stage(MenuScene& scene, std::initializer_list<MenuSceneObject*> objects);
