#include "media_fixture.h"

#include "game_view/mini_map_frame.h"
#include "gui/transitions/fade.h"
#include "rendering/image.h"
#include "rendering/colour.h"
#include "rendering/image_manager.h"
#include "rendering/lit_mesh.h"
#include "rendering/render_sys.h"
#include "rendering/screen_clip.h"
#include "rendering/screen_copy.h"
#include "rendering/screen_transform.h"
#include "rendering/shapes.h"
#include "rendering/texture_atlas.h"
#include "utils/math.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <functional>
#include <memory>

namespace
{
    const Rgb IMAGE_BLACK = {0, 0, 0};
    const Rgb WHITE = {255, 255, 255};
    const Rgb RED = {255, 0, 0};
    const Rgb BLUE = {0, 0, 255};
    const Rgb GREEN = {0, 255, 0};
    const int TOLERANCE = 6;

    // 40 x 20: the left half red, the right half blue, the bottom row green,
    // so that every mirror image and turn shows where it went.
    Picture HalvesPicture()
    {
        Picture picture = Filled(40, 20, 255, 0, 0);
        picture.FillRect(20, 0, 20, 20, 0, 0, 255);
        picture.FillRect(0, 19, 40, 1, 0, 255, 0);
        return picture;
    }

    // A case's name as a test name, which takes no dashes.
    std::string TestName(std::string name)
    {
        for (char& c : name)
        {
            if (c == '-')
                c = '_';
        }
        return name;
    }

    class ImageTest : public DisplayTest
    {
    protected:
        Image* LoadHalves()
        {
            return RenderSys::GetSingleton()->GetImageManager()->GetImage(SavePicture("halves.png", HalvesPicture()));
        }
    };
}

struct TextureSizeCase
{
    int width;
    int height;
    int textureWidth;
    int textureHeight;
    float scaleU;
    float scaleV;
};

class TextureSizeTest : public ImageTest, public ::testing::WithParamInterface<TextureSizeCase>
{
};

TEST_P(TextureSizeTest, PadsToPowersOfTwo)
{
    const TextureSizeCase& c = GetParam();
    std::unique_ptr<Image> image(Image::Load(SavePicture("size.png", Filled(c.width, c.height, 9, 9, 9))));
    ASSERT_TRUE(image);
    EXPECT_EQ(c.width, image->GetSizeX());
    EXPECT_EQ(c.height, image->GetSizeY());
    EXPECT_EQ(c.textureWidth, image->GetTextureSizeX());
    EXPECT_EQ(c.textureHeight, image->GetTextureSizeY());
    EXPECT_FLOAT_EQ(c.scaleU, image->GetScaleU());
    EXPECT_FLOAT_EQ(c.scaleV, image->GetScaleV());
    EXPECT_NE(0u, image->GetGLHandle());
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextureSizeTest,
                         ::testing::Values(TextureSizeCase{100, 50, 128, 64, 0.78125f, 0.78125f},
                                           TextureSizeCase{64, 64, 64, 64, 1.0f, 1.0f},
                                           TextureSizeCase{1, 1, 1, 1, 1.0f, 1.0f},
                                           TextureSizeCase{65, 3, 128, 4, 65.0f / 128.0f, 0.75f}));

struct DrawCase
{
    const char* name;
    std::function<void(const Image&)> draw;
    // Probes: x, y, expected colour.
    std::vector<std::tuple<int, int, Rgb>> probes;
};

class DrawTest : public ImageTest, public ::testing::WithParamInterface<DrawCase>
{
};

TEST_P(DrawTest, DrawsWhereAndHowAsked)
{
    const DrawCase& c = GetParam();
    const Image* image = LoadHalves();
    ASSERT_TRUE(image);
    const Picture frame = DrawFrame(std::string("draw-") + c.name, [&] { c.draw(*image); });
    for (const auto& probe : c.probes)
        EXPECT_TRUE(PixelNear(frame, std::get<0>(probe), std::get<1>(probe), std::get<2>(probe), TOLERANCE));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DrawTest,
    ::testing::Values(
        // Top-left corner at (100, 100), 40 x 20, nothing around it.
        DrawCase{"plain",
                 [](const Image& image) { image.Render(100, 100, 1, 1, 1, 1, false); },
                 {{100, 100, RED}, {119, 110, RED}, {120, 110, BLUE}, {139, 100, BLUE}, {139, 119, GREEN},
                  {99, 110, IMAGE_BLACK}, {140, 110, IMAGE_BLACK}, {110, 99, IMAGE_BLACK}, {110, 120, IMAGE_BLACK}}},
        // Mirrored left to right in place.
        DrawCase{"flip-x",
                 [](const Image& image) { image.Render(100, 100, true, false, 1, 1, 1, 1, false); },
                 {{105, 105, BLUE}, {135, 105, RED}, {120, 119, GREEN}, {140, 105, IMAGE_BLACK}}},
        // Upside down: the green row comes first.
        DrawCase{"flip-y",
                 [](const Image& image) { image.Render(100, 100, false, true, 1, 1, 1, 1, false); },
                 {{105, 100, GREEN}, {105, 110, RED}, {105, 119, RED}, {135, 119, BLUE}}},
        // The source's left half mirrored shows the picture's right half.
        DrawCase{"half-source-flip-x",
                 [](const Image& image) {
                     image.Render(200, 100, 220, 100, 220, 119, 200, 119, true, false, 1, 1, 1, 1, false, 0.0f, 0.0f,
                                  0.5f, 1.0f);
                 },
                 {{201, 101, BLUE}, {218, 110, BLUE}, {221, 110, IMAGE_BLACK}}},
        // The tint multiplies: a red tint keeps red and darkens blue to black.
        DrawCase{"tinted",
                 [](const Image& image) { image.Render(100, 100, 1, 0, 0, 1, false); },
                 {{105, 105, RED}, {135, 105, IMAGE_BLACK}}},
        // Half transparent over black.
        DrawCase{"half-alpha",
                 [](const Image& image) { image.Render(100, 100, 1, 1, 1, 0.5f, false); },
                 {{105, 105, Rgb{128, 0, 0}}, {135, 105, Rgb{0, 0, 128}}}},
        // Angle 0, scale 1: centred on (300, 300).
        DrawCase{"rotated-none",
                 [](const Image& image) { image.RenderRotated(300, 300, false, false, 1, 1, 1, 1, false, 0.0f, 1.0f); },
                 {{280, 290, RED}, {319, 309, GREEN}, {279, 300, IMAGE_BLACK}, {320, 300, IMAGE_BLACK}}},
        // A quarter turn clockwise: the left (red) half ends on top, the
        // bottom (green) row on the left; 20 wide and 40 high.
        DrawCase{"rotated-quarter",
                 [](const Image& image) {
                     image.RenderRotated(300, 300, false, false, 1, 1, 1, 1, false, PI / 2.0f, 1.0f);
                 },
                 {{300, 285, RED}, {300, 315, BLUE}, {290, 300, GREEN}, {285, 300, IMAGE_BLACK}, {300, 275, IMAGE_BLACK}}},
        // Twice the size about its centre.
        DrawCase{"rotated-scaled",
                 [](const Image& image) { image.RenderRotated(300, 300, false, false, 1, 1, 1, 1, false, 0.0f, 2.0f); },
                 {{261, 281, RED}, {338, 281, BLUE}, {338, 318, GREEN}, {259, 300, IMAGE_BLACK}, {341, 300, IMAGE_BLACK}}}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return TestName(info.param.name); });

