/*
 * Hands out animations from a cache that loads each path through Animation::Load on its first
 * request.
 */
#include "rendering/animation_manager.h"

#include "rendering/animation.h"

AnimationManager::AnimationManager()
{
}

AnimationManager::~AnimationManager()
{
}

Animation* AnimationManager::GetAnimation(const std::string& path)
{
    return mAnimations.Get(path, [&path] { return Animation::Load(path); });
}
