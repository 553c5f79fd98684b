/*
 * Blends two RGBA colours by elapsed time over duration and fills the logical screen with the
 * result; Update only advances the clock.
 */
#include "gui/transitions/fade.h"

#include "rendering/colour.h"
#include "rendering/render_sys.h"
#include "rendering/shapes.h"
#include "utils/assert.h"
#include "utils/math.h"

Fade::Fade(float duration, float r1, float g1, float b1, float a1, float r2, float g2, float b2, float a2)
    : mDuration(duration), mFromRed(r1), mFromGreen(g1), mFromBlue(b1), mFromAlpha(a1), mToRed(r2),
      mToGreen(g2), mToBlue(b2), mToAlpha(a2), mElapsed(0.0f)
{
}

bool Fade::IsComplete() const
{
    return mElapsed >= mDuration;
}

void Fade::Update(float dt)
{
    mElapsed += dt;
}

void Fade::Render() const
{
    ASSERT(mDuration > 0.0f);
    // The clamp keeps the end colour after completion; 0.25 s into a 1 s fade from alpha 1 to 0
    // draws alpha 0.75.
    const float t = Clamped(0.0f, mElapsed / mDuration, 1.0f);
    const float r = mFromRed * (1.0f - t) + mToRed * t;
    const float g = mFromGreen * (1.0f - t) + mToGreen * t;
    const float b = mFromBlue * (1.0f - t) + mToBlue * t;
    const float a = mFromAlpha * (1.0f - t) + mToAlpha * t;
    const RenderSys* renderSys = RenderSys::GetSingleton();
    Shapes::FillRect(0, 0, renderSys->GetScreenSizeX(), renderSys->GetScreenSizeY(), Colour(r, g, b, a));
}
