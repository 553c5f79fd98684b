#include "mission_texts.h"
#include "picture_pixels.h"

#include "campaign_view/states/choose_mission.h"
#include "game/game.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game/unit.h"
#include "game_view/camera.h"
#include "game_view/hex_layout.h"
#include "game_view/states/dialog.h"
#include "game_view/tutorial_pages.h"
#include "game_view/tutorial_widget.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "rendering/font.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>

using GameViewStates::Dialog;

// The missions as the screens lay them out: the texts measured in the
// shipped typewriter face at the sizes and widths of the tutorial chooser,
// the tutorial panel and the campaign briefing, and the tutorial panel
// over the battle map.
namespace
{
    const int SCREEN_WIDTH = 1024;
    const int SCREEN_HEIGHT = 768;

    class ScreenLayoutTest : public testing::Test
    {
    protected:
        static void SetUpTestSuite() { ASSERT_EQ(0, TTF_Init()); }
        static void TearDownTestSuite() { TTF_Quit(); }

        void SetUp() override { mFolder.reset(new ScopedWorkingFolder(TestPaths::Built(""))); }

        static std::unique_ptr<Font> OpenFont(int pointSize)
        {
            std::unique_ptr<Font> font(Font::Create("typewriter", pointSize));
            EXPECT_TRUE(font) << "data/fonts/typewriter.ttf at " << pointSize << " points";
            return font;
        }

        // The buildings that fly their owner's flag.
        static bool IsFlagged(TerrainType terrain)
        {
            return terrain == TERRAIN_TYPE_CITY || terrain == TERRAIN_TYPE_FACTORY ||
                   terrain == TERRAIN_TYPE_CAPITAL_CITY || terrain == TERRAIN_TYPE_AIRPORT ||
                   terrain == TERRAIN_TYPE_SEAPORT;
        }

        static int CountLines(const Font& font, int width, const std::string& text)
        {
            std::vector<std::string> lines;
            WrappedTextWidget::BreakIntoLines(width, text, &font, lines);
            return static_cast<int>(lines.size());
        }

        std::unique_ptr<ScopedWorkingFolder> mFolder;
    };
}

// The chooser's list is 250 pixels wide in 30 points; its description box
// holds ten lines of 240 pixels in 20 points.
TEST_F(ScreenLayoutTest, TutorialNamesAndDescriptionsFitTheChooser)
{
    std::unique_ptr<Font> names = OpenFont(30);
    std::unique_ptr<Font> descriptions = OpenFont(20);
    ASSERT_TRUE(names && descriptions);
    for (const MissionFile& file : ReadMissionFiles("tutorial"))
    {
        SCOPED_TRACE(file.mPath);
        std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(file.mPath));
        ASSERT_TRUE(mission);
        EXPECT_LE(names->GetTextWidth(mission->GetName()), 250);
        EXPECT_LE(CountLines(*descriptions, 240, mission->GetDescription()), 10);
    }
}

// The panel shows five lines of 500 pixels in 20 points a page and starts
// each section on a new page: a section of more lines would run on to a
// page that begins in the middle of a thought.
TEST_F(ScreenLayoutTest, EachTutorialSectionIsOnePage)
{
    std::unique_ptr<Font> font = OpenFont(20);
    ASSERT_TRUE(font);
    for (const MissionFile& file : ReadMissionFiles("tutorial"))
    {
        SCOPED_TRACE(file.mPath);
        for (const std::string& section : ReadTutorialSections(file.Get("tutorial")))
            EXPECT_LE(CountLines(*font, 500, section), 5) << section;
    }
}