TEST_F(ImageTest, RotationTruncatesOddSidesTowardZero)
{
    // A 3-pixel-wide picture centred on x 10 spans 8 to 10 (corners 8.5 and
    // 11.5 truncated).
    const Image* image =
        RenderSys::GetSingleton()->GetImageManager()->GetImage(SavePicture("odd.png", Filled(3, 3, 255, 255, 255)));
    ASSERT_TRUE(image);
    const Picture frame =
        DrawFrame("rotated-odd", [&] { image->RenderRotated(10, 300, false, false, 1, 1, 1, 1, false, 0.0f, 1.0f); });
    EXPECT_TRUE(PixelNear(frame, 7, 300, IMAGE_BLACK, TOLERANCE));
    EXPECT_TRUE(PixelNear(frame, 8, 300, WHITE, TOLERANCE));
    EXPECT_TRUE(PixelNear(frame, 10, 300, WHITE, TOLERANCE));
    EXPECT_TRUE(PixelNear(frame, 11, 300, IMAGE_BLACK, TOLERANCE));
}

TEST_F(ImageTest, TilingRepeatsTheTextureWithItsPadding)
{
    // 48 x 48 lies in a 64 x 64 texture: copies every 64 pixels with 16
    // transparent ones between.
    const Image* image =
        RenderSys::GetSingleton()->GetImageManager()->GetImage(SavePicture("tile.png", Filled(48, 48, 255, 255, 255)));
    ASSERT_TRUE(image);
    const Picture frame = DrawFrame("tiled", [&] { image->RenderTiled(0, 400, 200, 100, 1, 1, 1, 1); });
    EXPECT_TRUE(RegionNear(frame, 0, 400, 48, 48, WHITE, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 48, 400, 16, 100, IMAGE_BLACK, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 64, 400, 48, 48, WHITE, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 0, 448, 200, 16, IMAGE_BLACK, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 128, 464, 48, 36, WHITE, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 200, 400, 20, 100, IMAGE_BLACK, TOLERANCE));
}

TEST_F(ImageTest, TransparentTexelsLeaveTheScreenAlone)
{
    // A red square underneath; an image that is transparent in its left
    // half and white in its right half drawn over it with full tint alpha.
    Picture picture = Filled(40, 20, 255, 255, 255);
    picture.FillRect(0, 0, 20, 20, 0, 0, 0, 0);
    ImageManager* images = RenderSys::GetSingleton()->GetImageManager();
    const Image* under = images->GetImage(SavePicture("under.png", Filled(40, 20, 255, 0, 0)));
    const Image* over = images->GetImage(SavePicture("over.png", picture));
    ASSERT_TRUE(under && over);
    const Picture frame = DrawFrame("transparent", [&] {
        under->Render(100, 100, 1, 1, 1, 1, false);
        over->Render(100, 100, 1, 1, 1, 1, false);
    });
    EXPECT_TRUE(RegionNear(frame, 100, 100, 20, 20, RED, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 120, 100, 20, 20, WHITE, TOLERANCE));
}

TEST_F(ImageTest, AnOpaquePictureReplacesOnlyAtFullAlphaAndLeavesBlendingOn)
{
    // Over red: an opaque blue picture at full alpha, the same at half alpha
    // beside it, then a half-transparent white picture over the first.
    ImageManager* images = RenderSys::GetSingleton()->GetImageManager();
    const Image* red = images->GetImage(SavePicture("red-under.png", Filled(80, 20, 255, 0, 0)));
    const Image* blue = images->GetImage(SavePicture("blue-opaque.png", Filled(40, 20, 0, 0, 255)));
    const Image* white = images->GetImage(SavePicture("white-half.png", Filled(20, 20, 255, 255, 255, 128)));
    ASSERT_TRUE(red && blue && white);
    ASSERT_TRUE(blue->IsOpaque());
    const Picture frame = DrawFrame("opaque-then-blended", [&] {
        red->Render(100, 100, 1, 1, 1, 1, false);
        blue->Render(100, 100, 1, 1, 1, 1, false);
        blue->Render(140, 100, 1, 1, 1, 0.5f, false);
        white->Render(100, 100, 1, 1, 1, 1, false);
    });
    EXPECT_TRUE(RegionNear(frame, 100, 100, 20, 20, Rgb{128, 128, 255}, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 120, 100, 20, 20, BLUE, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 140, 100, 40, 20, Rgb{128, 0, 128}, TOLERANCE));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
}

