/*
 * Tests the menu scene's dogfight: which target a plane picks, when it fires and how its attack
 * animation runs, hit counts and falling, the return to the fight, bullet flight, smoke fading,
 * and flying speeds. Each case builds an empty scene with MakeEmptyScene, creates staged objects
 * with new, hands them to the scene through Stage and drives it with scene->Update in fixed steps.
 * It then reads the objects' fields directly. Positions are in pixels and angles in radians, with
 * heading 0 pointing along +x, as the cos/sin placement in the cases shows.
 */
#include "scene_content.h"
#include "staged_objects.h"

#include "menu_scene/explosion.h"
#include "game/team.h"
#include "menu_scene/machine_gun_bullets.h"
#include "utils/math.h"

#include <cmath>

namespace
{
    // The animation files of an allied plane, compared with what AnimationFile reports for the
    // hunter.
    const char* const ALLIED_FLY = "data/menu_scene/fighter/allies/fly.anim";
    const char* const ALLIED_ATTACK = "data/menu_scene/fighter/allies/attack.anim";

    // Shorthand for the case tables, which give angles in degrees while the objects take radians.
    float Degrees(float degrees)
    {
        return DegreesToRadians(degrees);
    }
}

class DogfightTest : public SceneContentTest
{
};

// Probes each edge of the target rule: range up to 500 px inclusive, a field of view of ±60
// degrees inclusive, the other team only, and no destroyed enemy. Every case runs at three
// headings. At -170 degrees, -60 off gives -230 degrees, which must still count as in view, so the
// rule has to handle angles that wrap past ±180.
TEST_F(DogfightTest, TargetIsTheFirstEnemyInRangeAndInFront)
{
    struct Case
    {
        const char* what;
        float distance;
        float bearingDegrees; // from the plane's heading
        Team team;
        bool destroyed;
        bool taken;
    };
    const Case cases[] = {
        {"exactly 500 px and 60 degrees off", 500.0f, 60.0f, TEAM_AXIS, false, true},
        {"exactly 500 px and 60 degrees off the other way", 500.0f, -60.0f, TEAM_AXIS, false, true},
        {"straight ahead", 100.0f, 0.0f, TEAM_AXIS, false, true},
        {"just out of range", 501.0f, 0.0f, TEAM_AXIS, false, false},
        {"just outside the field of view", 300.0f, 61.0f, TEAM_AXIS, false, false},
        {"behind", 100.0f, 180.0f, TEAM_AXIS, false, false},
        {"a plane of its own side", 100.0f, 0.0f, TEAM_ALLIES, false, false},
        {"an enemy already shot down", 100.0f, 0.0f, TEAM_AXIS, true, false},
    };
    for (const Case& c : cases)
    {
        for (float heading : {0.0f, Degrees(100.0f), Degrees(-170.0f)})
        {
            auto scene = MakeEmptyScene();
            StagedBiplane* hunter = new StagedBiplane(scene.get(), TEAM_ALLIES, 500.0f, 400.0f, heading);
            // The bearing is absolute. For example, heading 100 degrees plus a 60 degree offset
            // puts the other plane at 160 degrees from the hunter.
            const float bearing = heading + Degrees(c.bearingDegrees);
            StagedBiplane* other = new StagedBiplane(scene.get(), c.team, 500.0f + c.distance * std::cos(bearing),
                                                     400.0f + c.distance * std::sin(bearing), 0.0f);
            // The flag is set directly, so the case does not have to land twenty hits first.
            other->mDestroyed = c.destroyed;
            Stage(*scene, {hunter, other});
            EXPECT_EQ(hunter->FindEnemyTarget(), c.taken ? other : nullptr) << c.what << " at heading " << heading;
        }
    }
}

// The hunter at x 600 faces -x (heading PI). The burst starts 100 px ahead and 10 px off, and the
// zeppelin is 300 px ahead. Both are in range and in view, and the burst is nearer. Even so, the
// zeppelin wins when it is staged first, so the pick follows the scene's order, not distance.
TEST_F(DogfightTest, OfSeveralTargetsTheEarlierInTheListIsTaken)
{
    for (bool zeppelinFirst : {true, false})
    {
        auto scene = MakeEmptyScene();
        StagedBiplane* hunter = new StagedBiplane(scene.get(), TEAM_AXIS, 600.0f, 300.0f, PI);
        StagedZeppelin* zeppelin = new StagedZeppelin(scene.get(), TEAM_ALLIES, 300.0f, 300.0f);
        // The burst belongs to the allies, so it is an enemy of the axis hunter.
        MachineGunBullets* burst = new MachineGunBullets(scene.get(), TEAM_ALLIES, 500.0f, 310.0f, 900.0f, 310.0f);
        if (zeppelinFirst)
            Stage(*scene, {zeppelin, hunter, burst});
        else
            Stage(*scene, {burst, hunter, zeppelin});
        // An enemy burst in flight is a target as good as any.
        EXPECT_EQ(hunter->FindEnemyTarget(), zeppelinFirst ? static_cast<MenuSceneObject*>(zeppelin) : burst);
    }
}

