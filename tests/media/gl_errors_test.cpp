#include "media_fixture.h"

#include "rendering/colour.h"
#include "rendering/font.h"
#include "rendering/font_manager.h"
#include "rendering/gl_errors.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/lit_mesh.h"
#include "rendering/render_sys.h"
#include "rendering/screen_copy.h"
#include "rendering/shapes.h"
#include "rendering/texture_atlas.h"
#include "utils/math.h"

#include <GL/gl.h>
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

TEST_F(GLErrorTest, APictureOpenGLRefusesIsReportedAndTheNextOneLoads)
{
    const std::string path = SavePicture("refused.png", Filled(300, 20, 255, 0, 0, 230));
    testing::internal::CaptureStderr();
    GLErrors::InjectForTest(GL_OUT_OF_MEMORY);
    std::unique_ptr<Image> refused(Image::Load(path));
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, Count(reported, "OpenGL error 0x0505 at picture upload\n")) << reported;
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->IsRefused());
    std::unique_ptr<Image> again(Image::Load(path));
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->IsRefused());
    const Picture frame = DrawFrame("loaded-after-a-refusal", [&] { again->Render(100, 100, 1, 1, 1, 1, false); });
    EXPECT_TRUE(RegionNear(frame, 100, 100, 300, 20, HALF_RED, PROBE_TOLERANCE));
}

namespace
{
    // A picture whose texture the driver refuses, however it is made: its
    // size as decoded, and the places whose steps are refused.
    struct RefusedCase
    {
        const char* name;
        std::vector<const char*> places;
        std::function<Image*(TextureAtlas& atlas)> make;
        int sizeX;
        int sizeY;
    };

    const Colour GROUND(0.4f, 0.4f, 0.4f, 1.0f);
    const Rgb GROUND_RGB = {102, 102, 102};
    // The neighbours' green at alpha 230 over the ground.
    const Rgb GREEN_ON_GROUND = {10, 239, 10};

    // Every way a picture is drawn, with its top-left corner at (x, y).
    struct Draw
    {
        const char* name;
        std::function<void(const Image& picture, int x, int y)> draw;
    };

    const Draw DRAWS[] = {
        {"held back", [](const Image& p, int x, int y) { p.Render(x, y, 1, 1, 1, 1, false); }},
        {"tinted", [](const Image& p, int x, int y) { p.Render(x, y, 0.5f, 1, 1, 1, false); }},
        {"mirrored", [](const Image& p, int x, int y) { p.Render(x, y, true, true, 1, 1, 1, 0.5f, false); }},
        {"smoothed", [](const Image& p, int x, int y) { p.Render(x, y, 1, 1, 1, 1, true); }},
        {"tinted held back", [](const Image& p, int x, int y) { p.RenderHeldBack(x, y, false, false, 1, 0, 0, 1); }},
        {"turned",
         [](const Image& p, int x, int y) {
             p.RenderRotated(x + p.GetSizeX() / 2, y + p.GetSizeY() / 2, false, false, 1, 1, 1, 1, false, 0.0f, 1.0f);
         }},
        {"scaled",
         [](const Image& p, int x, int y) {
             p.Render(x, y, x + 2 * p.GetSizeX(), y, x + 2 * p.GetSizeX(), y + 2 * p.GetSizeY(), x,
                      y + 2 * p.GetSizeY(), false, false, 1, 1, 1, 1, true, 0, 0, 1, 1);
         }},
        {"tiled", [](const Image& p, int x, int y) { p.RenderTiled(x, y, 2 * p.GetSizeX(), 60, 1, 1, 1, 1); }},
    };

