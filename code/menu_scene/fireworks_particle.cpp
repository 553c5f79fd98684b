/*
 * Moves one spark at constant horizontal speed while gravity changes its vertical speed. It marks
 * itself dead when its one-shot animation ends.
 */
#include "menu_scene/fireworks_particle.h"

FireworksParticle::FireworksParticle(MenuScene* scene, float x, float y, float velocityX, float velocityY,
                                     const std::string& folder, const std::string& animation)
    : MenuSceneObject(scene, folder, TEAM_NOBODY), mVelocityX(velocityX), mVelocityY(velocityY)
{
    mX = x;
    mY = y;
    PlayAnimation(animation, false);
}

void FireworksParticle::Update(float dt)
{
    MenuSceneObject::Update(dt);
    if (IsAnimationOver())
        mDead = true;
    // The spark still moves in the frame it is marked dead.
    mX += mVelocityX * dt;
    mY += mVelocityY * dt;
    mVelocityY += GRAVITY * dt;
}
