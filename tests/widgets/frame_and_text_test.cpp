/*
 * Checks how frames place themselves around a rectangle and draw their edges, corners and inside,
 * and how image widgets size and tile their pictures. Also checks tooltip box size, line breaking
 * and stacking of wrapped text, and single text lines' sizing and image reuse. A final test
 * removes the content so that the Typewriter face is null, and checks that every text-bearing
 * widget measures and draws accordingly. Tests draw with DrawFrame and compare pixel regions
 * against the fixture's colours. The edge sizes come from FixtureSize.
 */
#include "widget_fixture.h"

#include "gui/gui.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/editable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/tooltip_widget.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "rendering/font.h"
#include "rendering/image.h"

#include <memory>

namespace
{
    using namespace FixtureColour;
    using FixtureSize::EDGE_HEIGHT;
    using FixtureSize::EDGE_WIDTH;
    using Lines = std::vector<std::string>;

    class FrameAndTextTest : public WidgetTest
    {
    };

    // The first column from the left in the region that holds a pixel
    // brighter than the threshold in every channel; -1 when none does.
    int FirstBrightColumn(const Picture& picture, int x, int y, int w, int h, int threshold)
    {
        // Columns are the outer loop, so the result is the leftmost bright column, whatever its
        // row.
        for (int column = x; column < x + w; ++column)
        {
            for (int row = y; row < y + h; ++row)
            {
                const Rgb colour = picture.GetRgb(column, row);
                if (colour.r > threshold && colour.g > threshold && colour.b > threshold)
                    return column;
            }
        }
        return -1;
    }
}

