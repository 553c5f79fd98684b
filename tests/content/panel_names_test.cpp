#include "game/unit.h"
#include "game_view/side_bar_widget.h"
#include "game_view/tutorial_pages.h"
#include "game_view/tutorial_widget.h"
#include "game_view/unit_info_sheet_widget.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "picture_pixels.h"
#include "rendering/font.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Every picture the battle screen's panels open by name (side bar, unit and
// cargo panels, unit sheet, tutorial panel, the frames they sit in) decodes
// from the content the build makes; the longest unit description fits on
// the sheet's back, and every shipped tutorial text gives pages.
namespace
{
    struct Size
    {
        int width;
        int height;
    };

    // The picture's size, or 0 x 0 when it does not decode.
    Size Decode(const std::string& relative)
    {
        SDL_Surface* surface = IMG_Load(TestPaths::Built(relative).c_str());
        if (!surface)
            return Size{0, 0};
        const Size size{surface->w, surface->h};
        SDL_FreeSurface(surface);
        return size;
    }

    ::testing::AssertionResult DecodesAsPanel(const std::string& relative)
    {
        const Size size = Decode(relative);
        if (size.width == 0 || size.height == 0)
            return ::testing::AssertionFailure() << relative << " does not decode";
        return ::testing::AssertionSuccess();
    }

    // The shipped face in the built content, opened as the game opens it.
    class PanelFontTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            mFolder.reset(new ScopedWorkingFolder(TestPaths::Built("")));
            ASSERT_EQ(0, TTF_Init());
        }
        void TearDown() override
        {
            mFonts.clear();
            TTF_Quit();
            mFolder.reset();
        }
        const Font* Typewriter(int size)
        {
            mFonts.emplace_back(Font::Create("typewriter", size));
            return mFonts.back().get();
        }

        std::unique_ptr<ScopedWorkingFolder> mFolder;
        std::vector<std::unique_ptr<Font>> mFonts;
    };
}

// The side bar places its controls by its own layout, so that a picture
// the driver refuses takes none with it; its pictures are drawn to fit it:
// the back as large as the bar, with the mini map's dark well, three
// pixels wide, just around where the bar puts the map, and each button its
// cell of the grid.
TEST(PanelNamesTest, TheSideBarPicturesFitTheBarsLayout)
{
    const PicturePixels back("data/gui/side_bar/back.png");
    ASSERT_TRUE(back.IsLoaded());
    EXPECT_EQ(SideBarWidget::SIZE_X, back.GetWidth());
    EXPECT_EQ(SideBarWidget::SIZE_Y, back.GetHeight());
    const int left = SideBarWidget::SIZE_X - SideBarWidget::MINI_MAP_SIZE_X - SideBarWidget::MINI_MAP_MARGIN;
    const int top = SideBarWidget::SIZE_Y - SideBarWidget::MINI_MAP_SIZE_Y - SideBarWidget::MINI_MAP_MARGIN;
    const int right = left + SideBarWidget::MINI_MAP_SIZE_X - 1;
    const int bottom = top + SideBarWidget::MINI_MAP_SIZE_Y - 1;
    const int middleX = (left + right) / 2;
    const int middleY = (top + bottom) / 2;
    // Each side's middle, a step further out.
    const struct
    {
        const char* side;
        int x;
        int y;
        int stepX;
        int stepY;
    } SIDES[] = {{"left", left, middleY, -1, 0},
                 {"right", right, middleY, 1, 0},
                 {"top", middleX, top, 0, -1},
                 {"bottom", middleX, bottom, 0, 1}};
    auto isWell = [&](int x, int y) {
        const SDL_Color colour = back.Get(x, y);
        return colour.r < 40 && colour.g < 40 && colour.b < 40;
    };
    for (const auto& side : SIDES)
    {
        for (int out = 1; out <= 3; ++out)
            EXPECT_TRUE(isWell(side.x + out * side.stepX, side.y + out * side.stepY)) << side.side << " " << out;
        EXPECT_FALSE(isWell(side.x + 4 * side.stepX, side.y + 4 * side.stepY)) << side.side;
    }
    for (const char* button : {"end_turn", "show_grid", "menu", "prev_unit", "next_unit", "deck", "deck_flash"})
    {
        const Size size = Decode(std::string("data/gui/side_bar/") + button + ".png");
        EXPECT_EQ(SideBarWidget::BUTTON_SIZE, size.width) << button;
        EXPECT_EQ(SideBarWidget::BUTTON_SIZE, size.height) << button;
    }
    // Three rows of buttons beside the mini map, within the bar.
    EXPECT_LE(top + 3 * SideBarWidget::BUTTON_SIZE, SideBarWidget::SIZE_Y);
}

