#include "rendering/animation_player.h"

#include "rendering/animation.h"

AnimationPlayer::AnimationPlayer()
    : mAnimation(nullptr), mLoop(false), mFrameIndex(0), mTime(0.0f), mComplete(false)
{
}

void AnimationPlayer::Play(const Animation* animation, bool loop)
{
    if (animation != mAnimation)
    {
        mAnimation = animation;
        mFrameIndex = 0;
        mTime = 0.0f;
        mComplete = false;
    }
    mLoop = loop;
    if (loop)
        mComplete = false;
}

void AnimationPlayer::Update(float dt)
{
    mTime += dt;
    if (!mAnimation)
        return;
    const unsigned long frameCount = mAnimation->GetFrameCount();
    while (true)
    {
        const Animation::Frame* frame = mAnimation->GetFrame(mFrameIndex);
        if (!frame || mTime < frame->duration)
            return;
        const bool lastFrame = mFrameIndex + 1 >= frameCount;
        if (frame->duration > 0.0f)
        {
            const float left = mTime - frame->duration;
            // A time so large (or not a number) that a frame no longer
            // takes anything from it would never run out: a loop starts
            // afresh where it is, a single play ends.
            if (!(left < mTime))
            {
                mTime = 0.0f;
                if (!mLoop)
                {
                    mFrameIndex = frameCount - 1;
                    mComplete = true;
                }
                return;
            }
            mTime = left;
        }
        else if (mLoop ? !AnyFrameTakesTime() : lastFrame)
        {
            // Passing frames that take no time would go on forever.
            if (!mLoop)
                mComplete = true;
            return;
        }

        if (mLoop)
            mFrameIndex = lastFrame ? 0 : mFrameIndex + 1;
        else if (lastFrame)
            mComplete = true;
        else
            ++mFrameIndex;
    }
}

bool AnimationPlayer::AnyFrameTakesTime() const
{
    for (unsigned long i = 0; i < mAnimation->GetFrameCount(); ++i)
    {
        if (mAnimation->GetFrame(i)->duration > 0.0f)
            return true;
    }
    return false;
}

const std::string& AnimationPlayer::GetImageName() const
{
    static const std::string NO_NAME;
    const Animation::Frame* frame = mAnimation ? mAnimation->GetFrame(mFrameIndex) : nullptr;
    return frame ? frame->imageName : NO_NAME;
}
