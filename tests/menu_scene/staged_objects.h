/*
 * Subclasses of the scene's objects that can set a start position and that bring protected members
 * into public view with using-declarations. A test can then arrange a situation and read the
 * outcome directly. AnimationFile names the file an object's current animation came from.
 */
#pragma once

#include "menu_scene/biplane.h"
#include "menu_scene/confetti.h"
#include "menu_scene/fireworks_rocket.h"
#include "menu_scene/smoke.h"
#include "menu_scene/zeppelin.h"
#include "rendering/animation.h"

#include <string>

// The scene's objects opened up so that a test can set up a situation and
// read the outcome.

class StagedBiplane : public Biplane
{
public:
    StagedBiplane(MenuScene* scene, Team team, float x, float y, float angle) : Biplane(scene, team)
    {
        mX = x;
        mY = y;
        mAngle = angle;
        // The target angle starts equal to the start angle.
        mTargetAngle = angle;
        // Flipped for every team but TEAM_ALLIES, TEAM_NOBODY included.
        mFlip = team != TEAM_ALLIES;
    }
    using Biplane::mAngle;
    using Biplane::mAnimationPlayer;
    using Biplane::mDestroyed;
    using Biplane::mFireCooldown;
    using Biplane::mHitCount;
    using Biplane::mShakeOffset;
    using Biplane::mTargetAngle;
    using Biplane::mX;
    using Biplane::mY;
};

class StagedZeppelin : public Zeppelin
{
public:
    // Only the position is set; everything else comes from the Zeppelin constructor.
    StagedZeppelin(MenuScene* scene, Team team, float x, float y) : Zeppelin(scene, team)
    {
        mX = x;
        mY = y;
    }
    using Zeppelin::mAngle;
    using Zeppelin::mHitCount;
    using Zeppelin::mShakeOffset;
    using Zeppelin::mX;
    using Zeppelin::mY;
    using Zeppelin::mZeppelinDestroyed;
};

class StagedSmoke : public Smoke
{
public:
    using Smoke::Smoke;
    using Smoke::mAge;
    using Smoke::mAlpha;
    using Smoke::mScale;
};

class StagedConfetti : public Confetti
{
public:
    using Confetti::Confetti;
    using Confetti::mVelocityX;
    using Confetti::mVelocityY;
    using Confetti::mX;
    using Confetti::mY;
};

class StagedRocket : public FireworksRocket
{
public:
    using FireworksRocket::FireworksRocket;
    using FireworksRocket::mVelocityX;
    using FireworksRocket::mVelocityY;
    using FireworksRocket::mWhistleChannel;
    using FireworksRocket::mX;
    using FireworksRocket::mY;
};

// The file that the object's current animation was loaded from; empty when
// none plays.
inline std::string AnimationFile(const MenuSceneObject* object)
{
    // Tests compare strings, so no animation gives "" rather than a null pointer.
    return object->GetAnimation() ? object->GetAnimation()->GetFileName() : "";
}
