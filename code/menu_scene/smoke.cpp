/*
 * A smoke puff that plays its animation once while it grows, fades and spins over 1.1 seconds,
 * then marks itself dead.
 */
#include "menu_scene/smoke.h"

#include "utils/decoration_random.h"
#include "utils/math.h"

namespace
{
    const float LIFETIME = 1.1f; // seconds
}

Smoke::Smoke(MenuScene* scene, float x, float y, const std::string& animation)
    : MenuSceneObject(scene, "data/menu_scene/smoke/", TEAM_NOBODY), mAge(0.0f), mSpin(0.0f)
{
    mX = x;
    mY = y;
    // The spin is chosen once: -1, 0 or 1 radians per second.
    mSpin = static_cast<float>(DecorationRandomBetween(-1, 1));
    PlayAnimation(animation, false);
}

void Smoke::Update(float dt)
{
    MenuSceneObject::Update(dt);
    mAge += dt;
    const float k = Min(mAge / LIFETIME, 1.0f);
    mAlpha = Min(1.0f - k, 1.0f);
    // The scale grows from 0.2 to 1.5 as k goes from 0 to 1. At 0.55 s, k is 0.5, the scale is
    // 0.85 and alpha is 0.5.
    mScale = 1.3f * k + 0.2f;
    mAngle += mSpin * dt;
    if (mAge >= LIFETIME)
        mDead = true;
}