    // A sheet of the picture far larger than the screen, facing the eye:
    // drawn at all, without its texture it would show white.
    void DrawMesh(const Image& picture)
    {
        struct Point
        {
            float position[3];
            float normal[3];
            float u, v;
        };
        const Point points[4] = {{{-5000, 5000, 0}, {0, 0, 1}, 0, 0},
                                 {{5000, 5000, 0}, {0, 0, 1}, 0, 0},
                                 {{5000, -5000, 0}, {0, 0, 1}, 0, 0},
                                 {{-5000, -5000, 0}, {0, 0, 1}, 0, 0}};
        const unsigned int corners[4] = {0, 1, 2, 3};
        const LitMesh::Points mesh = {points[0].position, points[0].normal, &points[0].u,
                                      static_cast<int>(sizeof(Point)), corners, 4};
        const LitMesh::View view = {45.0, 1024.0 / 768.0, 0.1, 10000.0, 0.0f, 0.0f, -850.0f};
        const LitMesh::Light light = {1.0f, 0.0f, 0.0f, 1.0f};
        LitMesh::Draw(picture, mesh, view, light);
    }
}

// A refused picture keeps the size of what was decoded, so that whatever is
// laid out by it holds, and draws nothing: no texture, no drawn areas, never
// opaque, and the pictures held back around it are drawn as before.
TEST_F(GLErrorTest, APictureWhoseTextureIsRefusedKeepsItsSizeAndDrawsNothing)
{
    // Opaque: kept, they would hide what lies below them.
    const std::string large = SavePicture("refused-large.png", Filled(300, 20, 255, 0, 0));
    const std::string small = SavePicture("refused-small.png", Filled(40, 20, 255, 0, 0));
    const RefusedCase CASES[] = {
        {"file-alone", {"picture upload"}, [&](TextureAtlas&) { return Image::Load(large); }, 300, 20},
        // Refused its copy into a page, it gets a texture of its own, which
        // is refused too.
        {"file-for-the-atlas",
         {"texture atlas picture", "picture upload"},
         [&](TextureAtlas& atlas) { return Image::Load(small, atlas); },
         40, 20},
        {"surface",
         {"picture upload"},
         [](TextureAtlas&) {
             SDL_Surface* surface =
                 SDL_CreateRGBSurface(SDL_SWSURFACE, 50, 30, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
             SDL_FillRect(surface, nullptr, 0xFFFF0000);
             Image* image = Image::Create(surface);
             SDL_FreeSurface(surface);
             return image;
         },
         50, 30},
    };
    const std::string greenPath = SavePicture("refused-neighbour.png", Filled(20, 20, 0, 255, 0, 230));
    for (const RefusedCase& c : CASES)
    {
        SCOPED_TRACE(c.name);
        TextureAtlas atlas;
        // The neighbours drawn before and after each refused draw: held back
        // from the same page as an atlas picture would be.
        std::unique_ptr<Image> green(Image::Load(greenPath, atlas));
        ASSERT_TRUE(green);
        testing::internal::CaptureStderr();
        for (const char* place : c.places)
            GLErrors::RefuseForTest(place);
        std::unique_ptr<Image> refused(c.make(atlas));
        GLErrors::RefuseForTest(nullptr);
        const std::string reported = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(refused) << "the picture was left out: " << reported;
        for (const char* place : c.places)
            EXPECT_EQ(1, GLErrors::CountErrorsForTest(place)) << place;
        EXPECT_TRUE(refused->IsRefused());
        EXPECT_EQ(c.sizeX, refused->GetSizeX());
        EXPECT_EQ(c.sizeY, refused->GetSizeY());
        EXPECT_FALSE(refused->IsOpaque());
        EXPECT_TRUE(refused->GetDrawnAreas().empty());
        EXPECT_FALSE(refused->IsInAtlas());
        EXPECT_EQ(0u, refused->GetGLHandle());
        EXPECT_EQ(0, refused->GetTextureSizeX());
        EXPECT_EQ(0, refused->GetTextureSizeY());

        // A grey ground, on which a quad drawn without the texture would show,
        // black or white.
        const Picture frame = DrawFrame(std::string("refused-") + c.name, [&] {
            Shapes::FillRect(0, 0, 1024, 768, GROUND);
            for (size_t i = 0; i < sizeof(DRAWS) / sizeof(DRAWS[0]); ++i)
            {
                const int y = 10 + 90 * static_cast<int>(i);
                green->Render(10, y, 1, 1, 1, 1, false);
                DRAWS[i].draw(*refused, 100, y);
                green->Render(40, y, 1, 1, 1, 1, false);
            }
        });
        for (size_t i = 0; i < sizeof(DRAWS) / sizeof(DRAWS[0]); ++i)
        {
            const int y = 10 + 90 * static_cast<int>(i);
            EXPECT_TRUE(RegionNear(frame, 100, y, 2 * c.sizeX, Min(2 * c.sizeY, 80), GROUND_RGB, PROBE_TOLERANCE))
                << DRAWS[i].name;
            EXPECT_TRUE(RegionNear(frame, 10, y, 20, 20, GREEN_ON_GROUND, PROBE_TOLERANCE)) << DRAWS[i].name;
            EXPECT_TRUE(RegionNear(frame, 40, y, 20, 20, GREEN_ON_GROUND, PROBE_TOLERANCE)) << DRAWS[i].name;
        }
        const Picture mesh = DrawFrame(std::string("refused-mesh-") + c.name, [&] { DrawMesh(*refused); });
        EXPECT_TRUE(RegionNear(mesh, 0, 0, 1024, 768, Rgb{0, 0, 0}, PROBE_TOLERANCE)) << "the mesh";
        GLErrors::ForgetReportsForTest();
    }
}

// A text is a picture too: refused, it keeps the size of its line.
TEST_F(GLErrorTest, ATextWhoseTextureIsRefusedKeepsTheSizeOfItsLine)
{
    const Font* font = RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 24);
    ASSERT_TRUE(font);
    testing::internal::CaptureStderr();
    GLErrors::RefuseForTest("picture upload");
    std::unique_ptr<Image> refused(font->Render("Versus"));
    GLErrors::RefuseForTest(nullptr);
    testing::internal::GetCapturedStderr();
    std::unique_ptr<Image> drawn(font->Render("Versus"));
    ASSERT_TRUE(drawn);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->IsRefused());
    EXPECT_FALSE(drawn->IsRefused());
    EXPECT_EQ(drawn->GetSizeX(), refused->GetSizeX());
    EXPECT_EQ(drawn->GetSizeY(), refused->GetSizeY());
    EXPECT_EQ(font->GetTextWidth("Versus"), refused->GetSizeX());
}

