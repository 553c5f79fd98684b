#include "media_fixture.h"

#include "rendering/gl_errors.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "rendering/screen_copy.h"
#include "rendering/texture_atlas.h"

#include <GL/gl.h>
#include <SDL.h>

#include <memory>
#include <string>

// A driver may refuse what the game asks of it (a texture when memory runs
// out) at any time: the game reports it and goes on, without the picture
// at worst. The refusals are made on demand through GLErrors::InjectForTest,
// or for real with a call that OpenGL must refuse. Each test makes its
// errors at places of its own, so that the first report there is its own.
namespace
{
    const Rgb HALF_RED = {230, 0, 0};
    const int PROBE_TOLERANCE = 6;

    class GLErrorTest : public DisplayTest
    {
    protected:
        void SetUp() override
        {
            DisplayTest::SetUp();
            GLErrors::ForgetReportsForTest();
        }

        // A real error, as a step that checks none would leave it.
        static void RaiseError() { glEnable(GL_TEXTURE_ENV); }

        static int Count(const std::string& text, const std::string& part)
        {
            int count = 0;
            for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
                ++count;
            return count;
        }

        // A small picture in the atlas's byte order.
        static SDL_Surface* MakeSurface()
        {
            return SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
        }
    };
}

TEST_F(GLErrorTest, ADrawingErrorIsReportedOnceWithItsPlaceAndDrawingGoesOn)
{
    const Image* picture = RenderSys::GetSingleton()->GetImageManager()->GetImage(
        SavePicture("half.png", Filled(40, 20, 255, 0, 0, 230)));
    ASSERT_TRUE(picture);
    testing::internal::CaptureStderr();
    Picture frames[2];
    for (int round = 0; round < 2; ++round)
    {
        frames[round] = DrawFrame("error-while-drawing-" + std::to_string(round), [&] {
            picture->Render(100, 100, 1, 1, 1, 1, false);
            GLErrors::InjectForTest(GL_OUT_OF_MEMORY);
        });
    }
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, Count(reported, "OpenGL error 0x0505 at pictures held back\n")) << reported;
    EXPECT_EQ(1, Count(reported, "OpenGL error")) << reported;
    for (const Picture& frame : frames)
        EXPECT_TRUE(RegionNear(frame, 100, 100, 40, 20, HALF_RED, PROBE_TOLERANCE));
    const Picture after = DrawFrame("after-drawing-errors", [&] { picture->Render(300, 100, 1, 1, 1, 1, false); });
    EXPECT_TRUE(RegionNear(after, 300, 100, 40, 20, HALF_RED, PROBE_TOLERANCE));
}

TEST_F(GLErrorTest, AnErrorLeftByEarlierDrawingIsReportedWhereItIsFoundAndDrawingGoesOn)
{
    const Image* picture = RenderSys::GetSingleton()->GetImageManager()->GetImage(
        SavePicture("green.png", Filled(40, 20, 0, 255, 0)));
    ASSERT_TRUE(picture);
    testing::internal::CaptureStderr();
    const Picture frame = DrawFrame("error-left-before", [&] {
        RaiseError();
        // Tinted: drawn at once, and checked.
        picture->Render(100, 100, 0.5f, 1, 1, 1, false);
    });
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, Count(reported, "OpenGL error 0x0500 at picture\n")) << reported;
    EXPECT_TRUE(RegionNear(frame, 100, 100, 40, 20, Rgb{0, 255, 0}, PROBE_TOLERANCE));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(GLErrorTest, APictureOpenGLRefusesIsLeftOutAndTheNextOneLoads)
{
    const std::string path = SavePicture("refused.png", Filled(300, 20, 255, 0, 0, 230));
    testing::internal::CaptureStderr();
    GLErrors::InjectForTest(GL_OUT_OF_MEMORY);
    EXPECT_EQ(nullptr, Image::Load(path));
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, Count(reported, "OpenGL error 0x0505 at picture upload\n")) << reported;
    std::unique_ptr<Image> again(Image::Load(path));
    ASSERT_TRUE(again);
    const Picture frame = DrawFrame("loaded-after-a-refusal", [&] { again->Render(100, 100, 1, 1, 1, 1, false); });
    EXPECT_TRUE(RegionNear(frame, 100, 100, 300, 20, HALF_RED, PROBE_TOLERANCE));
}

TEST_F(GLErrorTest, TheAtlasTakesNoEarlierErrorForTheRefusalOfItsPage)
{
    TextureAtlas atlas;
    SDL_Surface* surface = MakeSurface();
    ASSERT_TRUE(surface);
    testing::internal::CaptureStderr();
    RaiseError();
    unsigned int texture = 0;
    int x = -1;
    int y = -1;
    EXPECT_TRUE(atlas.Place(surface, texture, x, y));
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, Count(reported, "OpenGL error 0x0500 at before texture atlas page\n")) << reported;
    EXPECT_NE(0u, texture);
    EXPECT_EQ(1, x);
    EXPECT_EQ(1, y);
    SDL_FreeSurface(surface);
}