// The zeppelin is 300 px ahead and 20 px off the hunter's line. A single 0.01 s update is enough
// to fire, switch to the attack animation, and start a cooldown between 0.2 and 0.4 s. It also
// aims the hunter at the zeppelin: Atan2(20, 300), about 0.067 rad.
TEST_F(DogfightTest, HitCountsWhenTheBurstIsFired)
{
    auto scene = MakeEmptyScene();
    StagedBiplane* hunter = new StagedBiplane(scene.get(), TEAM_ALLIES, 100.0f, 300.0f, 0.0f);
    StagedZeppelin* zeppelin = new StagedZeppelin(scene.get(), TEAM_AXIS, 400.0f, 320.0f);
    Stage(*scene, {hunter, zeppelin});
    scene->Update(0.01f);
    EXPECT_EQ(zeppelin->mHitCount, 1);
    EXPECT_EQ(AnimationFile(hunter), ALLIED_ATTACK);
    EXPECT_GE(hunter->mFireCooldown, 0.2f);
    EXPECT_LE(hunter->mFireCooldown, 0.4f);
    EXPECT_FLOAT_EQ(hunter->mTargetAngle, Atan2(20.0f, 300.0f));
    // The tracer goes in front of everything.
    MachineGunBullets* burst =
        dynamic_cast<MachineGunBullets*>(scene->GetMenuSceneObject(scene->GetNumMenuSceneObjects() - 1));
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->GetTeam(), TEAM_ALLIES);
    // No second burst before the cooldown has run out.
    scene->Update(0.1f);
    EXPECT_EQ(zeppelin->mHitCount, 1);
}

// One counter, updates, runs across all three loops, so updates * dt measures the time since the
// first burst. With 0.05 s steps, the second burst must come within 8 updates, since the cooldown
// is at most 0.4 s.
TEST_F(DogfightTest, SecondBurstDoesNotRestartTheAttackAndFlyingTakesOverAtItsEnd)
{
    auto scene = MakeEmptyScene();
    StagedBiplane* hunter = new StagedBiplane(scene.get(), TEAM_ALLIES, 100.0f, 300.0f, 0.0f);
    StagedZeppelin* zeppelin = new StagedZeppelin(scene.get(), TEAM_AXIS, 450.0f, 300.0f);
    Stage(*scene, {hunter, zeppelin});
    const float dt = 0.05f;
    scene->Update(dt);
    ASSERT_EQ(zeppelin->mHitCount, 1);
    // attack1.png is the image shown during the attack's first half.
    ASSERT_EQ(hunter->mAnimationPlayer.GetImageName(), "attack1.png");
    int updates = 0;
    while (zeppelin->mHitCount < 2)
    {
        ASSERT_LT(++updates, 9) << "the cooldown is at most 0.4 s";
        scene->Update(dt);
    }
    EXPECT_EQ(hunter->mAnimationPlayer.GetImageName(), "attack1.png");
    // The attack plays on from where it stood: its second half starts 0.5 s
    // after the first burst, not after the second.
    zeppelin->mX = 5000.0f;
    while (hunter->mAnimationPlayer.GetImageName() == "attack1.png")
    {
        ASSERT_LT(++updates, 20) << "the attack's first half went on for a second";
        scene->Update(dt);
    }
    // The tolerance is just over one step, because a change can only be seen at an update
    // boundary.
    EXPECT_NEAR(updates * dt, 0.5f, dt * 1.01f);
    // At the end of the one second, flying takes over in the same update.
    while (AnimationFile(hunter) == ALLIED_ATTACK)
    {
        // The attack must not end by completing on its own. The switch to flying comes from the
        // one-second timer, and the new flying animation is not complete either.
        ASSERT_FALSE(hunter->mAnimationPlayer.IsComplete());
        ASSERT_LT(++updates, 40) << "the attack went on for two seconds";
        scene->Update(dt);
    }
    EXPECT_NEAR(updates * dt, 1.0f, dt * 1.01f);
    EXPECT_EQ(AnimationFile(hunter), ALLIED_FLY);
    EXPECT_FALSE(hunter->mAnimationPlayer.IsComplete());
}

