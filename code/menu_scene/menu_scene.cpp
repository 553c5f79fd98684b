#include "menu_scene/menu_scene.h"

#include "menu_scene/biplane.h"
#include "menu_scene/confetti.h"
#include "menu_scene/fireworks_rocket.h"
#include "menu_scene/flag.h"
#include "menu_scene/menu_scene_config.h"
#include "menu_scene/menu_scene_object.h"
#include "menu_scene/zeppelin.h"
#include "rendering/animation_manager.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"
#include "utils/decoration_random.h"
#include "utils/math.h"

#include <algorithm>

namespace
{
    // "config.txt" is outside input. Beyond these a plane or zeppelin count
    // only hides the menus and eats the frame time; a grid below 2 points a
    // side divides by zero, and a huge one exhausts memory.
    const int MAX_OBJECTS_OF_A_KIND = 64;
    const int MIN_FLAG_POINTS = 2;
    const int MAX_FLAG_POINTS = 129;

    const int NUM_CONFETTI = 30;
    const char* const FLAG_IMAGE = "data/flags/allies.png";

    MenuScene::Media MediaOfTheDisplay()
    {
        RenderSys* display = RenderSys::GetSingleton();
        ASSERT(display);
        return MenuScene::Media{display->GetAnimationManager(), display->GetImageManager(),
                                display->GetScreenSizeX(), display->GetScreenSizeY()};
    }

    int ObjectCount(int configured)
    {
        return Clamped(0, configured, MAX_OBJECTS_OF_A_KIND);
    }

    int FlagPoints(int configured)
    {
        return Clamped(MIN_FLAG_POINTS, configured, MAX_FLAG_POINTS);
    }
}

MenuScene::MenuScene(const MenuSceneConfig& config, SceneType type)
    : MenuScene(config, type, MediaOfTheDisplay())
{
}

MenuScene::MenuScene(const MenuSceneConfig& config, SceneType type, const Media& media)
    : mType(type), mMedia(media), mFlag(nullptr)
{
    switch (type)
    {
    case SCENE_FRONTEND:
        BuildFrontendObjects(config);
        break;
    case SCENE_VICTORY:
        // Queued, not live: they join at the first update, like everything
        // made while the scene runs.
        for (int i = 0; i < NUM_CONFETTI; ++i)
            AddMenuSceneObject(new Confetti(this), false);
        break;
    default:
        ASSERT(false);
    }
    const Image* flagImage = FindImage(FLAG_IMAGE);
    mFlag = new Flag(FlagPoints(config.numFlagPointsX), FlagPoints(config.numFlagPointsY), flagImage,
                     GetScreenSizeX(), GetScreenSizeY());
}

MenuScene::~MenuScene()
{
    delete mFlag;
    for (MenuSceneObject* object : mObjects)
        delete object;
    for (MenuSceneObject* object : mFrontQueue)
        delete object;
    for (MenuSceneObject* object : mAppendQueue)
        delete object;
}

void MenuScene::BuildFrontendObjects(const MenuSceneConfig& config)
{
    for (int i = 0; i < ObjectCount(config.numAlliedPlanes); ++i)
        mObjects.push_back(new Biplane(this, TEAM_ALLIES));
    for (int i = 0; i < ObjectCount(config.numCentralPlanes); ++i)
        mObjects.push_back(new Biplane(this, TEAM_AXIS));
    for (int i = 0; i < ObjectCount(config.numAlliedZeppelins); ++i)
        mObjects.push_back(new Zeppelin(this, TEAM_ALLIES));
    for (int i = 0; i < ObjectCount(config.numCentralZeppelins); ++i)
        mObjects.push_back(new Zeppelin(this, TEAM_AXIS));
}

void MenuScene::Update(float dt)
{
    // 3 chances in 101 per update.
    if (mType == SCENE_VICTORY && DecorationRandomBetween(0, 100) <= 2)
        LaunchFireworks();
    mFlag->Update(dt);
    // By index: objects never change the list during their update, they
    // only queue new ones.
    for (size_t i = 0; i < mObjects.size(); ++i)
        mObjects[i]->Update(dt);
    RemoveDeadObjects();
    JoinQueuedObjects();
}

void MenuScene::LaunchFireworks()
{
    const float burstX = static_cast<float>(DecorationRandomBetween(0, GetScreenSizeX()));
    const float burstY = static_cast<float>(DecorationRandomBetween(0, GetScreenSizeY()));
    AddMenuSceneObject(new FireworksRocket(this, burstX, burstY), false);
}

void MenuScene::RemoveDeadObjects()
{
    auto firstDead = std::stable_partition(mObjects.begin(), mObjects.end(),
                                           [](const MenuSceneObject* object) { return !object->IsDead(); });
    for (auto it = firstDead; it != mObjects.end(); ++it)
        delete *it;
    mObjects.erase(firstDead, mObjects.end());
}

void MenuScene::JoinQueuedObjects()
{
    // Each front-queued object goes to the very front in turn, so the last
    // one queued ends up first.
    mObjects.insert(mObjects.begin(), mFrontQueue.rbegin(), mFrontQueue.rend());
    mFrontQueue.clear();
    mObjects.insert(mObjects.end(), mAppendQueue.begin(), mAppendQueue.end());
    mAppendQueue.clear();
}

void MenuScene::Render() const
{
    RenderFlag();
    for (const MenuSceneObject* object : mObjects)
        object->Render();
}

void MenuScene::RenderFlag() const
{
    // A moderate ambient: a stronger one saturates the flat parts, washing
    // out the folds. The light comes from the upper right, in front of the
    // flag.
    const float d = 1.0f / Sqrt(3.0f);
    const LitMesh::Light light = {0.35f, d, d, d};
    mFlag->Render(light);
}

void MenuScene::AddMenuSceneObject(MenuSceneObject* object, bool inFront)
{
    ASSERT(object);
    (inFront ? mFrontQueue : mAppendQueue).push_back(object);
}

int MenuScene::GetNumMenuSceneObjects() const
{
    return static_cast<int>(mObjects.size());
}

MenuSceneObject* MenuScene::GetMenuSceneObject(int index) const
{
    ASSERT(index >= 0 && index < GetNumMenuSceneObjects());
    return mObjects[index];
}

const Animation* MenuScene::FindAnimation(const std::string& path) const
{
    return mMedia.animations ? mMedia.animations->GetAnimation(path) : nullptr;
}

const Image* MenuScene::FindImage(const std::string& path) const
{
    return mMedia.images ? mMedia.images->GetImage(path) : nullptr;
}

void MenuScene::ClaimSoundChannel(int channel, const MenuSceneObject* owner)
{
    mSoundChannelOwners[channel] = owner;
}

void MenuScene::ReleaseSoundChannel(int channel, const MenuSceneObject* owner)
{
    auto found = mSoundChannelOwners.find(channel);
    if (found != mSoundChannelOwners.end() && found->second == owner)
        mSoundChannelOwners.erase(found);
}

bool MenuScene::OwnsSoundChannel(int channel, const MenuSceneObject* owner) const
{
    auto found = mSoundChannelOwners.find(channel);
    return found != mSoundChannelOwners.end() && found->second == owner;
}
