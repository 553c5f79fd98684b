#include "menu_scene/flag.h"
#include "menu_scene/menu_scene.h"
#include "menu_scene/menu_scene_config.h"
#include "menu_scene/menu_scene_object.h"
#include "rendering/render_sys.h"
#include "support/screen/screen_test.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>

static ::testing::Environment* const display = ::testing::AddGlobalTestEnvironment(new InProcessDisplay());

namespace
{
    const Rgb RED = {255, 0, 0};
    const Rgb BLUE = {0, 0, 255};
    const Rgb GREEN = {0, 255, 0};
    const Rgb YELLOW = {255, 255, 0};
    const Rgb BLACK = {0, 0, 0};

    double gDrawingNow = 0.0;
    double DrawingClock()
    {
        return gDrawingNow;
    }

    // One picture that an object shows: 40 x 20, its quarters red (top
    // left), blue (top right), green (bottom left) and yellow.
    class Sprite : public MenuSceneObject
    {
    public:
        Sprite(MenuScene* scene, float x, float y, float angle, bool flip, float shake)
            : MenuSceneObject(scene, "data/sprite/", TEAM_NOBODY)
        {
            mX = x;
            mY = y;
            mAngle = angle;
            mFlip = flip;
            mShakeOffset = shake;
            PlayAnimation("sprite.anim", true);
        }
    };

    // Where a point of the picture, (lx, ly) from its centre, lands on the
    // screen when drawn centred on (x, y), turned by angle, mirrored or not.
    void Place(int x, int y, float angle, bool mirrored, float lx, float ly, int& sx, int& sy)
    {
        const float px = mirrored ? -lx : lx;
        sx = x + static_cast<int>(std::lround(std::cos(angle) * px - std::sin(angle) * ly));
        sy = y + static_cast<int>(std::lround(std::cos(angle) * ly + std::sin(angle) * px));
    }
}

// A display of its own for each test, on a folder of fixture content: the
// image cache keys pictures by their "data/..." names.
class SceneDrawingTest : public ::testing::Test
{
protected:
    SceneDrawingTest()
        : mFolder(TestPaths::MakeScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name())),
          mWorkingFolder(mFolder)
    {
        Flag::SetClock(DrawingClock);
    }

    ~SceneDrawingTest() override
    {
        mScene.reset();
        RenderSys::ShutDown();
        Flag::SetClock(nullptr);
    }

    void SetUp() override { ASSERT_TRUE(RenderSys::Initialize()); }

    void WriteFile(const std::string& relative, const std::string& content)
    {
        std::filesystem::create_directories(std::filesystem::path(mFolder + "/" + relative).parent_path());
        TestPaths::WriteWholeFile(mFolder + "/" + relative, content);
    }

    void SavePicture(const std::string& relative, const Picture& picture)
    {
        std::filesystem::create_directories(std::filesystem::path(mFolder + "/" + relative).parent_path());
        ASSERT_TRUE(picture.SavePng(mFolder + "/" + relative));
    }

    void WriteSprite()
    {
        Picture quarters(40, 20);
        quarters.FillRect(0, 0, 20, 10, 255, 0, 0);
        quarters.FillRect(20, 0, 20, 10, 0, 0, 255);
        quarters.FillRect(0, 10, 20, 10, 0, 255, 0);
        quarters.FillRect(20, 10, 20, 10, 255, 255, 0);
        SavePicture("data/sprite/neutral/quarters.png", quarters);
        WriteFile("data/sprite/neutral/sprite.anim", "quarters.png 6\n");
    }

    void WriteFlag(int width, int height, int r, int g, int b)
    {
        Picture flag(width, height);
        flag.FillRect(0, 0, width, height, r, g, b);
        SavePicture("data/flags/allies.png", flag);
    }

    MenuScene& MakeScene(int numFlagPoints = 33)
    {
        MenuSceneConfig config;
        config.numAlliedPlanes = 0;
        config.numCentralPlanes = 0;
        config.numAlliedZeppelins = 0;
        config.numCentralZeppelins = 0;
        config.numFlagPointsX = numFlagPoints;
        config.numFlagPointsY = numFlagPoints;
        mScene.reset(new MenuScene(config, MenuScene::SCENE_FRONTEND));
        return *mScene;
    }

    // Clears the screen, draws the scene, shows it and reads it back.
    Picture Draw(const Rgb& clear = BLACK)
    {
        RenderSys::GetSingleton()->Clear(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f);
        mScene->Render();
        RenderSys::GetSingleton()->Flip();
        return CaptureShownFrame();
    }

    std::string mFolder;
    ScopedWorkingFolder mWorkingFolder;
    std::unique_ptr<MenuScene> mScene;
};