TEST_F(ImageTest, AnUntintedDrawLeavesTheTextureColourModulated)
{
    // An untinted draw of each kind, then a raw textured quad whose vertex
    // colour is red, as drawing with per-vertex colours does: the quad must
    // come out red, not the texture's white.
    ImageManager* images = RenderSys::GetSingleton()->GetImageManager();
    const Image* white = images->GetImage(SavePicture("white-modulated.png", Filled(20, 20, 255, 255, 255)));
    ASSERT_TRUE(white);
    const Picture frame = DrawFrame("untinted-then-coloured", [&] {
        white->Render(100, 100, 1, 1, 1, 1, false);
        white->Render(130, 100, 150, 100, 150, 120, 130, 120, false, false, 1, 1, 1, 1, true, 0, 0, 1, 1);
        white->RenderTiled(160, 100, 20, 20, 1, 1, 1, 1);
        glBindTexture(GL_TEXTURE_2D, white->GetGLHandle());
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        glBegin(GL_QUADS);
        glTexCoord2f(white->GetTexCoordLeft(), white->GetTexCoordTop());
        glVertex2i(200, 100);
        glTexCoord2f(white->GetTexCoordLeft() + white->GetScaleU(), white->GetTexCoordTop());
        glVertex2i(220, 100);
        glTexCoord2f(white->GetTexCoordLeft() + white->GetScaleU(), white->GetTexCoordTop() + white->GetScaleV());
        glVertex2i(220, 120);
        glTexCoord2f(white->GetTexCoordLeft(), white->GetTexCoordTop() + white->GetScaleV());
        glVertex2i(200, 120);
        glEnd();
    });
    EXPECT_TRUE(RegionNear(frame, 100, 100, 20, 20, WHITE, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 132, 102, 16, 16, WHITE, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 160, 100, 20, 20, WHITE, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 202, 102, 16, 16, RED, TOLERANCE));
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(GL_MODULATE, mode);
}

TEST_F(ImageTest, ARunOfUntintedPicturesKeepsItsOrderAmongOtherDraws)
{
    // Half-transparent untinted pictures overlapping left to right, with a
    // tinted one, a turned one and an untextured red fill of its own between
    // them: each must cover the one before, whether it was held back for a
    // batch or drawn at once.
    ImageManager* images = RenderSys::GetSingleton()->GetImageManager();
    const Image* white = images->GetImage(SavePicture("run-white.png", Filled(40, 20, 255, 255, 255, 230)));
    const Image* blue = images->GetImage(SavePicture("run-blue.png", Filled(40, 20, 0, 0, 255, 230)));
    ASSERT_TRUE(white && blue);
    const Picture frame = DrawFrame("run-of-pictures", [&] {
        white->Render(100, 100, 1, 1, 1, 1, false);
        blue->Render(120, 100, 1, 1, 1, 1, false);
        white->Render(140, 100, 0, 1, 0, 1, false);
        blue->Render(160, 100, 1, 1, 1, 1, false);
        Image::FlushBatch();
        glDisable(GL_TEXTURE_2D);
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        glRecti(180, 100, 220, 120);
        glEnable(GL_TEXTURE_2D);
        white->Render(200, 100, 1, 1, 1, 1, false);
        white->RenderRotated(260, 110, false, false, 0, 1, 0, 1, false, 3.14159265f, 1.0f);
        blue->Render(260, 100, 1, 1, 1, 1, false);
    });
    // Alpha 230 blends 90% of the picture with 10% of what is below.
    const Rgb paleWhite = {230, 230, 230};
    const Rgb paleGreen = {0, 230, 0};
    const Rgb paleBlue = {0, 0, 230};
    EXPECT_TRUE(RegionNear(frame, 100, 100, 20, 20, paleWhite, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 120, 100, 20, 20, Rgb{23, 23, 253}, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 140, 100, 20, 20, Rgb{0, 230, 23}, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 160, 100, 20, 20, Rgb{0, 23, 230}, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 180, 100, 20, 20, RED, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 200, 100, 20, 20, Rgb{255, 230, 230}, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 220, 100, 20, 20, paleWhite, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 242, 102, 16, 16, paleGreen, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 262, 102, 16, 16, Rgb{0, 23, 230}, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 282, 100, 18, 20, paleBlue, TOLERANCE));
}

// Every other drawing must come after the pictures drawn before it, which
// may have been held back for a batch, and so must the pictures held back
// under a clip or transform come before it goes: over a half-transparent
// white picture at (100, 100), 40 x 20, each draws in its own colour, not
// the picture's; or leaves the picture as it is where it draws nothing.
// Each case removes one of the flushes of the held-back pictures from
// view: without it, its probe shows the wrong colour.
struct OwnDrawCase
{
    const char* name;
    // Draws after the white picture, with an opaque blue 40 x 20 picture at
    // hand.
    std::function<void(const Image& blue)> draw;
    // Where to probe, and for what colour.
    int x, y, w, h;
    Rgb colour;
};

class OwnDrawTest : public ImageTest, public ::testing::WithParamInterface<OwnDrawCase>
{
};

