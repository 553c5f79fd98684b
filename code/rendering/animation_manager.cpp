#include "rendering/animation_manager.h"

#include "rendering/animation.h"

AnimationManager::AnimationManager()
{
}

AnimationManager::~AnimationManager()
{
    for (auto& entry : mAnimations)
        delete entry.second;
    mAnimations.clear();
}

Animation* AnimationManager::GetAnimation(const std::string& path)
{
    auto found = mAnimations.find(path);
    if (found != mAnimations.end())
        return found->second;
    Animation* animation = Animation::Load(path);
    mAnimations[path] = animation;
    return animation;
}