TEST_F(GLErrorTest, TheAtlasAsksForARefusedPageOnceAndLaterPicturesGetTexturesOfTheirOwn)
{
    TextureAtlas atlas;
    SDL_Surface* surface = MakeSurface();
    ASSERT_TRUE(surface);
    testing::internal::CaptureStderr();
    GLErrors::InjectForTest(GL_OUT_OF_MEMORY);
    unsigned int texture = 0;
    int x = 0;
    int y = 0;
    EXPECT_FALSE(atlas.Place(surface, texture, x, y));
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, Count(reported, "OpenGL error 0x0505 at texture atlas page\n")) << reported;
    // OpenGL would make the page now; the atlas does not ask again.
    EXPECT_FALSE(atlas.Place(surface, texture, x, y));
    SDL_FreeSurface(surface);

    std::unique_ptr<Image> later(Image::Load(SavePicture("later.png", Filled(40, 20, 255, 0, 0, 230)), atlas));
    ASSERT_TRUE(later);
    EXPECT_FALSE(later->IsInAtlas());
    const Picture frame = DrawFrame("after-a-refused-page", [&] { later->Render(100, 100, 1, 1, 1, 1, false); });
    EXPECT_TRUE(RegionNear(frame, 100, 100, 40, 20, HALF_RED, PROBE_TOLERANCE));
}

TEST_F(GLErrorTest, APictureCopyTheAtlasIsRefusedGetsATextureOfItsOwn)
{
    TextureAtlas atlas;
    std::unique_ptr<Image> first(Image::Load(SavePicture("atlas-first.png", Filled(40, 20, 0, 255, 0)), atlas));
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->IsInAtlas());
    testing::internal::CaptureStderr();
    // The page is there: the copy into it is the first step checked.
    GLErrors::InjectForTest(GL_OUT_OF_MEMORY);
    std::unique_ptr<Image> refused(Image::Load(SavePicture("atlas-refused.png", Filled(40, 20, 255, 0, 0, 230)), atlas));
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, Count(reported, "OpenGL error 0x0505 at texture atlas picture\n")) << reported;
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->IsInAtlas());
    EXPECT_NE(first->GetGLHandle(), refused->GetGLHandle());
    const Picture frame = DrawFrame("atlas-copy-refused", [&] {
        first->Render(100, 100, 1, 1, 1, 1, false);
        refused->Render(200, 100, 1, 1, 1, 1, false);
    });
    EXPECT_TRUE(RegionNear(frame, 100, 100, 40, 20, Rgb{0, 255, 0}, PROBE_TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 200, 100, 40, 20, HALF_RED, PROBE_TOLERANCE));
}

TEST_F(GLErrorTest, AScreenCopyTheDriverRefusesIsNotAskedForAgainAndDrawsNothing)
{
    const Image* picture = RenderSys::GetSingleton()->GetImageManager()->GetImage(
        SavePicture("copied.png", Filled(40, 20, 255, 0, 0, 230)));
    ASSERT_TRUE(picture);
    ScreenCopy copy;
    testing::internal::CaptureStderr();
    // A driver that refuses every copy, asked frame after frame.
    GLErrors::RefuseForTest("screen copy");
    Picture frame;
    for (int round = 0; round < 3; ++round)
    {
        frame = DrawFrame("screen-copy-refused-" + std::to_string(round), [&] {
            picture->Render(100, 100, 1, 1, 1, 1, false);
            EXPECT_FALSE(copy.Store(100, 100, 40, 20));
            copy.Draw(300, 100);
        });
    }
    const int asked = GLErrors::CountErrorsForTest("screen copy");
    GLErrors::RefuseForTest(nullptr);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, asked);
    EXPECT_EQ(1, Count(reported, "OpenGL error 0x0505 at screen copy\n")) << reported;
    EXPECT_TRUE(copy.IsRefused());
    EXPECT_TRUE(RegionNear(frame, 100, 100, 40, 20, HALF_RED, PROBE_TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 300, 100, 40, 20, Rgb{0, 0, 0}, PROBE_TOLERANCE));
    // The driver would copy now; the copy does not ask again.
    DrawFrame("screen-copy-after-refusals", [&] {
        picture->Render(100, 100, 1, 1, 1, 1, false);
        EXPECT_FALSE(copy.Store(100, 100, 40, 20));
    });
}