TEST_P(OwnDrawTest, ComesAfterThePicturesDrawnBeforeIt)
{
    const OwnDrawCase& c = GetParam();
    ImageManager* images = RenderSys::GetSingleton()->GetImageManager();
    const Image* white = images->GetImage(SavePicture("own-draw-white.png", Filled(40, 20, 255, 255, 255, 230)));
    const Image* blue = images->GetImage(SavePicture("own-draw-blue.png", Filled(40, 20, 0, 0, 255)));
    ASSERT_TRUE(white && blue);
    ASSERT_TRUE(blue->IsOpaque());
    const Picture frame = DrawFrame(std::string("own-draw-") + c.name, [&] {
        white->Render(100, 100, 1, 1, 1, 1, false);
        c.draw(*blue);
    });
    EXPECT_TRUE(RegionNear(frame, c.x, c.y, c.w, c.h, c.colour, TOLERANCE));
}

namespace
{
    // The white picture at alpha 230 over black.
    const Rgb PALE_WHITE = {230, 230, 230};

    // A square of the blue picture facing the eye, far larger than the
    // screen, lit from the eye and by a full ambient light: all blue.
    void DrawBlueWall(const Image& blue)
    {
        struct Point
        {
            float position[3];
            float normal[3];
            float u, v;
        };
        const float u = blue.GetTexCoordLeft() + blue.GetScaleU() / 2.0f;
        const float v = blue.GetTexCoordTop() + blue.GetScaleV() / 2.0f;
        const Point points[4] = {{{-5000, 5000, 0}, {0, 0, 1}, u, v},
                                 {{5000, 5000, 0}, {0, 0, 1}, u, v},
                                 {{5000, -5000, 0}, {0, 0, 1}, u, v},
                                 {{-5000, -5000, 0}, {0, 0, 1}, u, v}};
        const unsigned int corners[4] = {0, 1, 2, 3};
        const LitMesh::Points mesh = {points[0].position, points[0].normal, &points[0].u,
                                      static_cast<int>(sizeof(Point)), corners, 4};
        const LitMesh::View view = {45.0, 1024.0 / 768.0, 0.1, 10000.0, 0.0f, 0.0f, -850.0f};
        const LitMesh::Light light = {1.0f, 0.0f, 0.0f, 1.0f};
        LitMesh::Draw(blue, mesh, view, light);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Draws, OwnDrawTest,
    ::testing::Values(
        // Nothing else: showing the frame draws the picture.
        OwnDrawCase{"shown", [](const Image&) {}, 100, 100, 40, 20, PALE_WHITE},
        OwnDrawCase{"fade",
                    [](const Image&) {
                        Fade fade(0.5f, 1, 0, 0, 1, 1, 0, 0, 1);
                        fade.Render();
                    },
                    100, 100, 40, 20, RED},
        OwnDrawCase{"mini-map-ground", [](const Image&) { MiniMapFrame::FillBlack(110, 100, 20, 20); }, 110, 100,
                    20, 20, IMAGE_BLACK},
        OwnDrawCase{"fill", [](const Image&) { Shapes::FillRect(100, 100, 120, 120, Colour(0, 0, 1, 1)); }, 100,
                    100, 20, 20, BLUE},
        OwnDrawCase{"line",
                    [](const Image&) {
                        Shapes::DrawLine(90.0f, 110.5f, Colour(0, 0, 1, 1), 150.0f, 110.5f, Colour(0, 0, 1, 1));
                    },
                    100, 110, 40, 1, BLUE},
        OwnDrawCase{"clear", [](const Image&) { RenderSys::GetSingleton()->Clear(0, 0, 1); }, 0, 0, 1024, 768,
                    BLUE},
        OwnDrawCase{"tinted-picture", [](const Image& blue) { blue.Render(100, 100, 0.5f, 1, 1, 1, false); }, 100,
                    100, 40, 20, BLUE},
        OwnDrawCase{"opaque-picture", [](const Image& blue) { blue.Render(100, 100, 1, 1, 1, 1, false); }, 100,
                    100, 40, 20, BLUE},
        OwnDrawCase{"scaled-picture",
                    [](const Image& blue) {
                        blue.Render(100, 100, 140, 100, 140, 120, 100, 120, false, false, 1, 1, 1, 1, false, 0, 0,
                                    1, 1);
                    },
                    100, 100, 40, 20, BLUE},
        OwnDrawCase{"tiled-picture", [](const Image& blue) { blue.RenderTiled(100, 100, 40, 20, 1, 1, 1, 1); }, 100,
                    100, 40, 20, BLUE},
        // A clip that leaves the picture out must not cut it away.
        OwnDrawCase{"clip-begins", [](const Image&) { const ScreenClip clip(0, 0, 10, 10); }, 100, 100, 40, 20,
                    PALE_WHITE},
        // A picture held back under a clip that leaves it out never shows.
        OwnDrawCase{"clip-ends",
                    [](const Image& blue) {
                        const ScreenClip clip(0, 0, 10, 10);
                        blue.RenderHeldBack(100, 100, false, false, 1, 1, 1, 1);
                    },
                    100, 100, 40, 20, PALE_WHITE},
        // The picture stays where it was drawn, before the transform.
        OwnDrawCase{"transform-begins", [](const Image&) { const ScreenTransform transform(500, 0, 1); }, 100, 100,
                    40, 20, PALE_WHITE},
        // One drawn under it lands where the transform puts it.
        OwnDrawCase{"transform-ends",
                    [](const Image& blue) {
                        const ScreenTransform transform(500, 0, 1);
                        blue.RenderHeldBack(-400, 100, false, false, 1, 1, 1, 1);
                    },
                    100, 100, 40, 20, BLUE},
        // A copy of the screen holds the picture.
        OwnDrawCase{"screen-copy-stored",
                    [](const Image&) {
                        ScreenCopy copy;
                        ASSERT_TRUE(copy.Store(100, 100, 40, 20));
                        copy.Draw(300, 100);
                    },
                    300, 100, 40, 20, PALE_WHITE},
        // A copy of black drawn over a picture covers it.
        OwnDrawCase{"screen-copy-drawn",
                    [](const Image& blue) {
                        ScreenCopy copy;
                        ASSERT_TRUE(copy.Store(500, 500, 40, 20));
                        blue.RenderHeldBack(100, 100, false, false, 1, 1, 1, 1);
                        copy.Draw(100, 100);
                    },
                    100, 100, 40, 20, IMAGE_BLACK},
        OwnDrawCase{"lit-mesh", DrawBlueWall, 0, 0, 1024, 768, BLUE}),
    [](const ::testing::TestParamInfo<OwnDrawCase>& info) { return TestName(info.param.name); });

TEST_F(ImageTest, PicturesOfTwoTexturesHeldBackInARunKeepTheirOwnTexels)
{
    // Each with a texture of its own.
    std::unique_ptr<Image> red(Image::Load(SavePicture("run-red.png", Filled(40, 20, 255, 0, 0, 230))));
    std::unique_ptr<Image> green(Image::Load(SavePicture("run-green.png", Filled(40, 20, 0, 255, 0, 230))));
    ASSERT_TRUE(red && green);
    const Picture frame = DrawFrame("two-textures-held-back", [&] {
        red->Render(100, 100, 1, 1, 1, 1, false);
        green->Render(200, 100, 1, 1, 1, 1, false);
    });
    EXPECT_TRUE(RegionNear(frame, 100, 100, 40, 20, Rgb{230, 0, 0}, TOLERANCE));
    EXPECT_TRUE(RegionNear(frame, 200, 100, 40, 20, Rgb{0, 230, 0}, TOLERANCE));
}

TEST_F(ImageTest, APictureHeldBackIsDrawnBeforeItsTextureGoes)
{
    std::unique_ptr<Image> red(Image::Load(SavePicture("going.png", Filled(40, 20, 255, 0, 0, 230))));
    ASSERT_TRUE(red);
    const Picture frame = DrawFrame("held-back-then-deleted", [&] {
        red->Render(100, 100, 1, 1, 1, 1, false);
        red.reset();
    });
    EXPECT_TRUE(RegionNear(frame, 100, 100, 40, 20, Rgb{230, 0, 0}, TOLERANCE));
}

TEST_F(ImageTest, AClipWithinAClipReachesTheirOverlapAndPutsTheOuterOneBack)
{
    const Colour red(1, 0, 0, 1);
    const Colour green(0, 1, 0, 1);
    const Colour blue(0, 0, 1, 1);
    const Picture frame = DrawFrame("clip-within-clip", [&] {
        const ScreenClip outer(100, 100, 200, 200);
        {
            const ScreenClip inner(150, 50, 400, 150);
            EXPECT_FALSE(inner.IsEmpty());
            Shapes::FillRect(0, 0, 1024, 768, blue);
        }
        {
            const ScreenClip apart(300, 300, 400, 400);
            EXPECT_TRUE(apart.IsEmpty());
            Shapes::FillRect(0, 0, 1024, 768, red);
        }
        // The outer clip alone again.
        Shapes::FillRect(0, 160, 1024, 768, green);
    });
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_TRUE(RegionNear(frame, 150, 100, 50, 50, BLUE, 0));
    EXPECT_TRUE(RegionNear(frame, 100, 100, 50, 50, IMAGE_BLACK, 0));
    EXPECT_TRUE(RegionNear(frame, 200, 50, 200, 100, IMAGE_BLACK, 0));
    EXPECT_TRUE(RegionNear(frame, 100, 160, 100, 40, GREEN, 0));
    EXPECT_TRUE(RegionNear(frame, 0, 160, 100, 608, IMAGE_BLACK, 0));
    EXPECT_TRUE(RegionNear(frame, 200, 160, 824, 608, IMAGE_BLACK, 0));
    EXPECT_TRUE(RegionNear(frame, 100, 200, 100, 568, IMAGE_BLACK, 0));
}

// A half-transparent picture drawn tinted and faded over an opaque ground
// must show OpenGL's blend of the tinted texel, whichever way the draw goes
// to OpenGL: untinted upright quads through the copying shader, the rest
// through the fixed texture environment.
struct BlendCase
{
    const char* name;
    float r, g, b, a;
    // Draws the picture so that it covers (100, 100) to (140, 120).
    std::function<void(const Image&)> draw;
};

class TintBlendTest : public ImageTest, public ::testing::WithParamInterface<BlendCase>
{
};

TEST_P(TintBlendTest, ShowsTheBlendOfTheTintedTexel)
{
    const BlendCase& c = GetParam();
    const int texel[4] = {200, 100, 40, 160};
    const int ground[3] = {0, 0, 255};
    ImageManager* images = RenderSys::GetSingleton()->GetImageManager();
    const Image* under = images->GetImage(SavePicture("ground.png", Filled(60, 40, ground[0], ground[1], ground[2])));
    const std::string path = SavePicture("half.png", Filled(40, 20, texel[0], texel[1], texel[2], texel[3]));
    const Image* inAtlas = images->GetImage(path);
    std::unique_ptr<Image> alone(Image::Load(path));
    ASSERT_TRUE(under && inAtlas && alone);
    ASSERT_TRUE(inAtlas->IsInAtlas());
    for (const Image* image : {inAtlas, static_cast<const Image*>(alone.get())})
    {
        const std::string where = image == inAtlas ? "atlas" : "alone";
        const Picture frame = DrawFrame(std::string("tint-blend-") + c.name + "-" + where, [&] {
            under->Render(90, 90, 1, 1, 1, 1, false);
            c.draw(*image);
        });
        // Source times its alpha plus the ground times the rest.
        const float tint[3] = {c.r, c.g, c.b};
        const float alpha = static_cast<float>(texel[3]) / 255.0f * c.a;
        int expected[3];
        for (int i = 0; i < 3; ++i)
            expected[i] = static_cast<int>(static_cast<float>(texel[i]) * tint[i] * alpha +
                                           static_cast<float>(ground[i]) * (1.0f - alpha) + 0.5f);
        const Rgb blend = {expected[0], expected[1], expected[2]};
        EXPECT_TRUE(RegionNear(frame, 102, 102, 36, 16, blend, 2)) << where;
        EXPECT_TRUE(PixelNear(frame, 92, 92, Rgb{ground[0], ground[1], ground[2]}, 0)) << where;
        GLint program = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        EXPECT_EQ(0, program) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TintBlendTest,
    ::testing::Values(
        BlendCase{"unscaled", 0.5f, 1.0f, 0.25f, 0.75f,
                  [](const Image& image) { image.Render(100, 100, 0.5f, 1.0f, 0.25f, 0.75f, false); }},
        BlendCase{"faded", 1.0f, 1.0f, 1.0f, 0.5f,
                  [](const Image& image) { image.Render(100, 100, true, false, 1.0f, 1.0f, 1.0f, 0.5f, false); }},
        BlendCase{"untinted", 1.0f, 1.0f, 1.0f, 1.0f,
                  [](const Image& image) { image.Render(100, 100, 1.0f, 1.0f, 1.0f, 1.0f, false); }},
        BlendCase{"stretched-smooth", 0.5f, 1.0f, 0.25f, 0.75f,
                  [](const Image& image) {
                      image.Render(90, 95, 150, 95, 150, 125, 90, 125, false, false, 0.5f, 1.0f, 0.25f, 0.75f, true,
                                   0.0f, 0.0f, 1.0f, 1.0f);
                  }},
        BlendCase{"turned", 0.5f, 1.0f, 0.25f, 0.75f,
                  [](const Image& image) {
                      image.RenderRotated(120, 110, false, false, 0.5f, 1.0f, 0.25f, 0.75f, false, PI / 2.0f, 2.0f);
                  }},
        BlendCase{"tiled", 0.5f, 1.0f, 0.25f, 0.75f,
                  [](const Image& image) { image.RenderTiled(100, 100, 40, 20, 0.5f, 1.0f, 0.25f, 0.75f); }},
        // Held back whatever the tint, as the battle map draws.
        BlendCase{"held-back", 0.5f, 1.0f, 0.25f, 0.75f,
                  [](const Image& image) {
                      image.RenderHeldBack(100, 100, false, false, 0.5f, 1.0f, 0.25f, 0.75f);
                  }},
        // Untinted, in a run that a tinted picture joins later.
        BlendCase{"held-back-before-a-tint", 1.0f, 1.0f, 1.0f, 1.0f,
                  [](const Image& image) {
                      image.RenderHeldBack(100, 100, false, false, 1.0f, 1.0f, 1.0f, 1.0f);
                      image.RenderHeldBack(300, 300, false, false, 0.5f, 1.0f, 0.25f, 0.75f);
                  }},
        // Untinted, in a run that began with a tinted picture.
        BlendCase{"held-back-after-a-tint", 1.0f, 1.0f, 1.0f, 1.0f,
                  [](const Image& image) {
                      image.RenderHeldBack(300, 300, false, false, 0.5f, 1.0f, 0.25f, 0.75f);
                      image.RenderHeldBack(100, 100, false, false, 1.0f, 1.0f, 1.0f, 1.0f);
                  }}),
    [](const ::testing::TestParamInfo<BlendCase>& info) { return TestName(info.param.name); });

TEST_F(ImageTest, ThePictureWithoutAlphaIsOpaque)
{
    // A surface without an alpha channel (a PNG of colour type RGB) must not
    // come out transparent.
    SDL_Surface* rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 24, 0xFF, 0xFF00, 0xFF0000, 0);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 0, 255, 0));
    std::unique_ptr<Image> image(Image::Create(rgb));
    SDL_FreeSurface(rgb);
    ASSERT_TRUE(image);
    const Picture frame = DrawFrame("rgb", [&] { image->Render(10, 10, 1, 1, 1, 1, false); });
    EXPECT_TRUE(RegionNear(frame, 10, 10, 8, 8, GREEN, TOLERANCE));
}

