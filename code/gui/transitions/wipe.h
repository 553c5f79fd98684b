#pragma once

#include "gui/transitions/transition.h"

class Image;

// The old screen, cut into three horizontal bands, slides away (top and
// bottom band to the left, middle band to the right) and uncovers a cover
// picture; then the cover slides away the same way and uncovers the new
// screen, which the owner draws before the wipe. Each half lasts a quarter
// second counted in steps of at most 1/60 s, so a slow frame skips nothing.
class Wipe : public Transition
{
public:
    // Takes a screenshot of the last frame shown. The flag has no effect;
    // callers pass true.
    explicit Wipe(bool flag);
    ~Wipe() override;

    // A wipe without its cover picture or screenshot cannot be drawn and is
    // complete at once.
    bool IsComplete() const override;
    void Update(float dt) override;
    void Render() const override;

private:
    Wipe(const Wipe&) = delete;
    Wipe& operator=(const Wipe&) = delete;

    float mDuration;
    float mElapsed;
    Image* mScreenshot;
    const Image* mCover;
    int mPhase;
};