// The image cache keeps a refused picture as refused: a driver short of
// memory is not asked again every frame. A missing file is still missing.
TEST_F(GLErrorTest, TheImageCacheKeepsARefusedPictureAndAsksTheDriverOnce)
{
    const std::string path = SavePicture("cached-refused.png", Filled(300, 40, 255, 0, 0));
    ImageManager images;
    testing::internal::CaptureStderr();
    GLErrors::RefuseForTest("picture upload");
    const Image* first = images.GetImage(path);
    for (int round = 0; round < 3; ++round)
    {
        const Image* again = images.GetImage(path);
        EXPECT_EQ(first, again);
        DrawFrame("cached-refused-" + std::to_string(round), [&] {
            if (again)
                again->Render(100, 100, 1, 1, 1, 1, false);
        });
    }
    EXPECT_EQ(nullptr, images.GetImage(PathOf("missing.png")));
    const int asked = GLErrors::CountErrorsForTest("picture upload");
    GLErrors::RefuseForTest(nullptr);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, asked);
    EXPECT_EQ(1, Count(reported, "OpenGL error 0x0505 at picture upload\n")) << reported;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsRefused());
    EXPECT_EQ(300, first->GetSizeX());
    EXPECT_EQ(40, first->GetSizeY());
    // The driver would make it now; the cache does not ask again.
    EXPECT_TRUE(images.GetImage(path)->IsRefused());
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