TEST_F(ImageTest, APictureIsOpaqueOnlyWhenEveryTexelHasFullAlpha)
{
    struct Case
    {
        const char* label;
        int alpha;
        bool opaque;
    };
    // One texel of the 40 x 20 picture (beside its padding) decides, alone
    // in its texture and in the atlas alike.
    const Case cases[] = {{"full", 255, true}, {"nearly", 254, false}, {"clear", 0, false}};
    TextureAtlas atlas;
    for (const Case& c : cases)
    {
        Picture picture = Filled(40, 20, 200, 100, 50);
        picture.SetPixel(39, 19, 200, 100, 50, c.alpha);
        const std::string path = SavePicture(std::string(c.label) + ".png", picture);
        std::unique_ptr<Image> alone(Image::Load(path));
        std::unique_ptr<Image> placed(Image::Load(path, atlas));
        ASSERT_TRUE(alone && placed) << c.label;
        EXPECT_TRUE(placed->IsInAtlas()) << c.label;
        EXPECT_EQ(c.opaque, alone->IsOpaque()) << c.label;
        EXPECT_EQ(c.opaque, placed->IsOpaque()) << c.label;
    }
    // A picture without an alpha channel is opaque.
    SDL_Surface* rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 24, 0xFF, 0xFF00, 0xFF0000, 0);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 0, 255, 0));
    std::unique_ptr<Image> image(Image::Create(rgb));
    SDL_FreeSurface(rgb);
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->IsOpaque());
}

