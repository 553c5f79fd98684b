#include "mission_texts.h"

#include "game/game.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game/unit.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>

// The eight tutorials: the chooser lists missions in path order, so the
// file names give the teaching order.
namespace
{
    const char* const TEACHING_ORDER[] = {"First Steps", "Attacking", "Capturing", "Buying Units",
                                          "Artillery",   "Transport", "Air and Sea", "Fog of War"};

    const int MAX_TILES_X = 16;
    const int MAX_TILES_Y = 12;
    // The tutorial panel covers the top left of the screen when the battle
    // starts: 520 × 180 pixels from (12, 12). Tiles are 78 pixels wide and
    // rows 64 apart; a unit under the panel could not be clicked.
    const int PANEL_RIGHT = 12 + 520;
    const int PANEL_BOTTOM = 12 + 180;
    const int TILE_WIDTH = 78;
    const int ROW_PITCH = 64;

    std::string Lower(std::string text)
    {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    }

    class TutorialsTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            mFolder.reset(new ScopedWorkingFolder(TestPaths::Built("")));
            mFiles = ReadMissionFiles("tutorial");
            for (const MissionFile& file : mFiles)
                mMissions.emplace_back(MissionInfo::LoadFromMisFile(file.mPath));
        }

        std::unique_ptr<ScopedWorkingFolder> mFolder;
        std::vector<MissionFile> mFiles;
        std::vector<std::unique_ptr<MissionInfo>> mMissions;
    };
}

TEST_F(TutorialsTest, EightLessonsInTeachingOrder)
{
    ASSERT_EQ(8u, mMissions.size());
    for (size_t i = 0; i < mMissions.size(); ++i)
    {
        SCOPED_TRACE(mFiles[i].mPath);
        ASSERT_TRUE(mMissions[i]);
        EXPECT_EQ(TEACHING_ORDER[i], mMissions[i]->GetName());
        EXPECT_LE(mMissions[i]->GetName().size(), 13u);
        EXPECT_EQ(static_cast<int>(i) + 1, mMissions[i]->GetMissionNumber());
        // Only the fog lesson is fought in the fog.
        EXPECT_EQ(i == 7, mMissions[i]->GetFogOfWar());
        EXPECT_EQ(0, mMissions[i]->GetTurnLimit());
    }
}

TEST_F(TutorialsTest, SmallMapsWithTheFirstUnitsClearOfThePanel)
{
    for (size_t i = 0; i < mMissions.size(); ++i)
    {
        SCOPED_TRACE(mFiles[i].mPath);
        std::unique_ptr<Game> game = LoadBattle(*mMissions[i]);
        ASSERT_TRUE(game);
        const Map* map = game->GetMap();
        EXPECT_LE(map->GetTileCountX(), MAX_TILES_X);
        EXPECT_LE(map->GetTileCountY(), MAX_TILES_Y);
        for (int index = 0; index < game->GetUnitCount(); ++index)
        {
            const Unit* unit = game->GetUnitByIndex(index);
            const int left = unit->GetTileX() * TILE_WIDTH + (unit->GetTileY() % 2 == 1 ? TILE_WIDTH / 2 : 0);
            const int top = unit->GetTileY() * ROW_PITCH;
            EXPECT_FALSE(left < PANEL_RIGHT && top < PANEL_BOTTOM)
                << "unit under the panel at " << unit->GetTileX() << "," << unit->GetTileY();
        }
    }
}

// A tutorial's deck is empty and a card given outside a campaign is lost,
// so the lessons only talk about cards; the sergeant does the talking.
TEST_F(TutorialsTest, TheSergeantTeachesAndGivesNoCards)
{
    for (size_t i = 0; i < mMissions.size(); ++i)
    {
        SCOPED_TRACE(mFiles[i].mPath);
        bool ok = false;
        int lines = 0;
        for (const ScriptLine& line : ReadScriptLines(mMissions[i]->GetScriptFileName(), ok))
        {
            EXPECT_NE("give-card", line.mCommand);
            lines += line.mCommand == "say" ? 1 : 0;
        }
        EXPECT_TRUE(ok);
        EXPECT_GE(lines, 2);
    }
}

TEST_F(TutorialsTest, TheLastLessonExplainsCardsDecksAndTheCampaign)
{
    ASSERT_EQ(8u, mMissions.size());
    const std::vector<std::string> sections = ReadTutorialSections(mMissions.back()->GetTutorialFileName());
    ASSERT_GE(sections.size(), 3u);
    const std::string ending = Lower(sections[sections.size() - 3] + " " + sections[sections.size() - 2] + " " +
                                     sections.back());
    for (const char* topic : {"card", "deck", "campaign", "rank", "star"})
        EXPECT_NE(std::string::npos, ending.find(topic)) << topic;
}