TEST_F(SceneDrawingTest, ObjectIsMirroredTurnedAndShakenAboutItsCentre)
{
    WriteSprite();
    struct Case
    {
        const char* what;
        float x, y, angle;
        bool flip;
        float shake;
        // The drawing: centre, angle, mirrored.
        int centreX, centreY;
        float drawnAngle;
    };
    const float pi = 3.14159265f;
    const Case cases[] = {
        {"plain, the centre truncated", 200.7f, 150.9f, 0.0f, false, 0.0f, 200, 150, 0.0f},
        {"facing left along its heading", 500.0f, 150.0f, pi, true, 0.0f, 500, 150, 0.0f},
        {"facing left, heading right: half a turn", 800.0f, 150.0f, 0.0f, true, 0.0f, 800, 150, -pi},
        {"turned down, shaken along (sin a, cos a)", 200.0f, 400.0f, pi / 2.0f, false, 8.0f, 208, 400, pi / 2.0f},
        {"facing left, turned and shaken", 500.0f, 400.0f, 1.0f, true, 5.0f, 495, 397, 1.0f - pi},
        {"shaken back, truncated towards zero", 800.7f, 400.0f, 0.0f, false, -3.0f, 800, 397, 0.0f},
    };
    MenuScene& scene = MakeScene();
    for (const Case& c : cases)
        scene.AddMenuSceneObject(new Sprite(&scene, c.x, c.y, c.angle, c.flip, c.shake), false);
    // The first update lets them join, the second picks their frames.
    scene.Update(0.0f);
    scene.Update(0.001f);
    const Picture shot = Draw();
    ASSERT_TRUE(shot.SavePng(ScreenshotPath("menu_scene_objects")));
    for (const Case& c : cases)
    {
        struct Quarter
        {
            float lx, ly;
            Rgb colour;
        };
        const Quarter quarters[] = {{-10, -5, RED}, {10, -5, BLUE}, {-10, 5, GREEN}, {10, 5, YELLOW}};
        for (const Quarter& quarter : quarters)
        {
            int sx = 0;
            int sy = 0;
            Place(c.centreX, c.centreY, c.drawnAngle, c.flip, quarter.lx, quarter.ly, sx, sy);
            EXPECT_TRUE(PixelNear(shot, sx, sy, quarter.colour, 8)) << c.what << " quarter " << quarter.colour;
        }
        // Nothing beyond the picture's reach.
        EXPECT_TRUE(RegionNear(shot, c.centreX - 60, c.centreY - 60, 10, 10, BLACK, 0)) << c.what;
    }
}

TEST_F(SceneDrawingTest, ObjectWithoutItsPictureOrAnimationDrawsNothing)
{
    WriteSprite();
    std::filesystem::remove(mFolder + "/data/sprite/neutral/quarters.png");
    MenuScene& scene = MakeScene();
    scene.AddMenuSceneObject(new Sprite(&scene, 300.0f, 300.0f, 0.0f, false, 0.0f), false);
    scene.Update(0.0f);
    scene.Update(0.001f);
    std::filesystem::remove(mFolder + "/data/sprite/neutral/sprite.anim");
    scene.AddMenuSceneObject(new Sprite(&scene, 600.0f, 300.0f, 0.0f, false, 0.0f), false);
    scene.Update(0.0f);
    scene.Update(0.001f);
    const Picture shot = Draw();
    // No flag picture either: the whole screen stays as it was cleared.
    EXPECT_TRUE(RegionNear(shot, 0, 0, 1024, 768, BLACK, 0));
}

