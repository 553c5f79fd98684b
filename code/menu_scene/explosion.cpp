/*
 * Places a one-shot explosion animation and marks itself dead once it finishes.
 */
#include "menu_scene/explosion.h"

Explosion::Explosion(MenuScene* scene, float x, float y)
    : MenuSceneObject(scene, "data/menu_scene/explosion/", TEAM_NOBODY)
{
    mX = x;
    mY = y;
    PlayAnimation("explode.anim", false);
}

void Explosion::Update(float dt)
{
    MenuSceneObject::Update(dt);
    if (IsAnimationOver())
        mDead = true;
}
