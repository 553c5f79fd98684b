#pragma once

#include "gui/transitions/transition.h"

// A full-screen colour going linearly from one RGBA to another; alpha is its
// opacity over the screen. Once complete it keeps drawing its end colour.
class Fade : public Transition
{
public:
    // duration in seconds, above 0.
    Fade(float duration, float r1, float g1, float b1, float a1, float r2, float g2, float b2, float a2);

    bool IsComplete() const override;
    void Update(float dt) override;
    void Render() const override;

private:
    float mDuration;
    float mFromRed, mFromGreen, mFromBlue, mFromAlpha;
    float mToRed, mToGreen, mToBlue, mToAlpha;
    float mElapsed;
};