TEST_F(ImageTest, TheCacheTriesEachPathOnce)
{
    ImageManager* images = RenderSys::GetSingleton()->GetImageManager();
    const std::string missing = PathOf("late.png");
    EXPECT_EQ(nullptr, images->GetImage(missing));
    // Made after the first request: the cache does not look again.
    Filled(4, 4, 1, 2, 3).SavePng(missing);
    EXPECT_EQ(nullptr, images->GetImage(missing));

    const std::string path = SavePicture("present.png", Filled(4, 4, 1, 2, 3));
    Image* first = images->GetImage(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, images->GetImage(path));
    // Another spelling of the same file is another entry.
    Image* other = images->GetImage(mFolder + "//present.png");
    ASSERT_TRUE(other);
    EXPECT_NE(first, other);
}

TEST_F(ImageTest, APictureThatFitsNoTextureIsRefused)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    struct Case
    {
        int width;
        int height;
    };
    // Wider than SDL 1.2 can pad (a 16384-wide copy), taller than any
    // texture, and wider than any texture.
    const Case cases[] = {{9000, 1}, {1, maxSize + 1}, {maxSize + 1, 1}};
    for (const Case& c : cases)
    {
        SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, c.width, c.height, 32, 0xFF, 0xFF00, 0xFF0000,
                                                    0xFF000000);
        if (!surface)
            continue; // SDL 1.2 cannot even make the source surface
        EXPECT_EQ(nullptr, Image::Create(surface)) << c.width << " x " << c.height;
        SDL_FreeSurface(surface);
    }
    // A padded copy below the limit still works.
    SDL_Surface* wide = SDL_CreateRGBSurface(SDL_SWSURFACE, 8000, 1, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    ASSERT_TRUE(wide);
    std::unique_ptr<Image> image(Image::Create(wide));
    SDL_FreeSurface(wide);
    EXPECT_TRUE(image);
}