// The dialog panel spans the screen and writes each "say" in 30 points
// between the speaker's portrait and the next-page marker, five lines a
// page. A text that runs one line over a page leaves that line alone on a
// page of its own, which reads as a stray scrap after the thought it
// belongs to.
TEST_F(ScreenLayoutTest, NoDialogPageHoldsAStrayLine)
{
    std::unique_ptr<Font> font = OpenFont(30);
    ASSERT_TRUE(font);
    int markerWidth = 0;
    int markerHeight = 0;
    ASSERT_TRUE(ReadPngSize("data/gui/next_page.png", markerWidth, markerHeight));
    for (const char* kind : {"tutorial", "campaign"})
    {
        for (const MissionFile& file : ReadMissionFiles(kind))
        {
            SCOPED_TRACE(file.mPath);
            std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(file.mPath));
            ASSERT_TRUE(mission);
            bool ok = false;
            const std::vector<ScriptLine> script = ReadScriptLines(mission->GetScriptFileName(), ok);
            ASSERT_TRUE(ok);
            for (const ScriptLine& line : script)
            {
                if (line.mCommand != "say")
                    continue;
                int portraitWidth = 0;
                int portraitHeight = 0;
                ASSERT_TRUE(ReadPngSize("data/portraits/" + line.mArguments[0] + ".png", portraitWidth, portraitHeight))
                    << line.mArguments[0];
                const int lines = CountLines(*font, SCREEN_WIDTH - portraitWidth - markerWidth, line.mArguments[1]);
                EXPECT_FALSE(lines > Dialog::LINES_PER_PAGE && lines % Dialog::LINES_PER_PAGE == 1)
                    << lines << " lines: " << line.mArguments[1];
            }
        }
    }
}

