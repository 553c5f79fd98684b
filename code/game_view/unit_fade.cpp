/*
 * Works out how bright and how opaque a unit's picture is, frame by frame. Before StartDying, both
 * values are set straight from the disabled flag. After it, brightness falls at 3 per second to
 * zero, then alpha at 8 per second, so a full picture turns black in a third of a second and
 * vanishes an eighth later. IsDead turns true only at the end.
 */
#include "game_view/unit_fade.h"

#include "utils/math.h"

UnitFade::UnitFade() : mDying(false), mBrightness(1.0f), mAlpha(1.0f)
{
}

bool UnitFade::IsDead() const
{
    return mDying && mBrightness <= 0.0f && mAlpha <= 0.0f;
}

void UnitFade::Update(float dt, bool disabled)
{
    if (!mDying)
    {
        mBrightness = disabled ? DISABLED_BRIGHTNESS : 1.0f;
        mAlpha = 1.0f;
        return;
    }
    if (mBrightness > 0.0f)
        mBrightness = Max(0.0f, mBrightness - DARKEN_PER_SECOND * dt);
    else
        mAlpha = Max(0.0f, mAlpha - VANISH_PER_SECOND * dt);
}
