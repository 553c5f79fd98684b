#include "media_fixture.h"

#include "rendering/font.h"
#include "rendering/font_manager.h"
#include "rendering/image.h"
#include "rendering/render_sys.h"
#include "support/test_paths.h"

#include <filesystem>
#include <memory>

namespace
{
    class FontTest : public DisplayTest
    {
    protected:
        const Font* Typewriter(int size)
        {
            return RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", size);
        }
    };
}

TEST_F(FontTest, TheShippedFaceAdvancesTenPixelsAtSixteenPoints)
{
    // The screens' layouts, and the 10-pixel examples they are worked out
    // with, follow these metrics.
    const Font* font = Typewriter(16);
    ASSERT_TRUE(font);
    EXPECT_EQ(16, font->GetPointSize());
    EXPECT_EQ(22, font->GetHeight());
    EXPECT_EQ(10, font->GetTextWidth("a"));
    EXPECT_EQ(100, font->GetTextWidth("aaaaaaaaaa"));
    EXPECT_EQ(150, font->GetTextWidth("Funds ($10,000)"));
    // The deck list sets card names at 26 points in 250 pixels with a check
    // box at the right: the longest name leaves 10 pixels.
    const Font* deck = Typewriter(26);
    ASSERT_TRUE(deck);
    EXPECT_EQ(240, deck->GetTextWidth("Funds ($10,000)"));
}

TEST_F(FontTest, EachNameAndSizeOpensOnce)
{
    FontManager fonts;
    Font* font = fonts.GetFont("typewriter", 18);
    ASSERT_TRUE(font);
    EXPECT_EQ(font, fonts.GetFont("typewriter", 18));
    Font* larger = fonts.GetFont("typewriter", 20);
    ASSERT_TRUE(larger);
    EXPECT_NE(font, larger);
    EXPECT_EQ(20, larger->GetPointSize());

    // Another name at the same size is another entry, and a missing face is
    // tried once: made afterwards, it is still not there.
    EXPECT_EQ(nullptr, fonts.GetFont("late", 18));
    std::filesystem::copy_file(TestPaths::Source("data/fonts/typewriter.ttf"), PathOf("data/fonts/late.ttf"));
    EXPECT_EQ(nullptr, fonts.GetFont("late", 18));
    EXPECT_EQ(font, fonts.GetFont("typewriter", 18));
    // A fresh cache finds it.
    FontManager fresh;
    EXPECT_TRUE(fresh.GetFont("late", 18));
}

TEST_F(FontTest, AnEmptyTextIsOneBlankWideAndOneLineHigh)
{
    const Font* font = Typewriter(16);
    ASSERT_TRUE(font);
    EXPECT_EQ(0, font->GetTextWidth(""));
    std::unique_ptr<Image> empty(font->Render(""));
    ASSERT_TRUE(empty);
    EXPECT_EQ(font->GetTextWidth(" "), empty->GetSizeX());
    EXPECT_EQ(font->GetHeight(), empty->GetSizeY());
}

TEST_F(FontTest, TextIsWhiteAndTakesTheTint)
{
    const Font* font = Typewriter(16);
    ASSERT_TRUE(font);
    std::unique_ptr<Image> text(font->Render("HHHHHHHHHH"));
    ASSERT_TRUE(text);
    EXPECT_EQ(100, text->GetSizeX());
    EXPECT_EQ(22, text->GetSizeY());
    const Picture frame = DrawFrame("font-tinted", [&] {
        text->Render(100, 100, 1, 1, 1, 1, false);
        text->Render(100, 200, 1, 0.5f, 0, 1, false);
    });
    // The strokes of the H's: some pixels fully lit, nothing outside.
    EXPECT_GT(frame.ShareNear(100, 100, 100, 22, Rgb{255, 255, 255}, 8), 0.02);
    EXPECT_GT(frame.ShareNear(100, 200, 100, 22, Rgb{255, 128, 0}, 8), 0.02);
    EXPECT_EQ(0.0, frame.ShareNear(100, 200, 100, 22, Rgb{255, 255, 255}, 8));
    EXPECT_TRUE(RegionNear(frame, 200, 100, 50, 150, Rgb{0, 0, 0}, 0));
}

TEST_F(FontTest, BytesAboveAsciiAreLatin1Characters)
{
    const Font* font = Typewriter(16);
    ASSERT_TRUE(font);
    // e acute and the pound sign are single characters, one advance each,
    // and draw something.
    EXPECT_EQ(20, font->GetTextWidth("\xE9\xA3"));
    std::unique_ptr<Image> text(font->Render("\xE9\xA3"));
    ASSERT_TRUE(text);
    const Picture frame = DrawFrame("font-latin1", [&] { text->Render(10, 10, 1, 1, 1, 1, false); });
    EXPECT_GT(frame.ShareNear(10, 10, 10, 22, Rgb{255, 255, 255}, 100), 0.02);
    EXPECT_GT(frame.ShareNear(20, 10, 10, 22, Rgb{255, 255, 255}, 100), 0.02);
}

TEST_F(FontTest, ATextTooWideForAnyTextureGivesNoImage)
{
    const Font* font = Typewriter(16);
    ASSERT_TRUE(font);
    // 10,000 pixels would need a 16384-pixel texture row, which SDL 1.2
    // cannot pad; a chat line this long must not stop the game.
    EXPECT_EQ(nullptr, font->Render(std::string(1000, 'a')));
    // Far beyond SDL's surface rows altogether.
    EXPECT_EQ(nullptr, font->Render(std::string(5000, 'a')));
    // The longest chat line fits.
    std::unique_ptr<Image> chat(font->Render(std::string(511, 'a')));
    ASSERT_TRUE(chat);
    EXPECT_EQ(5110, chat->GetSizeX());
}