// The tutorial panel stands at (12, 12) over the map: a page of five lines
// of 500 pixels from 2 pixels under the fold button down, the page buttons
// below it, all framed with 10 pixels to spare inside the metal frame's
// edges. When the first dialog of a lesson is over, its "scroll-to"
// commands have moved the camera; no unit may stand under the panel's
// inside then, where it could not be clicked (the frame's edge may cross a
// tile's corner), and no building's flag may be hidden by the panel, frame
// and all, where the player could not see whose it is.
TEST_F(ScreenLayoutTest, TutorialUnitsAndFlagsStartClearOfThePanel)
{
    std::unique_ptr<Font> font = OpenFont(20);
    ASSERT_TRUE(font);
    int buttonWidth = 0;
    int buttonHeight = 0;
    ASSERT_TRUE(ReadPngSize("data/gui/tut_next_page.png", buttonWidth, buttonHeight));
    int edgeWidth = 0;
    int edgeHeight = 0;
    ASSERT_TRUE(ReadPngSize("data/gui/frames/metal/top_left.png", edgeWidth, edgeHeight));
    const int insideRight = 12 + TutorialWidget::PAGE_WIDTH + 2 * 10;
    int foldWidth = 0;
    int foldHeight = 0;
    ASSERT_TRUE(ReadPngSize("data/gui/tut_minimize.png", foldWidth, foldHeight));
    const int insideBottom =
        12 + foldHeight + 2 + TutorialPages::LINES_PER_PAGE * font->GetHeight() + buttonHeight + 2 * 10;
    const int panelRight = insideRight + 2 * edgeWidth;
    const int panelBottom = insideBottom + 2 * edgeHeight;
    int sideBarWidth = 0;
    int sideBarHeight = 0;
    ASSERT_TRUE(ReadPngSize("data/gui/side_bar/back.png", sideBarWidth, sideBarHeight));
    // A flag is drawn over its building's tile, its top this far down.
    const PicturePixels flag("data/terrain/flags/allies/flag.png");
    ASSERT_TRUE(flag.IsLoaded());
    const int flagTop = flag.FirstInkRow(40);
    ASSERT_GE(flagTop, 0);
    for (const MissionFile& file : ReadMissionFiles("tutorial"))
    {
        SCOPED_TRACE(file.mPath);
        std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(file.mPath));
        ASSERT_TRUE(mission);
        std::unique_ptr<Game> game = LoadBattle(*mission);
        ASSERT_TRUE(game);

        // The battle screen's camera and its limits (the last row may
        // scroll clear of the side bar), moved as the first dialog's
        // scrolls move it.
        Camera camera(SCREEN_WIDTH, SCREEN_HEIGHT);
        const int halfX = HexLayout::TILE_SIZE_X / 2;
        const int halfY = HexLayout::TILE_SIZE_Y / 2;
        camera.SetConstraints(halfX, halfY, HexLayout::GetMapSizeX(game->GetMap()->GetTileCountX()) - halfX,
                              HexLayout::GetMapSizeY(game->GetMap()->GetTileCountY()) + sideBarHeight - halfY);
        camera.Update(0.0f);
        bool ok = false;
        for (const ScriptLine& line : ReadScriptLines(mission->GetScriptFileName(), ok))
        {
            if (line.mTrigger != "turn-1" || line.mCommand != "scroll-to")
                continue;
            int x = 0;
            int y = 0;
            HexLayout::GetTileCenter(std::stoi(line.mArguments[0]), std::stoi(line.mArguments[1]), x, y);
            camera.SetTarget(static_cast<float>(x), static_cast<float>(y), 0.0f, false);
            for (int frame = 0; frame < 1000 && !camera.IsAtDest(); ++frame)
                camera.Update(1.0f / 60.0f);
        }

        const Map* map = game->GetMap();
        for (int tileY = 0; tileY < map->GetTileCountY(); ++tileY)
            for (int tileX = 0; tileX < map->GetTileCountX(); ++tileX)
            {
                if (!IsFlagged(map->GetTerrainType(tileX, tileY)))
                    continue;
                int x = 0;
                int y = 0;
                HexLayout::GetTileCenter(tileX, tileY, x, y);
                const int left = x - halfX - camera.GetScrollOffsetX();
                const int top = y - halfY - camera.GetScrollOffsetY() + flagTop;
                EXPECT_FALSE(left < panelRight && top < panelBottom)
                    << "a building's flag under the panel at " << tileX << "," << tileY;
            }

        for (int index = 0; index < game->GetUnitCount(); ++index)
        {
            const Unit* unit = game->GetUnitByIndex(index);
            int x = 0;
            int y = 0;
            HexLayout::GetTileCenter(unit->GetTileX(), unit->GetTileY(), x, y);
            const int left = x - halfX - camera.GetScrollOffsetX();
            const int top = y - halfY - camera.GetScrollOffsetY();
            EXPECT_FALSE(left < insideRight && top < insideBottom)
                << "a unit under the panel at " << unit->GetTileX() << "," << unit->GetTileY();
            // And on the screen, so that the lesson starts with the army in sight.
            if (unit->GetTeam() == TEAM_ALLIES)
            {
                EXPECT_TRUE(left >= 0 && top >= 0 && left + HexLayout::TILE_SIZE_X <= SCREEN_WIDTH &&
                            top + HexLayout::TILE_SIZE_Y <= SCREEN_HEIGHT)
                    << "a unit off the screen at " << unit->GetTileX() << "," << unit->GetTileY();
            }
        }
    }
}

// The briefing writes "Objective:", an empty line and the description in
// 20 points from one line below the top of its frame: the last line must
// end above the inner edge of the frame's bottom.
TEST_F(ScreenLayoutTest, CampaignObjectivesFitTheBriefing)
{
    using CampaignViewStates::ChooseMission;
    std::unique_ptr<Font> font = OpenFont(20);
    ASSERT_TRUE(font);
    int edgeWidth = 0;
    int edgeHeight = 0;
    ASSERT_TRUE(ReadPngSize("data/gui/frames/metal/bottom.png", edgeWidth, edgeHeight));
    const int lineHeight = font->GetHeight();
    for (const MissionFile& file : ReadMissionFiles("campaign"))
    {
        SCOPED_TRACE(file.mPath);
        std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(file.mPath));
        ASSERT_TRUE(mission);
        const int lines = CountLines(*font, ChooseMission::OBJECTIVE_TEXT_WIDTH,
                                     "Objective:\n\n" + mission->GetDescription());
        EXPECT_LE(lineHeight + lines * lineHeight, ChooseMission::OBJECTIVE_FRAME_HEIGHT - edgeHeight)
            << lines << " lines";
    }
}