TEST_F(SceneDrawingTest, FlagGridTakesThePicturesShareOfItsTexture)
{
    WriteFlag(1024, 768, 255, 255, 255);
    MenuScene& scene = MakeScene();
    const Flag& flag = *scene.GetFlag();
    ASSERT_TRUE(flag.HasImage());
    const Flag::Point& last = flag.GetPoint(32, 32);
    EXPECT_EQ(last.restPosition.GetX(), 1024.0f);
    EXPECT_EQ(last.restPosition.GetY(), -768.0f);
    EXPECT_EQ(last.restPosition.GetZ(), 0.0f);
    EXPECT_FLOAT_EQ(last.u, 1.0f);
    EXPECT_FLOAT_EQ(last.v, 0.75f);
    EXPECT_FLOAT_EQ(flag.GetPoint(16, 8).u, 0.5f);
    EXPECT_FLOAT_EQ(flag.GetPoint(16, 8).v, 0.1875f);
}

TEST_F(SceneDrawingTest, LitFlagFillsTheScreenShadedByItsFoldsAndRestoresTheDrawingState)
{
    // A white flag shows the light alone.
    WriteFlag(1024, 768, 255, 255, 255);
    MenuScene& scene = MakeScene();
    gDrawingNow = 5000.0;
    scene.Update(0.016f);

    // The GUI's state before: a culling left on elsewhere must not hide the
    // flag, whose quads wind clockwise as seen.
    glEnable(GL_CULL_FACE);
    GLint modeBefore = 0;
    glGetIntegerv(GL_MATRIX_MODE, &modeBefore);
    std::array<GLfloat, 16> projectionBefore{};
    std::array<GLfloat, 16> modelViewBefore{};
    glGetFloatv(GL_PROJECTION_MATRIX, projectionBefore.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, modelViewBefore.data());
    GLint projectionDepthBefore = 0;
    GLint modelViewDepthBefore = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionDepthBefore);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelViewDepthBefore);

    const Rgb magenta = {255, 0, 255};
    const Picture shot = Draw(magenta);
    ASSERT_TRUE(shot.SavePng(ScreenshotPath("menu_scene_white_flag")));

    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    // What is drawn over the flag (the planes, the bullets' fading trails)
    // blends as after any picture.
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    GLint modeAfter = 0;
    glGetIntegerv(GL_MATRIX_MODE, &modeAfter);
    EXPECT_EQ(modeAfter, modeBefore);
    std::array<GLfloat, 16> projectionAfter{};
    std::array<GLfloat, 16> modelViewAfter{};
    glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, modelViewAfter.data());
    EXPECT_EQ(projectionAfter, projectionBefore);
    EXPECT_EQ(modelViewAfter, modelViewBefore);
    // Each matrix pushed is popped again: a frame that leaves one more on a
    // stack overflows it within a few dozen frames.
    GLint projectionDepthAfter = 0;
    GLint modelViewDepthAfter = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionDepthAfter);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelViewDepthAfter);
    EXPECT_EQ(projectionDepthAfter, projectionDepthBefore);
    EXPECT_EQ(modelViewDepthAfter, modelViewDepthBefore);

    // It overfills the screen: no corner shows the clear colour.
    for (int x : {0, 1019})
        for (int y : {0, 763})
            EXPECT_EQ(shot.ShareNear(x, y, 5, 5, magenta, 60), 0.0) << x << ", " << y;
    // Grey, shaded by the folds: neither washed out white nor flat.
    int darkest = 255;
    int brightest = 0;
    for (int y = 4; y < 768; y += 16)
    {
        for (int x = 4; x < 1024; x += 16)
        {
            const Rgb pixel = shot.GetRgb(x, y);
            EXPECT_NEAR(pixel.r, pixel.b, 2) << x << ", " << y;
            EXPECT_NEAR(pixel.g, pixel.b, 2) << x << ", " << y;
            darkest = std::min(darkest, pixel.g);
            brightest = std::max(brightest, pixel.g);
        }
    }
    EXPECT_GE(brightest - darkest, 40) << darkest << " to " << brightest;
    EXPECT_LT(darkest, 235);
}

TEST_F(SceneDrawingTest, FlagWithoutItsPictureIsNotDrawn)
{
    MenuScene& scene = MakeScene();
    EXPECT_FALSE(scene.GetFlag()->HasImage());
    scene.Update(0.016f);
    const Picture shot = Draw();
    EXPECT_TRUE(RegionNear(shot, 0, 0, 1024, 768, BLACK, 0));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
