#pragma once

#include "rendering/load_once_cache.h"

#include <string>

class Animation;

// Loads each ".anim" file once and keeps it until shutdown. A file that
// failed to load is remembered as null and not tried again. Keys are the
// paths exactly as asked for.
class AnimationManager
{
public:
    AnimationManager();
    ~AnimationManager();

    // Null when the file cannot be loaded.
    Animation* GetAnimation(const std::string& path);

private:
    AnimationManager(const AnimationManager&) = delete;
    AnimationManager& operator=(const AnimationManager&) = delete;

    LoadOnceCache<std::string, Animation> mAnimations;
};
