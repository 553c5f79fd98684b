#pragma once

#include <string>

class Animation;

// Plays one animation for one user, once or in a loop, and names the
// picture to draw now. The animation belongs to the cache; a player must not
// outlive it.
class AnimationPlayer
{
public:
    AnimationPlayer();

    // A different animation (null stops playing) starts at its first frame;
    // the one already playing goes on where it stands. Either way the loop
    // setting is taken, and looping clears the complete flag.
    void Play(const Animation* animation, bool loop);
    // Advances by dt seconds, passing as many frames as the time covers. A
    // loop wraps; a single play stops on its last frame, complete.
    void Update(float dt);

    const Animation* GetAnimation() const { return mAnimation; }
    // The current frame's picture name; empty without a frame.
    const std::string& GetImageName() const;
    bool IsComplete() const { return mComplete; }

private:
    bool AnyFrameTakesTime() const;

    const Animation* mAnimation;
    bool mLoop;
    unsigned long mFrameIndex;
    float mTime;
    bool mComplete;
};