// A picture with holes, half-transparent texels, thin lines and a lone
// texel: a hex outline, a flag or a tree in a tile picture.
Picture SparsePicture()
{
    Picture picture(78, 85);
    picture.FillRect(0, 0, 78, 2, 200, 30, 30);
    picture.FillRect(0, 0, 2, 85, 30, 200, 30);
    picture.FillRect(76, 10, 2, 60, 30, 30, 200, 128);
    picture.FillRect(30, 40, 12, 9, 250, 250, 0);
    picture.SetPixel(60, 80, 255, 255, 255);
    picture.SetPixel(5, 84, 0, 255, 255, 1);
    return picture;
}

TEST_F(ImageTest, AnAtlasPictureDrawsAsThePictureAlone)
{
    const std::string path = SavePicture("sparse.png", SparsePicture());
    std::unique_ptr<Image> alone(Image::Load(path));
    TextureAtlas atlas;
    // Neighbours on the page, which must never show.
    std::unique_ptr<Image> before(Image::Load(SavePicture("before.png", Filled(50, 85, 255, 255, 255)), atlas));
    std::unique_ptr<Image> placed(Image::Load(path, atlas));
    std::unique_ptr<Image> after(Image::Load(SavePicture("after.png", Filled(50, 85, 255, 255, 255)), atlas));
    ASSERT_TRUE(alone && placed && before && after);
    EXPECT_FALSE(alone->IsInAtlas());
    EXPECT_TRUE(placed->IsInAtlas());
    EXPECT_EQ(placed->GetGLHandle(), before->GetGLHandle());
    EXPECT_FALSE(placed->GetDrawnAreas().empty());
    // Too large for the atlas: a texture of its own.
    std::unique_ptr<Image> large(Image::Load(SavePicture("large.png", Filled(300, 10, 9, 9, 9)), atlas));
    ASSERT_TRUE(large);
    EXPECT_FALSE(large->IsInAtlas());

    // Every form of drawing, over a grey ground: the whole quad of the
    // general form is the reference for the unscaled draws, which send only
    // the drawn areas.
    auto draw = [](const Image& image, bool areas) {
        // Unscaled and unsmoothed, by the form that sends the drawn areas,
        // or by the general form, which sends the whole quad.
        auto plain = [&](int x, int y, bool flipX, bool flipY, float r, float g, float b, float a) {
            const int w = image.GetSizeX();
            const int h = image.GetSizeY();
            if (areas)
                image.Render(x, y, flipX, flipY, r, g, b, a, false);
            else
                image.Render(x, y, x + w, y, x + w, y + h, x, y + h, flipX, flipY, r, g, b, a, false, 0, 0, 1, 1);
        };
        for (int flips = 0; flips < 4; ++flips)
        {
            const bool flipX = (flips & 1) != 0;
            const bool flipY = (flips & 2) != 0;
            plain(10 + flips * 90, 10, flipX, flipY, 1, 1, 1, 1);
            plain(10 + flips * 90, 110, flipX, flipY, 0.5f, 1, 0.5f, 0.5f);
        }
        image.RenderRotated(100, 300, false, false, 1, 1, 1, 1, true, 0.7f, 1.6f);
        image.RenderRotated(300, 300, true, false, 1, 1, 1, 1, false, 0.3f, 0.6f);
        image.RenderTiled(400, 250, 300, 200, 1, 1, 1, 1);
        image.Render(10, 500, 200, 500, 200, 700, 10, 700, false, false, 1, 1, 1, 1, true, 0, 0, 1, 1);
        image.Render(250, 500, 400, 500, 400, 600, 250, 600, true, false, 1, 1, 1, 1, false, 0.25f, 0.1f, 0.75f, 0.9f);
    };
    auto grey = [] { RenderSys::GetSingleton()->Clear(0.3f, 0.3f, 0.3f); };
    // The software renderer rounds some smoothed texels of the first
    // frame it draws in a process one step apart from every later frame of
    // the same draws: a frame drawn first and left out keeps the reference
    // the same whether this test runs alone or after others.
    DrawFrame("sparse-first", [&] {
        grey();
        draw(*alone, false);
    });
    const Picture reference = DrawFrame("sparse-alone", [&] {
        grey();
        draw(*alone, false);
    });
    const Picture fromAreas = DrawFrame("sparse-areas", [&] {
        grey();
        draw(*alone, true);
    });
    const Picture fromAtlas = DrawFrame("sparse-atlas", [&] {
        grey();
        draw(*placed, true);
    });
    EXPECT_EQ(1.0, ShareAlike(reference, fromAreas, 0, 0, 1024, 768, 0));
    // Smoothed and turned, the page's finer texture coordinates may round a
    // filter weight the other way.
    EXPECT_EQ(1.0, ShareAlike(reference, fromAtlas, 0, 0, 1024, 768, 2));
    // The picture is there at all.
    EXPECT_TRUE(PixelNear(reference, 45, 55, {250, 250, 0}, 0));
}