// The dive angle depends on the side, not the heading: allies dive to 75 degrees and the axis to
// 105, mirrored about 90. In the third case, heading 170 degrees still gives 105. In 0.1 s at 1
// rad/s the plane turns 0.1 rad toward the dive. For example, heading PI becomes PI - 0.1, because
// 105 degrees (about 1.83 rad) is below PI.
TEST_F(DogfightTest, TwentiethHitSendsThePlaneDivingOnItsSide)
{
    struct Case
    {
        Team team;
        float heading;
        float diveDegrees;
        float firstTurn; // after 0.1 s at 1 rad/s
    };
    const Case cases[] = {
        {TEAM_ALLIES, 0.0f, 75.0f, 0.1f},
        {TEAM_AXIS, PI, 105.0f, PI - 0.1f},
        {TEAM_AXIS, Degrees(170.0f), 105.0f, Degrees(170.0f) - 0.1f},
    };
    for (const Case& c : cases)
    {
        auto scene = MakeEmptyScene();
        StagedBiplane* plane = new StagedBiplane(scene.get(), c.team, 500.0f, 100.0f, c.heading);
        // The enemy sits 100 px straight behind the plane with the same heading, so the plane is
        // dead ahead of it. Its long cooldown keeps it from firing, so hits come only from the
        // Damage calls.
        StagedBiplane* enemy =
            new StagedBiplane(scene.get(), GetOppositeTeam(c.team), 500.0f + 100.0f * std::cos(c.heading + PI),
                              100.0f + 100.0f * std::sin(c.heading + PI), c.heading);
        enemy->mFireCooldown = 100.0f;
        Stage(*scene, {plane, enemy});
        EXPECT_EQ(enemy->FindEnemyTarget(), plane);
        for (int hit = 1; hit < 20; ++hit)
            plane->Damage();
        EXPECT_FALSE(plane->IsDestroyed());
        plane->Damage();
        EXPECT_TRUE(plane->IsDestroyed());
        EXPECT_NEAR(plane->mTargetAngle, Degrees(c.diveDegrees), 1e-5f);
        // Shot down, it is no target any more.
        EXPECT_EQ(enemy->FindEnemyTarget(), nullptr);
        // The target angle must hold through the update while only the current angle turns.
        scene->Update(0.1f);
        EXPECT_NEAR(plane->mAngle, c.firstTurn, 1e-5f);
        EXPECT_NEAR(plane->mTargetAngle, Degrees(c.diveDegrees), 1e-5f);
    }
}

// For each side, the plane is brought down with twenty hits 200 px short of 2H, heading PI/2.
// While it falls, its shake stays within ±2 px, and it must shake at least once. Its y never goes
// past 2H while it is still destroyed. Then it returns whole: no hits, no shake, y between 0 and
// H. Allies come back at x in [-W, -100] heading 0, and the axis at x in [W, W + 100] heading PI.
TEST_F(DogfightTest, FallingPlaneShakesUntilItReturnsUndamagedPastTwiceTheHeight)
{
    for (Team team : {TEAM_ALLIES, TEAM_AXIS})
    {
        auto scene = MakeEmptyScene();
        StagedBiplane* plane = new StagedBiplane(scene.get(), team, 500.0f, 2.0f * H - 200.0f, PI / 2.0f);
        Stage(*scene, {plane});
        for (int hit = 0; hit < 20; ++hit)
            plane->Damage();
        bool shook = false;
        int updates = 0;
        while (plane->IsDestroyed())
        {
            ASSERT_LT(++updates, 100);
            EXPECT_LE(std::fabs(plane->mShakeOffset), 2.0f);
            shook = shook || plane->mShakeOffset != 0.0f;
            const float y = plane->mY;
            scene->Update(0.05f);
            // The check runs only while the plane is still destroyed. The update that carries it
            // past 2H is the one that brings it back, so the return's own position is not checked
            // against 2H.
            if (plane->IsDestroyed())
            {
                EXPECT_LE(plane->mY, 2.0f * H) << "still on its way down from " << y;
            }
        }
        EXPECT_TRUE(shook);
        EXPECT_EQ(plane->mHitCount, 0);
        EXPECT_EQ(plane->mShakeOffset, 0.0f);
        EXPECT_GE(plane->mY, 0.0f);
        EXPECT_LE(plane->mY, static_cast<float>(H));
        if (team == TEAM_ALLIES)
        {
            EXPECT_GE(plane->mX, -W);
            EXPECT_LE(plane->mX, -100.0f);
            EXPECT_EQ(plane->mAngle, 0.0f);
        }
        else
        {
            EXPECT_GE(plane->mX, W);
            EXPECT_LE(plane->mX, W + 100.0f);
            EXPECT_EQ(plane->mAngle, PI);
        }
        // Back in the fight: twenty more hits to bring it down again.
        for (int hit = 0; hit < 19; ++hit)
            plane->Damage();
        // Nineteen hits are not enough to bring it down, so the return reset the count to 0.
        EXPECT_FALSE(plane->IsDestroyed());
    }
}

