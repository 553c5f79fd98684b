#include "scene_content.h"
#include "staged_objects.h"

#include "menu_scene/fireworks_particle.h"
#include "utils/decoration_random.h"

#include <cmath>
#include <set>
#include <vector>

namespace
{
    // The pieces and what they looked like before an update.
    struct ConfettiState
    {
        const MenuSceneObject* piece;
        float x;
        float y;
    };
}

class VictoryTest : public SceneContentTest
{
};

TEST_F(VictoryTest, RocketRisesFastEnoughAndBurstsInTheUpdateItCrossesItsHeight)
{
    struct Case
    {
        float burstY;
        float startSpeed;
    };
    // 20 px/s more than gravity would bring to rest at the burst height.
    const Case cases[] = {{static_cast<float>(H), 20.0f + std::sqrt(20000.0f)},
                          {0.0f, 20.0f + std::sqrt(200.0f * (H + 100))},
                          {400.0f, 20.0f + std::sqrt(200.0f * (H + 100 - 400))}};
    for (const Case& c : cases)
    {
        auto scene = MakeEmptyScene();
        StagedRocket* rocket = new StagedRocket(scene.get(), 300.0f, c.burstY);
        Stage(*scene, {rocket});
        EXPECT_EQ(rocket->mY, H + 100.0f);
        EXPECT_EQ(rocket->mX, 300.0f);
        EXPECT_NEAR(-rocket->mVelocityY, c.startSpeed, 1e-3f) << c.burstY;
        EXPECT_LE(std::fabs(rocket->mVelocityX), 50.0f);
        const float dt = 0.01f;
        int updates = 0;
        while (true)
        {
            ASSERT_LT(++updates, 1000);
            const float y = rocket->mY;
            const float vy = rocket->mVelocityY;
            EXPECT_LT(vy, 0.0f) << "still rising";
            scene->Update(dt);
            // The rocket leaves the list in the update it bursts.
            if (scene->GetNumMenuSceneObjects() != 1)
            {
                EXPECT_GT(y, c.burstY);
                EXPECT_LE(y + vy * dt, c.burstY);
                break;
            }
        }
        EXPECT_EQ(scene->GetNumMenuSceneObjects(), 16);
    }
}

TEST_F(VictoryTest, RocketAskedToBurstBelowItsStartBurstsAtOnce)
{
    auto scene = MakeEmptyScene();
    StagedRocket* rocket = new StagedRocket(scene.get(), 300.0f, H + 300.0f);
    Stage(*scene, {rocket});
    EXPECT_EQ(rocket->mVelocityY, -20.0f);
    scene->Update(0.01f);
    EXPECT_EQ(scene->GetNumMenuSceneObjects(), 16);
}

TEST_F(VictoryTest, BurstMakesSixteenSparksOfOneFolderAlternatingTheirAnimations)
{
    std::set<std::string> folders;
    for (unsigned int seed = 0; seed < 40; ++seed)
    {
        SeedDecorationRandom(seed);
        auto scene = MakeEmptyScene();
        // Its burst height is where it starts: it bursts in its first update.
        StagedRocket* rocket = new StagedRocket(scene.get(), 500.0f, H + 100.0f);
        Stage(*scene, {rocket});
        const float vx = rocket->mVelocityX;
        scene->Update(0.01f);
        ASSERT_EQ(scene->GetNumMenuSceneObjects(), 16);
        const std::string first = AnimationFile(scene->GetMenuSceneObject(0));
        const std::string folder = first.substr(0, first.find("neutral/"));
        folders.insert(folder);
        EXPECT_TRUE(folder == "data/menu_scene/fireworks1/" || folder == "data/menu_scene/fireworks2/") << folder;
        float sumX = 0.0f;
        for (int i = 0; i < 16; ++i)
        {
            const MenuSceneObject* spark = scene->GetMenuSceneObject(i);
            ASSERT_NE(dynamic_cast<const FireworksParticle*>(spark), nullptr);
            EXPECT_EQ(AnimationFile(spark), folder + (i % 2 == 0 ? "neutral/fw-b.anim" : "neutral/fw-a.anim")) << i;
            sumX += spark->GetX();
        }
        // The ring drifts with the rocket's sideways speed: one update on,
        // its centre has moved by that speed.
        scene->Update(0.1f);
        float movedSumX = 0.0f;
        for (int i = 0; i < 16; ++i)
            movedSumX += scene->GetMenuSceneObject(i)->GetX();
        EXPECT_NEAR((movedSumX - sumX) / 16.0f, vx * 0.1f, 1e-2f);
        // Sparks go when their animation (0.2 s) has played.
        scene->Update(0.11f);
        EXPECT_EQ(scene->GetNumMenuSceneObjects(), 0);
    }
    EXPECT_EQ(folders.size(), 2u);
}

TEST_F(VictoryTest, ConfettiNeverMovesFasterThanFiftyPixelsASecondAlongEitherAxis)
{
    SeedDecorationRandom(5);
    auto scene = MakeScene(MenuSceneConfig(), MenuScene::SCENE_VICTORY);
    scene->Update(0.016f);
    int wraps = 0;
    for (int update = 0; update < 2000; ++update)
    {
        std::vector<ConfettiState> before;
        for (int i = 0; i < 30; ++i)
        {
            const MenuSceneObject* piece = scene->GetMenuSceneObject(i);
            before.push_back({piece, piece->GetX(), piece->GetY()});
        }
        // Frame times from a fast machine to a stalled one.
        const float dt = 0.001f * (1 + update % 100);
        scene->Update(dt);
        // Positions are floats of a few hundred pixels: a thousandth of a
        // pixel of rounding in each difference.
        for (int i = 0; i < 30; ++i)
        {
            const ConfettiState& state = before[i];
            ASSERT_EQ(scene->GetMenuSceneObject(i), state.piece) << "confetti never dies";
            EXPECT_LE(std::fabs(state.piece->GetX() - state.x), 50.0f * dt + 1e-3f);
            if (state.piece->GetY() == -100.0f && state.y > 0.0f)
            {
                ++wraps;
                continue;
            }
            EXPECT_LE(std::fabs(state.piece->GetY() - state.y), 50.0f * dt + 1e-3f);
        }
    }
    // About 100 s of falling at up to 50 px/s: every piece has come round.
    EXPECT_GE(wraps, 30);
}

TEST_F(VictoryTest, ConfettiBelowTheScreenFallsInAgainFromAboveInItsColumn)
{
    auto scene = MakeEmptyScene();
    StagedConfetti* piece = new StagedConfetti(scene.get());
    Stage(*scene, {piece});
    piece->mX = 321.0f;
    piece->mY = H + 99.0f;
    piece->mVelocityX = 0.0f;
    piece->mVelocityY = 50.0f;
    scene->Update(0.02f);
    EXPECT_EQ(piece->mY, H + 100.0f);
    piece->mVelocityX = 0.0f;
    scene->Update(0.02f);
    EXPECT_EQ(piece->mY, -100.0f);
    EXPECT_EQ(piece->mX, 321.0f);
    EXPECT_EQ(piece->mVelocityY, 0.0f);
}
