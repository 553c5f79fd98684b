#pragma once

#include <map>
#include <string>
#include <vector>

class AnimationManager;
class Animation;
class Flag;
class Image;
class ImageManager;
class MenuSceneConfig;
class MenuSceneObject;

// The animated picture behind the menus: the waving allied flag and, over
// it, either an endless dogfight (the frontend scene) or falling confetti
// and fireworks (the victory scene). The GUI root owns at most one, updates
// it after the screens and draws it before them.
class MenuScene
{
public:
    enum SceneType
    {
        SCENE_FRONTEND = 0,
        SCENE_VICTORY = 1
    };

    // What the scene draws with. The program's scenes use the display's
    // caches; headless tests hand in an animation cache of their own and no
    // pictures, so that the objects' logic runs without a display (nothing
    // is drawn then).
    struct Media
    {
        AnimationManager* animations;
        ImageManager* images;
        int screenSizeX;
        int screenSizeY;
    };

    // "config.txt" is outside input: counts are limited to what the scene
    // can build and draw (see the .cpp).
    MenuScene(const MenuSceneConfig& config, SceneType type);
    MenuScene(const MenuSceneConfig& config, SceneType type, const Media& media);
    ~MenuScene();

    void Update(float dt);
    void Render() const;

    // The scene takes ownership. The object joins the live list at the end
    // of the current (or next) update: at the very front (drawn behind all
    // others) when inFront is set, else at the end. Objects may be added
    // from inside an object's Update while the scene walks its list.
    void AddMenuSceneObject(MenuSceneObject* object, bool inFront);

    // Live objects only; queued ones are not counted.
    int GetNumMenuSceneObjects() const;
    MenuSceneObject* GetMenuSceneObject(int index) const;

    SceneType GetSceneType() const { return mType; }
    Flag* GetFlag() const { return mFlag; }
    int GetScreenSizeX() const { return mMedia.screenSizeX; }
    int GetScreenSizeY() const { return mMedia.screenSizeY; }

    // Null when the file is missing or broken, or the scene has no cache.
    const Animation* FindAnimation(const std::string& path) const;
    const Image* FindImage(const std::string& path) const;

    // Sound channels are handed out again as soon as a sound ends, possibly
    // to the same sound started by another object. An object that started
    // a sound claims its channel, and the last claim wins, so that an
    // object stops only a sound that is still its own.
    void ClaimSoundChannel(int channel, const MenuSceneObject* owner);
    void ReleaseSoundChannel(int channel, const MenuSceneObject* owner);
    bool OwnsSoundChannel(int channel, const MenuSceneObject* owner) const;

private:
    MenuScene(const MenuScene&) = delete;
    MenuScene& operator=(const MenuScene&) = delete;

    void BuildFrontendObjects(const MenuSceneConfig& config);
    void LaunchFireworks();
    void RemoveDeadObjects();
    void JoinQueuedObjects();
    void RenderFlag() const;

    SceneType mType;
    Media mMedia;
    std::vector<MenuSceneObject*> mObjects;
    std::vector<MenuSceneObject*> mAppendQueue;
    std::vector<MenuSceneObject*> mFrontQueue;
    Flag* mFlag;
    std::map<int, const MenuSceneObject*> mSoundChannelOwners;
};
