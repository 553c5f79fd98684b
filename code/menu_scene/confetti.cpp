/*
 * Moves one confetti piece as a random walk of velocity under gravity, with the speed on each axis
 * capped, turns it to face its motion, and wraps it from below the screen back to above it. The
 * constructor scatters it across the screen and picks a random tint and size for it. It also
 * advances it by a random time so the pieces differ.
 */
#include "menu_scene/confetti.h"

#include "menu_scene/menu_scene.h"
#include "utils/decoration_random.h"
#include "utils/math.h"

namespace
{
    const float FLUTTER = 850.0f;     // largest change of speed, pixels per second per second
    const float MAX_SPEED = 50.0f;    // pixels per second, along each axis
    const float MARGIN = 100.0f;      // pixels beyond the screen's top and bottom

    struct Tint
    {
        float red;
        float green;
        float blue;
    };
    // The tints are red, blue and white.
    const Tint TINTS[] = {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f}};

    float RandomUnit()
    {
        return DecorationRandomBetween(-1000, 1000) / 1000.0f;
    }
}

Confetti::Confetti(MenuScene* scene)
    : MenuSceneObject(scene, "data/menu_scene/confetti/", TEAM_NOBODY), mVelocityX(0.0f), mVelocityY(0.0f)
{
    mX = static_cast<float>(DecorationRandomBetween(0, scene->GetScreenSizeX()));
    // The piece may start up to 100 pixels above the screen's top.
    mY = static_cast<float>(DecorationRandomBetween(-static_cast<int>(MARGIN), scene->GetScreenSizeY()));
    PlayAnimation("confetti.anim", true);
    // So that the pieces do not move and turn in step.
    Update(DecorationRandomBetween(0, 1000) / 1000.0f);
    // A draw from 0 to 100 taken modulo 3 picks one of the three tints.
    const Tint& tint = TINTS[DecorationRandomBetween(0, 100) % 3];
    mRed = tint.red;
    mGreen = tint.green;
    mBlue = tint.blue;
    // The scale runs from 0.5 to 1.0.
    mScale = DecorationRandomBetween(50, 100) / 100.0f;
}

void Confetti::Update(float dt)
{
    MenuSceneObject::Update(dt);
    // The position moves with the old velocity before this frame's flutter and gravity change it.
    mX += mVelocityX * dt;
    mY += mVelocityY * dt;
    // Each axis changes by up to 850 pixels per second per second in either direction.
    mVelocityX += RandomUnit() * FLUTTER * dt;
    mVelocityY += RandomUnit() * FLUTTER * dt;
    mVelocityY += GRAVITY * dt;
    // Capping each axis at 50 keeps the fall slow despite gravity.
    mVelocityX = Clamped(-MAX_SPEED, mVelocityX, MAX_SPEED);
    mVelocityY = Clamped(-MAX_SPEED, mVelocityY, MAX_SPEED);
    if (mY > mScene->GetScreenSizeY() + MARGIN)
    {
        // Zeroing the vertical speed makes the wrapped piece start its fall afresh above the
        // screen.
        mY = -MARGIN;
        mVelocityY = 0.0f;
    }
    // Facing the velocity makes the piece tumble as its direction jitters.
    mAngle = Atan2(mVelocityY, mVelocityX);
}