TEST_F(ImageTest, AScreenshotIsTheLastFrameShownAndOpaque)
{
    RenderSys* render = RenderSys::GetSingleton();
    const Image* image = LoadHalves();
    ASSERT_TRUE(image);
    // A frame with the picture at the top-left, the rest cleared black.
    render->Clear(0, 0, 0);
    image->Render(0, 0, 1, 1, 1, 1, false);
    render->Flip();
    // The back buffer now holds something else entirely (GL leaves it
    // undefined after a flip in any case).
    render->Clear(1, 0, 0);

    SDL_Surface* surface = nullptr;
    unsigned char* pixels = nullptr;
    render->TakeScreenshot(surface, pixels);
    ASSERT_TRUE(surface && pixels);
    EXPECT_EQ(1024, surface->w);
    EXPECT_EQ(768, surface->h);
    EXPECT_EQ(1024 * 4, surface->pitch);
    // Bottom row first: the screen's row 0 is the array's last row.
    auto pixel = [&](int x, int screenY) { return pixels + ((767 - screenY) * 1024 + x) * 4; };
    EXPECT_EQ(255, pixel(5, 5)[0]);
    EXPECT_EQ(0, pixel(5, 5)[2]);
    EXPECT_EQ(255, pixel(25, 5)[2]);
    EXPECT_EQ(0, pixel(500, 500)[0]);
    EXPECT_EQ(0, pixel(500, 500)[1]);
    // Opaque where the frame was cleared with alpha 0.
    EXPECT_EQ(255, pixel(500, 500)[3]);
    EXPECT_EQ(255, pixel(5, 5)[3]);
    SDL_FreeSurface(surface);
    delete[] pixels;

    std::unique_ptr<Image> shot(render->TakeScreenshot());
    ASSERT_TRUE(shot);
    EXPECT_EQ(1024, shot->GetSizeX());
    EXPECT_EQ(768, shot->GetSizeY());
    // Drawn with flipY it shows the screen the right way up.
    const Picture frame = DrawFrame("screenshot-redrawn", [&] { shot->Render(0, 0, false, true, 1, 1, 1, 1, false); });
    EXPECT_TRUE(PixelNear(frame, 5, 5, RED, TOLERANCE));
    EXPECT_TRUE(PixelNear(frame, 25, 5, BLUE, TOLERANCE));
    EXPECT_TRUE(PixelNear(frame, 500, 500, IMAGE_BLACK, TOLERANCE));
}

TEST_F(ImageTest, AScreenshotAfterAClearIsBlack)
{
    RenderSys* render = RenderSys::GetSingleton();
    render->Clear(0, 0, 0);
    render->Flip();
    const Picture frame = CaptureShownFrame();
    EXPECT_TRUE(RegionNear(frame, 0, 0, 1024, 768, IMAGE_BLACK, 0));
}

TEST(RenderSysTest, StartsAndStopsSeveralTimes)
{
    RenderSys::ShutDown();
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_TRUE(RenderSys::Initialize()) << round;
        RenderSys* render = RenderSys::GetSingleton();
        // Initializing again keeps the open display.
        EXPECT_TRUE(RenderSys::Initialize());
        EXPECT_EQ(render, RenderSys::GetSingleton());
        EXPECT_EQ(1024, render->GetScreenSizeX());
        EXPECT_EQ(768, render->GetScreenSizeY());
        EXPECT_EQ(1024, render->GetActualScreenSizeX());
        EXPECT_EQ(768, render->GetActualScreenSizeY());
        ASSERT_TRUE(render->GetImageManager() && render->GetFontManager() && render->GetAnimationManager());

        render->Clear(0, 0, 1);
        render->Flip();
        EXPECT_TRUE(PixelNear(CaptureShownFrame(), 512, 384, Rgb{0, 0, 255}, 0));
        RenderSys::ShutDown();
        EXPECT_EQ(nullptr, RenderSys::GetSingleton());
        EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
    }
}
