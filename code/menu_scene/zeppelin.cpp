/*
 * Moves an airship along its heading each Update and bobs it by a sine of its own phase. Damage
 * counts hits, and at the twentieth it sets the flag that switches Update to burning and sinking
 * into a dive. Once the airship is 100 pixels off screen, ChooseRandomSpawn sends it back and
 * clears the flag.
 */
#include "menu_scene/zeppelin.h"

#include "menu_scene/explosion.h"
#include "menu_scene/menu_scene.h"
#include "menu_scene/menu_scene_random.h"
#include "menu_scene/smoke.h"
#include "utils/decoration_random.h"
#include "utils/math.h"

namespace
{
    const char* const FOLDER = "data/menu_scene/zeppelin/";
    const float ZEPPELIN_SPEED = 50.0f;      // pixels per second, along its heading
    const float SINK_SPEED = 50.0f; // pixels per second, further down while falling
    const float DIVE_TURN_RATE = 0.1f; // radians per second
    const int HITS_TO_DESTROY = 20;
}

Zeppelin::Zeppelin(MenuScene* scene, Team team)
    : MenuSceneObject(scene, FOLDER, team), mPhase(0.0f), mHitCount(0), mZeppelinDestroyed(false)
{
    PlayAnimation("fly.anim", true);
    ChooseRandomSpawn();
    // Each airship bobs in its own rhythm.
    mPhase = static_cast<float>(DecorationRandomBetween(0, 10));
}

void Zeppelin::ChooseRandomSpawn()
{
    EnterFromOwnSide(2 * mScene->GetScreenSizeX());
    // Clearing the flag here is what ends a fall: a zeppelin that sank off screen comes back
    // flying.
    mZeppelinDestroyed = false;
}

void Zeppelin::Update(float dt)
{
    MenuSceneObject::Update(dt);
    mPhase += dt;
    if (mZeppelinDestroyed)
    {
        Burn();
        Sink(dt);
    }
    else
    {
        mX += Cos(mAngle) * ZEPPELIN_SPEED * dt;
        mY += Sin(mAngle) * ZEPPELIN_SPEED * dt;
        // Swings 3 pixels either way with a period of about 6.3 seconds; a falling zeppelin keeps
        // the offset it had when it was destroyed.
        mShakeOffset = 3.0f * Sin(mPhase);
    }
    const bool gone = (mTeam == TEAM_ALLIES && mX > mScene->GetScreenSizeX() + 100) ||
                      (mTeam != TEAM_ALLIES && mX < -100) || mY >= mScene->GetScreenSizeY() + 100;
    if (gone)
        ChooseRandomSpawn();
}

void Zeppelin::Burn()
{
    // Rolled once per Update rather than per second, and each puff is placed at a random offset
    // around the centre.
    if (MenuSceneChance(60))
    {
        const float x = mX + MenuSceneOffset(20);
        const float y = mY + MenuSceneOffset(10);
        mScene->AddMenuSceneObject(new Explosion(mScene, x, y), false);
    }
    if (MenuSceneChance(80))
    {
        const float x = mX + MenuSceneOffset(20);
        const float y = mY + MenuSceneOffset(10);
        mScene->AddMenuSceneObject(new Smoke(mScene, x, y, "black_smoke.anim"), false);
    }
}

void Zeppelin::Sink(float dt)
{
    mX += Cos(mAngle) * ZEPPELIN_SPEED * dt;
    mY += Sin(mAngle) * ZEPPELIN_SPEED * dt + SINK_SPEED * dt;
    // It noses down to 30 degrees below the horizontal, on the side it flies.
    const float down = PI / 2.0f;
    const float offVertical = DegreesToRadians(60.0f);
    // The target is 30° or 150° (screen y grows downward), each 30° below the horizontal; the sign
    // of AngleDist picks which.
    const float dive = AngleDist(mAngle, down) < 0.0f ? down + offVertical : down - offVertical;
    TurnTowards(dive, DIVE_TURN_RATE * dt);
}

void Zeppelin::Damage()
{
    if (mZeppelinDestroyed)
        return;
    ++mHitCount;
    if (mHitCount >= HITS_TO_DESTROY)
    {
        mZeppelinDestroyed = true;
        // Reset so that a respawned zeppelin again needs twenty hits.
        mHitCount = 0;
    }
}
