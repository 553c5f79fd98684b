#include "mission_texts.h"

#include "game/game.h"
#include "game/map.h"
#include "game/mission_info.h"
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

TEST_F(TutorialsTest, SmallMaps)
{
    for (size_t i = 0; i < mMissions.size(); ++i)
    {
        SCOPED_TRACE(mFiles[i].mPath);
        std::unique_ptr<Game> game = LoadBattle(*mMissions[i]);
        ASSERT_TRUE(game);
        EXPECT_LE(game->GetMap()->GetTileCountX(), MAX_TILES_X);
        EXPECT_LE(game->GetMap()->GetTileCountY(), MAX_TILES_Y);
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

// The battle screen's windows stand over the lesson panel wherever it was
// dragged (tests/battle_flow/lesson_screens_test.cpp): no lesson tells the
// player that the panel covers one, or sends its tab onto the bar at the
// bottom, where it would hide the terrain panel.
TEST_F(TutorialsTest, NoLessonSaysThePanelCoversAWindow)
{
    for (size_t i = 0; i < mMissions.size(); ++i)
    {
        SCOPED_TRACE(mFiles[i].mPath);
        for (const std::string& section : ReadTutorialSections(mMissions[i]->GetTutorialFileName()))
        {
            EXPECT_EQ(std::string::npos, Lower(section).find("panel covers")) << section;
            EXPECT_EQ(std::string::npos, Lower(section).find("onto the bar")) << section;
        }
    }
}