// A zeppelin counts 19 hits. The twentieth sets mZeppelinDestroyed and resets the count to 0, and
// later hits are not counted while it falls. IsDestroyed stays false, so the axis hunter 300 px
// away still takes it as its target.
TEST_F(DogfightTest, ZeppelinFallsOnItsTwentiethHitAndStaysATarget)
{
    auto scene = MakeEmptyScene();
    StagedZeppelin* zeppelin = new StagedZeppelin(scene.get(), TEAM_ALLIES, 400.0f, 300.0f);
    StagedBiplane* hunter = new StagedBiplane(scene.get(), TEAM_AXIS, 700.0f, 300.0f, PI);
    hunter->mFireCooldown = 100.0f;
    Stage(*scene, {zeppelin, hunter});
    for (int hit = 1; hit < 20; ++hit)
        zeppelin->Damage();
    EXPECT_EQ(zeppelin->mHitCount, 19);
    EXPECT_FALSE(zeppelin->mZeppelinDestroyed);
    zeppelin->Damage();
    EXPECT_TRUE(zeppelin->mZeppelinDestroyed);
    EXPECT_EQ(zeppelin->mHitCount, 0);
    zeppelin->Damage();
    zeppelin->Damage();
    EXPECT_EQ(zeppelin->mHitCount, 0);
    EXPECT_TRUE(zeppelin->mZeppelinDestroyed);
    EXPECT_FALSE(zeppelin->IsDestroyed());
    EXPECT_EQ(hunter->FindEnemyTarget(), zeppelin);

    // Falling, it sinks a further 50 px/s and noses down at 0.1 rad/s
    // towards 30 degrees below the horizontal, its bobbing frozen.
    const float shake = zeppelin->mShakeOffset;
    const float y = zeppelin->mY;
    scene->Update(1.0f);
    EXPECT_NEAR(zeppelin->mY, y + 50.0f, 1e-3f);
    EXPECT_NEAR(zeppelin->mAngle, 0.1f, 1e-6f);
    EXPECT_EQ(zeppelin->mShakeOffset, shake);
    // Without a limit, six seconds at 0.1 rad/s would reach 0.6 rad. The nose stops at 30 degrees,
    // about 0.524 rad.
    for (int i = 0; i < 5; ++i)
        scene->Update(1.0f);
    EXPECT_NEAR(zeppelin->mAngle, Degrees(30.0f), 1e-6f);
    // Below the screen it comes back whole at its side's edge: sinking
    // 50 px/s at least, from 300 px down, it is there within 12 s.
    int updates = 0;
    while (zeppelin->mZeppelinDestroyed)
    {
        ASSERT_LT(++updates, 60) << "still falling after a minute";
        scene->Update(1.0f);
    }
    // An allied zeppelin comes back level, left of x = -100.
    EXPECT_LE(zeppelin->mX, -100.0f);
    EXPECT_EQ(zeppelin->mAngle, 0.0f);
}

// Cases: toX 0 is reached at once, so no update is in flight. 499 and 500 both take one update.
// 1200 takes three: 500, then 1000, then clamped to 1200. In the update after arriving, the burst
// is replaced by a single explosion near its end point.
TEST_F(DogfightTest, BurstFliesToItsPointAndExplodesInTheNextUpdate)
{
    struct Case
    {
        float toX;
        int updatesInFlight;
    };
    // 5000 px/s: 500 px per 0.1 s update.
    const Case cases[] = {{0.0f, 0}, {499.0f, 1}, {500.0f, 1}, {1200.0f, 3}};
    for (const Case& c : cases)
    {
        auto scene = MakeEmptyScene();
        MachineGunBullets* burst = new MachineGunBullets(scene.get(), TEAM_AXIS, 0.0f, 200.0f, c.toX, 200.0f);
        Stage(*scene, {burst});
        for (int i = 0; i < c.updatesInFlight; ++i)
        {
            scene->Update(0.1f);
            ASSERT_EQ(scene->GetNumMenuSceneObjects(), 1) << c.toX;
            // Min clamps to the end point. In the 1200 case, the third update gives Min(1200,
            // 1500) = 1200.
            EXPECT_FLOAT_EQ(burst->GetX(), Min(c.toX, 500.0f * (i + 1))) << c.toX;
        }
        scene->Update(0.1f);
        ASSERT_EQ(scene->GetNumMenuSceneObjects(), 1) << c.toX;
        const MenuSceneObject* explosion = scene->GetMenuSceneObject(0);
        EXPECT_NE(dynamic_cast<const Explosion*>(explosion), nullptr) << c.toX;
        EXPECT_NEAR(explosion->GetX(), c.toX, 5.0f);
        EXPECT_NEAR(explosion->GetY(), 200.0f, 5.0f);
    }
}

