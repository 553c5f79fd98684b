/*
 * Drives one dogfight plane each frame. It moves along its heading while turning towards a target
 * angle, which Attack sets towards the first enemy found in range and arc, or Patrol sets to its
 * side's direction. A random cooldown limits firing, and each burst damages its target at once.
 * Enough hits set mDestroyed: the plane then stops attacking, dives trailing black smoke and
 * explosions, and is reset and brought back from its own side once off the screen.
 */
#include "menu_scene/biplane.h"

#include "menu_scene/explosion.h"
#include "menu_scene/machine_gun_bullets.h"
#include "menu_scene/menu_scene.h"
#include "menu_scene/menu_scene_random.h"
#include "menu_scene/smoke.h"
#include "utils/decoration_random.h"
#include "utils/math.h"

#include <cmath>

namespace
{
    const char* const FOLDER = "data/menu_scene/fighter/";
    const float BIPLANE_SPEED = 200.0f;        // pixels per second
    const float TURN_RATE = 1.0f;      // radians per second
    const float RANGE = 500.0f;        // pixels
    const int HITS_TO_DESTROY = 20;
    // Positions are floats: a target placed exactly on the edge of the range
    // or of the field of view must still count.
    const double RANGE_SLACK = 1e-3;
    const double ANGLE_SLACK = 1e-5;
}

Biplane::Biplane(MenuScene* scene, Team team)
    : MenuSceneObject(scene, FOLDER, team), mTargetAngle(0.0f), mFireCooldown(0.0f), mHitCount(0)
{
    PlayAnimation("fly.anim", true);
    ChooseRandomSpawnAndTarget();
}

void Biplane::ChooseRandomSpawnAndTarget()
{
    // The spawn is placed by the shared base helper, 100 pixels past the screen's width.
    EnterFromOwnSide(mScene->GetScreenSizeX() + 100);
    // Aiming at its own heading makes a new plane fly straight in.
    mTargetAngle = mAngle;
}

void Biplane::Patrol()
{
    // Allies head at angle 0, growing x, and the other team heads at PI, towards smaller x.
    mTargetAngle = mTeam == TEAM_ALLIES ? 0.0f : PI;
}

void Biplane::Update(float dt)
{
    // The base update runs first, so the animation-end check below sees this frame's state.
    MenuSceneObject::Update(dt);
    // A finished (or missing) attack animation gives way to flying.
    if (IsAnimationOver())
        PlayAnimation("fly.anim", true);
    TrailSmoke();
    // The cooldown counts down to 0 and never below it.
    mFireCooldown = Max(0.0f, mFireCooldown - dt);
    // A falling plane keeps the dive heading its destruction set.
    if (!mDestroyed)
        Attack();
    // The turn per frame is capped at 1 radian per second of dt.
    TurnTowards(mTargetAngle, TURN_RATE * dt);
    mX += Cos(mAngle) * BIPLANE_SPEED * dt;
    mY += Sin(mAngle) * BIPLANE_SPEED * dt;
    ReturnWhenGone();
    // A destroyed plane is drawn shaking by a random offset of up to 2 pixels each frame.
    mShakeOffset = mDestroyed ? MenuSceneOffset(2) : 0.0f;
}

void Biplane::TrailSmoke()
{
    // Smoke is white for a flying plane and black for a destroyed one. Destroyed planes also add
    // explosions.
    if (MenuSceneChance(80))
    {
        const float x = mX + MenuSceneOffset(5);
        const float y = mY + MenuSceneOffset(5);
        mScene->AddMenuSceneObject(new Smoke(mScene, x, y, mDestroyed ? "black_smoke.anim" : "white_smoke.anim"),
                                   true);
    }
    if (mDestroyed && MenuSceneChance(30))
    {
        const float x = mX + MenuSceneOffset(5);
        const float y = mY + MenuSceneOffset(5);
        mScene->AddMenuSceneObject(new Explosion(mScene, x, y), true);
    }
}

void Biplane::Attack()
{
    MenuSceneObject* target = FindEnemyTarget();
    if (!target)
    {
        Patrol();
        return;
    }
    // The plane steers towards its target even while waiting to fire.
    mTargetAngle = Atan2(target->GetY() - mY, target->GetX() - mX);
    if (mFireCooldown > 0.0f)
        return;
    PlayAnimation("attack.anim", false);
    mScene->AddMenuSceneObject(new MachineGunBullets(mScene, mTeam, mX, mY, target->GetX(), target->GetY()), false);
    // The next burst waits 0.2 to 0.4 seconds; a draw of 5000 gives 0.3 seconds.
    mFireCooldown = DecorationRandomBetween(0, 10000) / 10000.0f * 0.2f + 0.2f;
    // The hit counts when the burst is fired; the tracer is only a picture.
    target->Damage();
}

void Biplane::ReturnWhenGone()
{
    const int sizeX = mScene->GetScreenSizeX();
    const int sizeY = mScene->GetScreenSizeY();
    // Allies are gone past 100 pixels beyond the right edge, and others past 100 pixels beyond the
    // left. Either kind is gone below twice the screen height, which is where a dive ends.
    const bool gone = (mTeam == TEAM_ALLIES && mX > sizeX + 100) || (mTeam != TEAM_ALLIES && mX < -100) ||
                      mY > 2 * sizeY;
    if (!gone)
        return;
    if (mDestroyed)
    {
        // Clearing the hits and the destroyed flag lets the plane return undamaged.
        mHitCount = 0;
        mDestroyed = false;
    }
    ChooseRandomSpawnAndTarget();
}

void Biplane::Damage()
{
    ++mHitCount;
    // Hits before the twentieth only count; the twentieth and any later hit set the dive again.
    if (mHitCount < HITS_TO_DESTROY)
        return;
    mDestroyed = true;
    // Dive 15 degrees off vertical on the side the plane faces.
    const float down = PI / 2.0f;
    const float offVertical = DegreesToRadians(15.0f);
    // The sign of AngleDist from the heading to straight down picks which side of vertical the
    // dive takes.
    mTargetAngle = AngleDist(mAngle, down) < 0.0f ? down + offVertical : down - offVertical;
}

MenuSceneObject* Biplane::FindEnemyTarget() const
{
    // PI/3 is 60 degrees either side of the heading.
    const double maxTurn = PI / 3.0 + ANGLE_SLACK;
    for (int i = 0; i < mScene->GetNumMenuSceneObjects(); ++i)
    {
        MenuSceneObject* other = mScene->GetMenuSceneObject(i);
        // Neutral objects such as smoke, friends and destroyed planes are never targets.
        if (other->GetTeam() == TEAM_NOBODY || other->GetTeam() == mTeam || other->IsDestroyed())
            continue;
        const double dx = static_cast<double>(other->GetX()) - mX;
        const double dy = static_cast<double>(other->GetY()) - mY;
        // The distance is worked in doubles, so a target exactly 500 pixels away still passes.
        if (std::sqrt(dx * dx + dy * dy) > RANGE + RANGE_SLACK)
            continue;
        const double bearing = std::atan2(dy, dx);
        if (std::fabs(AngleDist(mAngle, static_cast<float>(bearing))) > maxTurn)
            continue;
        return other;
    }
    return nullptr;
}
