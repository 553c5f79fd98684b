/*
 * Moves a tracer in a straight line towards its target on each update, and remembers where it was
 * before the move so that Render can draw a trail between the two points. Once it sits on the
 * target, the next update marks it dead and queues an explosion placed up to 5 pixels off in each
 * direction. The scene adds that explosion after its update loop.
 */
#include "menu_scene/machine_gun_bullets.h"

#include "menu_scene/explosion.h"
#include "menu_scene/menu_scene.h"
#include "menu_scene/menu_scene_random.h"
#include "rendering/colour.h"
#include "rendering/shapes.h"
#include "utils/math.h"

namespace
{
    const float BULLET_SPEED = 5000.0f; // pixels per second
}

MachineGunBullets::MachineGunBullets(MenuScene* scene, Team team, float fromX, float fromY, float toX, float toY)
    : MenuSceneObject(scene, "", team), mTargetX(toX), mTargetY(toY), mPreviousX(fromX), mPreviousY(fromY)
{
    mX = fromX;
    mY = fromY;
}

void MachineGunBullets::Update(float dt)
{
    MenuSceneObject::Update(dt);
    mPreviousX = mX;
    mPreviousY = mY;
    const float dx = mTargetX - mX;
    const float dy = mTargetY - mY;
    const float distance = Sqrt(dx * dx + dy * dy);
    // Distance is zero once the previous update has snapped the burst onto its target, or when it
    // was aimed at its own starting point, so it explodes one update after arriving.
    if (distance <= 0.0f)
    {
        mDead = true;
        const float x = mX + MenuSceneOffset(5);
        const float y = mY + MenuSceneOffset(5);
        mScene->AddMenuSceneObject(new Explosion(mScene, x, y), false);
    }
    // Snapping to the target when it is within this frame's step prevents overshooting. It also
    // means the else branch only runs with a positive distance to divide by.
    if (distance <= BULLET_SPEED * dt)
    {
        mX = mTargetX;
        mY = mTargetY;
    }
    else
    {
        mX += dx / distance * BULLET_SPEED * dt;
        mY += dy / distance * BULLET_SPEED * dt;
    }
}

void MachineGunBullets::Render() const
{
    // A trail fading out behind the bullets.
    Shapes::DrawLine(mPreviousX, mPreviousY, Colour(1.0f, 1.0f, 1.0f, 0.0f), mX, mY, Colour());
}