// Alpha is 0.5 at 0.55 s, half the 1.1 s lifetime. After 1.0 s in all, the smoke is still in the
// scene.
TEST_F(DogfightTest, SmokeFadesOutAndGoesWhenItsAgeReachesItsLifetime)
{
    auto scene = MakeEmptyScene();
    StagedSmoke* smoke = new StagedSmoke(scene.get(), 10.0f, 20.0f, "white_smoke.anim");
    Stage(*scene, {smoke});
    scene->Update(0.55f);
    ASSERT_EQ(scene->GetNumMenuSceneObjects(), 1);
    EXPECT_NEAR(smoke->mAlpha, 0.5f, 1e-5f);
    EXPECT_NEAR(smoke->mScale, 0.85f, 1e-5f);
    scene->Update(0.45f);
    ASSERT_EQ(scene->GetNumMenuSceneObjects(), 1);
    // The update that brings the age to 1.1 s removes it, fully faded.
    float alphaAtTheEnd = -1.0f;
    // Watcher is staged after the smoke. In the same pass it sees the smoke already marked dead
    // and records its alpha before the smoke leaves the scene.
    struct Watcher : public MenuSceneObject
    {
        Watcher(MenuScene* scene, StagedSmoke* smoke, float* alpha)
            : MenuSceneObject(scene, "", TEAM_NOBODY), mSmoke(smoke), mAlphaSeen(alpha)
        {
        }
        void Update(float dt) override
        {
            MenuSceneObject::Update(dt);
            if (mSmoke->IsDead())
                *mAlphaSeen = mSmoke->mAlpha;
        }
        StagedSmoke* mSmoke;
        float* mAlphaSeen;
    };
    scene->AddMenuSceneObject(new Watcher(scene.get(), smoke, &alphaAtTheEnd), false);
    // The added watcher only shows in the object count after this zero-length update, as the check
    // below expects.
    scene->Update(0.0f);
    ASSERT_EQ(scene->GetNumMenuSceneObjects(), 2);
    scene->Update(0.1f);
    EXPECT_EQ(scene->GetNumMenuSceneObjects(), 1);
    EXPECT_EQ(alphaAtTheEnd, 0.0f);
}

// Speeds seen over 0.5 s. A plane covers 100 px along its heading (200 px/s), whichever side it is
// on. A zeppelin moves 25 px toward -x (50 px/s) and stays at the same y, bobbing within ±3 px.
TEST_F(DogfightTest, PlanesAndZeppelinsFlyAtTheirSpeeds)
{
    auto scene = MakeEmptyScene();
    StagedBiplane* plane = new StagedBiplane(scene.get(), TEAM_ALLIES, 0.0f, 100.0f, 0.0f);
    StagedBiplane* axisPlane = new StagedBiplane(scene.get(), TEAM_AXIS, 900.0f, 700.0f, PI);
    StagedZeppelin* zeppelin = new StagedZeppelin(scene.get(), TEAM_AXIS, 900.0f, 100.0f);
    Stage(*scene, {plane, axisPlane, zeppelin});
    const float zeppelinY = zeppelin->mY;
    scene->Update(0.5f);
    EXPECT_NEAR(plane->mX, 100.0f, 1e-3f);
    EXPECT_NEAR(plane->mY, 100.0f, 1e-3f);
    EXPECT_NEAR(axisPlane->mX, 800.0f, 1e-3f);
    EXPECT_NEAR(zeppelin->mX, 875.0f, 1e-3f);
    EXPECT_NEAR(zeppelin->mY, zeppelinY, 1e-3f);
    EXPECT_LE(std::fabs(zeppelin->mShakeOffset), 3.0f);
}