TEST_F(FrameAndTextTest, AFrameIsPlacedAroundARectangleWithItsEdgesAndMargins)
{
    std::unique_ptr<FrameWidget> frame(FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal"));
    // The margins add 4 and 1 pixels, and the edges add 8 and 6. The frame's X is 100 − 4 − 8 = 88
    // and its Y is 50 − 1 − 6 = 43. The width is 200 + 2 × 4 + 2 × 8 = 224 and the height is 20 +
    // 2 + 12 = 34.
    frame->Frame(100, 50, 200, 20, 4, 1);
    EXPECT_EQ(frame->GetX(), 88);
    EXPECT_EQ(frame->GetY(), 43);
    EXPECT_EQ(frame->GetSizeX(), 224);
    EXPECT_EQ(frame->GetSizeY(), 34);
    const Widget inner(300, 200, 50, 10);
    // A negative margin pulls the frame inward. X = 300 + 2 − 8 = 294, and the width is 50 − 4 +
    // 16 = 62.
    frame->Frame(&inner, -2, 0);
    EXPECT_EQ(frame->GetX(), 294);
    EXPECT_EQ(frame->GetY(), 194);
    EXPECT_EQ(frame->GetSizeX(), 62);
    EXPECT_EQ(frame->GetSizeY(), 22);
}

TEST_F(FrameAndTextTest, AFrameDrawsItsInsideEdgesAndCornersTiledAndTinted)
{
    std::unique_ptr<FrameWidget> frame(FrameWidget::Create(100, 100, 224, 34, "data/gui/frames/metal"));
    Picture shot = DrawFrame("frame", [&] { frame->Render(); });
    // Corners are 8 by 6 at opposite ends of 224 by 34. The edges fill the 208 by 22 spans between
    // them, and the inside fills the middle. The pixels just outside stay black.
    EXPECT_TRUE(RegionNear(shot, 100, 100, EDGE_WIDTH, EDGE_HEIGHT, CORNER, 4));
    EXPECT_TRUE(RegionNear(shot, 316, 128, EDGE_WIDTH, EDGE_HEIGHT, CORNER, 4));
    EXPECT_TRUE(RegionNear(shot, 108, 100, 208, EDGE_HEIGHT, HORIZONTAL_EDGE, 4));
    EXPECT_TRUE(RegionNear(shot, 108, 128, 208, EDGE_HEIGHT, HORIZONTAL_EDGE, 4));
    EXPECT_TRUE(RegionNear(shot, 100, 106, EDGE_WIDTH, 22, VERTICAL_EDGE, 4));
    EXPECT_TRUE(RegionNear(shot, 316, 106, EDGE_WIDTH, 22, VERTICAL_EDGE, 4));
    EXPECT_TRUE(RegionNear(shot, 108, 106, 208, 22, INSIDE, 4));
    EXPECT_TRUE(PixelNear(shot, 324, 133, BLACK, 4));
    EXPECT_TRUE(PixelNear(shot, 99, 100, BLACK, 4));

    // Without an inside image, the white background shows through the middle. The 0.5 tint darkens
    // the corner to the sampled value.
    frame->SetInsideImage(nullptr);
    frame->SetColour(Colour(0.5f, 0.5f, 0.5f, 1.0f));
    shot = DrawFrame("frame-tinted-no-inside", [&] { frame->Render(); }, WHITE);
    EXPECT_TRUE(RegionNear(shot, 108, 106, 208, 22, WHITE, 4));
    EXPECT_TRUE(PixelNear(shot, 103, 103, {100, 0, 0}, 4));

    frame->SetVisible(false);
    shot = DrawFrame("frame-hidden", [&] { frame->Render(); });
    EXPECT_TRUE(RegionNear(shot, 100, 100, 224, 34, BLACK, 4));
}

// The sparse style's frame size counts only edges. The missing left, top and bottom edges add
// nothing: X = 100 − 4 = 96, Y = 50 − 1 = 49 and height 20 + 2 = 22. The right edge adds its 8
// pixels to the width, 200 + 8 + 8 = 216. The corner is drawn even so, and the inside is left
// black.
TEST_F(FrameAndTextTest, MissingFramePiecesCountAs0By0AndAreNotDrawn)
{
    // The sparse style has only its top-left corner and its right edge.
    std::unique_ptr<FrameWidget> frame(FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/sparse"));
    frame->Frame(100, 50, 200, 20, 4, 1);
    EXPECT_EQ(frame->GetX(), 96);
    EXPECT_EQ(frame->GetY(), 49);
    EXPECT_EQ(frame->GetSizeX(), 216);
    EXPECT_EQ(frame->GetSizeY(), 22);
    const Picture shot = DrawFrame("frame-sparse", [&] { frame->Render(); });
    EXPECT_TRUE(RegionNear(shot, 96, 49, EDGE_WIDTH, EDGE_HEIGHT, CORNER, 4));
    EXPECT_TRUE(RegionNear(shot, 304, 49, EDGE_WIDTH, 22, VERTICAL_EDGE, 4));
    EXPECT_TRUE(RegionNear(shot, 104, 55, 200, 16, BLACK, 4));
}

TEST_F(FrameAndTextTest, AnImageWidgetTakesItsPictureSizeAndTilesWhenEnlarged)
{
    // The widget starts at its picture's size. Widening it to 48 repeats the 16-pixel picture, and
    // nothing is drawn past x = 148.
    ImageWidget image(100, 100, GetImage("data/gui/checked.png"), 1, 1, 1, 1);
    EXPECT_EQ(image.GetSizeX(), FixtureSize::CHECKED);
    EXPECT_EQ(image.GetSizeY(), FixtureSize::CHECKED);
    image.SetSizeX(48);
    Picture shot = DrawFrame("image-tiled", [&] { image.Render(); });
    EXPECT_TRUE(RegionNear(shot, 100, 100, 48, 16, WHITE, 4));
    EXPECT_TRUE(PixelNear(shot, 148, 100, BLACK, 4));

    // A side that is no power of two repeats with the texture's padding.
    image.SetImage(GetImage("data/gui/unchecked.png"));
    EXPECT_EQ(image.GetSizeX(), FixtureSize::UNCHECKED);
    image.SetSizeX(64);
    shot = DrawFrame("image-tiled-with-gaps", [&] { image.Render(); });
    // The 20-pixel picture repeats every 32 pixels, leaving a 12-pixel black gap before the next
    // copy at 132.
    EXPECT_TRUE(RegionNear(shot, 100, 100, 20, 20, UNCHECKED, 4));
    EXPECT_TRUE(RegionNear(shot, 120, 100, 12, 20, BLACK, 4));
    EXPECT_TRUE(RegionNear(shot, 132, 100, 20, 20, UNCHECKED, 4));

    image.SetTooltip("picture");
    TooltipSpot spot;
    // The tooltip is answered only while the widget is visible.
    EXPECT_TRUE(image.OnTooltip(105, 105, spot));
    image.SetVisible(false);
    EXPECT_FALSE(image.OnTooltip(105, 105, spot));
    shot = DrawFrame("image-hidden", [&] { image.Render(); });
    EXPECT_TRUE(RegionNear(shot, 100, 100, 64, 20, BLACK, 4));

    image.SetVisible(true);
    // With no image, the size drops to 0 by 0 and nothing is drawn.
    image.SetImage(nullptr);
    EXPECT_EQ(image.GetSizeX(), 0);
    EXPECT_EQ(image.GetSizeY(), 0);
    shot = DrawFrame("image-none", [&] { image.Render(); });
    EXPECT_TRUE(RegionNear(shot, 100, 100, 64, 20, BLACK, 4));
}

TEST_F(FrameAndTextTest, TheTooltipBoxFitsItsTextWithFourAndOnePixelsOfRoom)
{
    TooltipWidget tooltip;
    const Font* font = Typewriter(16);
    for (const std::string text : {"abc", "a longer tooltip"})
    {
        SCOPED_TRACE(text);
        tooltip.SetText(text);
        std::unique_ptr<Image> line(font->Render(text));
        ASSERT_NE(line, nullptr);
        // The box is the rendered line plus both edges, plus 4 pixels of room on each side
        // horizontally and 1 pixel on each side vertically.
        EXPECT_EQ(tooltip.GetSizeX(), line->GetSizeX() + 2 * EDGE_WIDTH + 8);
        EXPECT_EQ(tooltip.GetSizeY(), line->GetSizeY() + 2 * EDGE_HEIGHT + 2);
        tooltip.SetX(100);
        tooltip.SetY(200);
        tooltip.SetVisible(true);
        const Picture shot = DrawFrame("tooltip-box", [&] { tooltip.Render(); });
        EXPECT_TRUE(PixelNear(shot, 100, 200, CORNER, 4));
        // The white text starts 4 pixels inside the border (plus the face's
        // own bearing) and 1 below it.
        const int textLeft = FirstBrightColumn(shot, 100, 200, tooltip.GetSizeX(), tooltip.GetSizeY(), 230);
        EXPECT_GE(textLeft, 100 + EDGE_WIDTH + 4);
        EXPECT_LE(textLeft, 100 + EDGE_WIDTH + 4 + 3);
        // The row just under the top edge is inside colour, which is the 1-pixel room above the
        // text.
        EXPECT_TRUE(RegionNear(shot, 100 + EDGE_WIDTH, 200 + EDGE_HEIGHT, tooltip.GetSizeX() - 2 * EDGE_WIDTH, 1, INSIDE, 4));
    }
}

// 50 pixels hold 5 characters. Each output line ends in an added space that does not count against
// the width. "aa bb" fits, but "aaaa b" does not. A word too long for any line leaves an empty
// line before it. Newlines end lines, and empty text gives no lines.
TEST_F(FrameAndTextTest, BreakIntoLinesOnTheShippedFaceAtTenPixelsACharacter)
{
    const Font* font = Typewriter(16);
    ASSERT_EQ(font->GetTextWidth("a"), 10);
    ASSERT_EQ(font->GetTextWidth(" "), 10);
    const struct
    {
        const char* text;
        Lines lines;
    } cases[] = {
        {"aa bb cc", {"aa bb ", "cc "}},
        {"abcdefgh ij", {"", "abcdefgh ", "ij "}},
        {"one\ntwo", {"one ", "two "}},
        {"one\n", {"one ", ""}},
        {"a  b", {"a  b "}},
        {"", {}},
        {"aaaa b", {"aaaa ", "b "}},
        {"aa bb ", {"aa bb "}},
        {"\n\nx", {" ", " ", "x "}},
    };
    for (const auto& c : cases)
    {
        // The vector starts non-empty to show that BreakIntoLines replaces its contents rather
        // than appending.
        Lines lines = {"left over"};
        WrappedTextWidget::BreakIntoLines(50, c.text, font, lines);
        EXPECT_EQ(lines, c.lines) << '"' << c.text << '"';
    }
}

TEST_F(FrameAndTextTest, WrappedLinesStackDownwardByTheirHeights)
{
    const Font* font = Typewriter(16);
    WrappedTextWidget text(100, 100, 50, "aa bb cc", font, Colour(1, 1, 1, 1));
    // One child per line, "aa bb " and "cc ". The height is the line count times the font height,
    // and the width stays at the requested 50.
    EXPECT_EQ(text.GetChildCount(), 2u);
    EXPECT_EQ(text.GetSizeX(), 50);
    EXPECT_EQ(text.GetSizeY(), 2 * font->GetHeight());
    const Picture shot = DrawFrame("wrapped-text", [&] { text.Render(); });
    EXPECT_GT(BrightestIn(shot, 100, 100, 60, font->GetHeight()).r, 200);
    EXPECT_GT(BrightestIn(shot, 100, 100 + font->GetHeight(), 30, font->GetHeight()).r, 200);
    // The second line "cc " fills only 30 pixels, so the area from x = 130 stays black.
    EXPECT_TRUE(RegionNear(shot, 130, 100 + font->GetHeight(), 30, font->GetHeight(), BLACK, 4));

    text.SetText("");
    // Clearing the text removes every line child and the height.
    EXPECT_EQ(text.GetChildCount(), 0u);
    EXPECT_EQ(text.GetSizeY(), 0);
}

TEST_F(FrameAndTextTest, ATextLineIsSizedToItsImageAndRendersOnlyNewTexts)
{
    const Font* font = Typewriter(16);
    TextWidget text(100, 100, "", font);
    // Even empty text measures one character, 10 pixels, wide.
    EXPECT_EQ(text.GetSizeX(), 10);
    EXPECT_EQ(text.GetSizeY(), font->GetHeight());
    text.SetText("abc");
    EXPECT_EQ(text.GetSizeX(), 30);
    const Image* rendered = text.GetImage();
    ASSERT_NE(rendered, nullptr);
    text.SetText("abc");
    // Setting the same text again keeps the same image object instead of rendering anew.
    EXPECT_EQ(text.GetImage(), rendered);
    EXPECT_EQ(rendered->GetSizeX(), 30);

    text.SetColour(Colour(1.0f, 0.5f, 0.0f, 1.0f));
    Picture shot = DrawFrame("text-orange", [&] { text.Render(); });
    const Rgb brightest = BrightestIn(shot, 100, 100, 30, font->GetHeight());
    // White glyphs multiplied by the colour (1, 0.5, 0) come out near 255, 128 and 0.
    EXPECT_NEAR(brightest.r, 255, 6);
    EXPECT_NEAR(brightest.g, 128, 6);
    EXPECT_EQ(brightest.b, 0);

    text.SetTooltip("text");
    TooltipSpot spot;
    EXPECT_TRUE(text.OnTooltip(105, 105, spot));
    text.SetVisible(false);
    EXPECT_FALSE(text.OnTooltip(105, 105, spot));
    shot = DrawFrame("text-hidden", [&] { text.Render(); });
    EXPECT_TRUE(RegionNear(shot, 100, 100, 32, font->GetHeight() + 1, BLACK, 4));
}

TEST_F(FrameAndTextTest, ATextThatFitsNoImageMakesAnEmptyWidget)
{
    // 1000 characters would need 10000 pixels. No image is made, the size stays 0 by 0, and
    // nothing appears along the line.
    TextWidget text(100, 100, std::string(1000, 'a'), Typewriter(16));
    EXPECT_EQ(text.GetSizeX(), 0);
    EXPECT_EQ(text.GetSizeY(), 0);
    const Picture shot = DrawFrame("text-too-long", [&] { text.Render(); });
    EXPECT_TRUE(RegionNear(shot, 0, 90, 1024, 40, BLACK, 4));
}

TEST_F(FrameAndTextTest, WithoutTheFontTextsMeasure0AndDrawNothing)
{
    // While noFont is alive, Typewriter returns null, and the frame pieces measure 0, as the
    // tooltip's size below shows.
    WithoutContent noFont;
    const Font* font = Typewriter(16);
    ASSERT_EQ(font, nullptr);

    TextWidget text(100, 100, "hello", font);
    EXPECT_EQ(text.GetSizeX(), 0);
    EXPECT_EQ(text.GetSizeY(), 0);
    WrappedTextWidget wrapped(100, 200, 50, "aa bb cc\ndd", font, Colour());
    EXPECT_EQ(wrapped.GetSizeY(), 0);
    Lines lines;
    // Without a font, nothing is measured, so only the newline breaks the text.
    WrappedTextWidget::BreakIntoLines(50, "aa bb cc\ndd", font, lines);
    EXPECT_EQ(lines, (Lines{"aa bb cc ", "dd "}));
    ClickableTextWidget button(100, 300, "press", font);
    EXPECT_EQ(button.GetSizeX(), 0);
    // A 0-wide clickable text refuses a press at its own corner.
    EXPECT_FALSE(button.OnMouseButtonDown(MOUSE_BUTTON_LEFT, 100, 300));
    EditableTextWidget field(100, 400, 300, "edit", true, font, Colour());
    // The field was made focused with its text selected, so 'x' replaces "edit" even without a
    // font.
    EXPECT_TRUE(field.OnKeyDown(SDLK_x, 'x'));
    EXPECT_EQ(field.GetText(), "x");
    PopupWidget popup("A question?", {PopupWidget::Item("Yes", 1, 0)}, nullptr);
    // Only the frame's margins are left, centred on the screen.
    EXPECT_EQ(popup.GetSizeX(), 60);
    EXPECT_EQ(popup.GetSizeY(), 40);
    EXPECT_EQ(popup.GetX(), 482);
    EXPECT_EQ(popup.GetY(), 364);
    TooltipWidget tooltip;
    tooltip.SetText("tip");
    // Only the 8 and 2 pixels of room remain, because the text and edges measure 0.
    EXPECT_EQ(tooltip.GetSizeX(), 8);
    EXPECT_EQ(tooltip.GetSizeY(), 2);

    const Picture shot = DrawFrame("without-font", [&] {
        text.Render();
        wrapped.Render();
        button.Render();
        field.Render();
        popup.Render();
        tooltip.Render();
    });
    EXPECT_TRUE(RegionNear(shot, 0, 0, 1024, 768, BLACK, 4));
}
