#include "scene_content.h"
#include "staged_objects.h"

#include "menu_scene/explosion.h"
#include "menu_scene/fireworks_particle.h"

#include <filesystem>

// The backdrop's content is outside input: a missing or broken animation
// must neither stop the program nor leave objects that never end.
class MissingContentTest : public SceneContentTest
{
protected:
    MissingContentTest() : SceneContentTest("menu-scene-missing-content") {}
};

TEST_F(MissingContentTest, ObjectsWithoutFramesRunAndOnceOnlyObjectsEndAtOnce)
{
    // An animation without frames, a file that is not an animation, and
    // missing files.
    WriteFile("data/menu_scene/explosion/neutral/explode.anim", "\n");
    WriteFile("data/menu_scene/fireworks1/neutral/fw-a.anim", "a.png not-a-number\n");
    std::filesystem::remove(mFolder + "/data/menu_scene/fireworks1/neutral/fw-b.anim");
    std::filesystem::remove(mFolder + "/data/menu_scene/fighter/allies/fly.anim");
    std::filesystem::remove(mFolder + "/data/menu_scene/fighter/allies/attack.anim");
    std::filesystem::remove_all(mFolder + "/data/menu_scene/zeppelin");

    auto scene = MakeEmptyScene();
    Explosion* explosion = new Explosion(scene.get(), 10.0f, 10.0f);
    FireworksParticle* sparkA =
        new FireworksParticle(scene.get(), 0.0f, 0.0f, 0.0f, 0.0f, "data/menu_scene/fireworks1/", "fw-a.anim");
    FireworksParticle* sparkB =
        new FireworksParticle(scene.get(), 0.0f, 0.0f, 0.0f, 0.0f, "data/menu_scene/fireworks1/", "fw-b.anim");
    StagedBiplane* plane = new StagedBiplane(scene.get(), TEAM_ALLIES, 100.0f, 300.0f, 0.0f);
    StagedZeppelin* zeppelin = new StagedZeppelin(scene.get(), TEAM_AXIS, 300.0f, 300.0f);
    Stage(*scene, {explosion, sparkA, sparkB, plane, zeppelin});
    scene->Update(0.01f);
    // The play-once objects are gone after their first update; the plane
    // still fights without its animations: it fired at the zeppelin.
    EXPECT_EQ(zeppelin->mHitCount, 1);
    EXPECT_EQ(plane->GetAnimation(), nullptr);
    for (int i = 0; i < scene->GetNumMenuSceneObjects(); ++i)
    {
        const MenuSceneObject* object = scene->GetMenuSceneObject(i);
        EXPECT_EQ(dynamic_cast<const Explosion*>(object), nullptr) << i;
        EXPECT_EQ(dynamic_cast<const FireworksParticle*>(object), nullptr) << i;
    }
    // Whole scenes run on without that content.
    for (MenuScene::SceneType type : {MenuScene::SCENE_FRONTEND, MenuScene::SCENE_VICTORY})
    {
        auto whole = MakeScene(MenuSceneConfig(), type);
        for (int update = 0; update < 600; ++update)
            whole->Update(0.02f);
    }
}