TEST(PanelNamesTest, SideBarSheetTutorialAndFramePictures)
{
    for (const char* icon : {"attack_range", "movement_range", "vision_range", "ammo", "defense", "capture", "damage",
                             "counter_damage"})
        EXPECT_TRUE(DecodesAsPanel(std::string("data/gui/side_bar/") + icon + ".png"));

    EXPECT_TRUE(DecodesAsPanel("data/gui/halfsize_unit_icons/empty.png"));
    EXPECT_TRUE(DecodesAsPanel("data/gui/unit_info_sheet/back.png"));
    for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
    {
        for (Team team : {TEAM_ALLIES, TEAM_AXIS})
        {
            const UnitType unitType = static_cast<UnitType>(type);
            EXPECT_TRUE(DecodesAsPanel(Unit::GetHalfSizeUnitIconFilename(unitType, team)));
            EXPECT_TRUE(DecodesAsPanel(UnitInfoSheetWidget::GetPicturePath(unitType, team)));
        }
    }
    for (const char* button : {"tut_next_page", "tut_prev_page", "tut_minimize", "tut_unminimize"})
        EXPECT_TRUE(DecodesAsPanel(std::string("data/gui/") + button + ".png"));
    for (const char* frame : {"metal", "white"})
        for (const char* piece : {"top_left", "top_right", "bottom_left", "bottom_right", "top", "bottom", "left",
                                  "right"})
            EXPECT_TRUE(DecodesAsPanel(std::string("data/gui/frames/") + frame + "/" + piece + ".png"));
}

TEST_F(PanelFontTest, TheLongestUnitDescriptionFitsOnTheSheet)
{
    const Font* font = Typewriter(18);
    ASSERT_TRUE(font);
    const Size back = Decode("data/gui/unit_info_sheet/back.png");
    ASSERT_GT(back.width, 40);
    // The text starts at y 335 and wraps to the back's width less 40.
    std::vector<std::string> lines;
    for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
    {
        WrappedTextWidget::BreakIntoLines(back.width - 40,
                                          UnitInfoSheetWidget::GetDescription(static_cast<UnitType>(type)), font,
                                          lines);
        EXPECT_LE(335 + static_cast<int>(lines.size()) * font->GetHeight(), back.height) << type;
    }
}

TEST_F(PanelFontTest, EveryShippedTutorialTextGivesPages)
{
    const Font* font = Typewriter(20);
    ASSERT_TRUE(font);
    int texts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TestPaths::Built("data/missions/tutorial")))
    {
        if (entry.path().extension() != ".tut")
            continue;
        ++texts;
        const std::string name = "data/missions/tutorial/" + entry.path().filename().string();
        std::vector<std::string> pages;
        TutorialPages::Read(name, TutorialWidget::PAGE_WIDTH, font, pages);
        EXPECT_FALSE(pages.empty()) << name;
        std::vector<std::string> lines;
        for (const std::string& page : pages)
        {
            WrappedTextWidget::BreakIntoLines(TutorialWidget::PAGE_WIDTH, page, font, lines);
            EXPECT_LE(lines.size(), static_cast<size_t>(TutorialPages::LINES_PER_PAGE)) << name;
        }
    }
    EXPECT_EQ(8, texts);
}
