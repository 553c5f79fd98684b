#include "mission_texts.h"

#include "game/game.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <queue>
#include <set>

// The campaign as a whole: enough missions for the top rank, the four story
// letters in the order of the story, one arc per front, and every mission
// reachable from the first.
namespace
{
    // A mission earns at most 5 stars and the top rank needs 140.
    const int LEAST_MISSIONS = 140 / 5;

    struct Arc
    {
        const char* mMusic;
        // The story key of the mission that closes the arc.
        const char* mStory;
        // The first words of the arc's row in the regions table of
        // docs/campaign.md, by which the campaign map is painted.
        const char* mRegion;
    };

    const Arc ARCS[] = {
        {"battle_east.mp3", "begin_france", "Eastern front"},
        {"battle_west.mp3", "begin_uk", "Western front"},
        {"battle_north.mp3", "final_mission", "Northern front"},
        {"battle_final.mp3", "ending", "Final assault"},
    };

    const int SCREEN_WIDTH = 1024;
    const int SCREEN_HEIGHT = 768;

    struct Box
    {
        int mX0, mY0, mX1, mY1;

        bool Overlaps(const Box& other) const
        {
            return mX0 < other.mX1 && other.mX0 < mX1 && mY0 < other.mY1 && other.mY0 < mY1;
        }
        bool Inside(const Box& other) const
        {
            return mX0 >= other.mX0 && mY0 >= other.mY0 && mX1 <= other.mX1 && mY1 <= other.mY1;
        }
    };

    std::ostream& operator<<(std::ostream& out, const Box& box)
    {
        return out << "(" << box.mX0 << ", " << box.mY0 << ")-(" << box.mX1 << ", " << box.mY1 << ")";
    }

    // A flag's box on the campaign map: the size of the selection ring's
    // first picture, centred on the mission's flag position as the map
    // places it (halves rounded toward zero).
    Box FlagBox(const MissionInfo& mission, int width, int height)
    {
        const int x = mission.GetFlagX() - width / 2;
        const int y = mission.GetFlagY() - height / 2;
        return Box{x, y, x + width, y + height};
    }

    // The arc's region, "x, y, width, height" in the second column of its
    // row of the regions table.
    bool ReadRegion(const std::string& docs, const std::string& arc, Box& region)
    {
        const size_t row = docs.find("\n| " + arc);
        if (row == std::string::npos)
            return false;
        const size_t column = docs.find('|', row + 2);
        int x = 0, y = 0, width = 0, height = 0;
        if (column == std::string::npos ||
            std::sscanf(docs.c_str() + column + 1, " %d, %d, %d, %d", &x, &y, &width, &height) != 4)
            return false;
        region = Box{x, y, x + width, y + height};
        return true;
    }

    class CampaignMissionsTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            mFolder.reset(new ScopedWorkingFolder(TestPaths::Built("")));
            for (const MissionFile& file : ReadMissionFiles("campaign"))
            {
                MissionInfo* mission = MissionInfo::LoadFromMisFile(file.mPath);
                ASSERT_TRUE(mission) << file.mPath;
                mMissions.emplace_back(mission);
            }
            // Play order.
            std::sort(mMissions.begin(), mMissions.end(),
                      [](const std::unique_ptr<MissionInfo>& a, const std::unique_ptr<MissionInfo>& b) {
                          return MissionInfoLessThanFunc(a.get(), b.get());
                      });
            for (const auto& mission : mMissions)
                mByName[mission->GetName()] = mission.get();
        }

        std::unique_ptr<ScopedWorkingFolder> mFolder;
        std::vector<std::unique_ptr<MissionInfo>> mMissions;
        std::map<std::string, const MissionInfo*> mByName;
    };
}

TEST_F(CampaignMissionsTest, EnoughMissionsNumberedInPlayOrder)
{
    ASSERT_GE(static_cast<int>(mMissions.size()), LEAST_MISSIONS);
    EXPECT_EQ(mMissions.size(), mByName.size()) << "two missions share a name";
    for (size_t i = 0; i < mMissions.size(); ++i)
    {
        SCOPED_TRACE(mMissions[i]->GetName());
        EXPECT_EQ(static_cast<int>(i) + 1, mMissions[i]->GetMissionNumber());
        // Only the first is open in a new campaign.
        EXPECT_EQ(i == 0, mMissions[i]->GetStartsUnlocked());
    }
}

// The letters read the story key: anything but the four keys stops the
// campaign map, and each letter belongs to one moment of the story.
TEST_F(CampaignMissionsTest, TheFourStoryKeysCloseTheFourArcsInOrder)
{
    std::vector<std::string> stories;
    size_t arc = 0;
    for (size_t i = 0; i < mMissions.size(); ++i)
    {
        const MissionInfo& mission = *mMissions[i];
        SCOPED_TRACE(mission.GetName());
        ASSERT_LT(arc, std::size(ARCS));
        EXPECT_EQ(ARCS[arc].mMusic, mission.GetMusicFilename());
        if (mission.GetStory().empty())
            continue;
        EXPECT_EQ(ARCS[arc].mStory, mission.GetStory());
        stories.push_back(mission.GetStory());
        ++arc;
    }
    const std::vector<std::string> expected = {"begin_france", "begin_uk", "final_mission", "ending"};
    EXPECT_EQ(expected, stories);
    // The ending closes the campaign.
    EXPECT_EQ("ending", mMissions.back()->GetStory());
    EXPECT_EQ(0, mMissions.back()->GetUnlocksCount());
}

// A blank after a comma in "unlocks" becomes part of the next name, which
// then names no mission and silently opens nothing.
TEST_F(CampaignMissionsTest, EveryMissionIsReachableThroughUnlocksThatNameMissions)
{
    std::set<std::string> reached;
    std::queue<const MissionInfo*> open;
    for (const auto& mission : mMissions)
    {
        for (int i = 0; i < mission->GetUnlocksCount(); ++i)
            EXPECT_EQ(1u, mByName.count(mission->GetUnlock(i)))
                << mission->GetName() << " unlocks '" << mission->GetUnlock(i) << "'";
        if (mission->GetStartsUnlocked())
        {
            reached.insert(mission->GetName());
            open.push(mission.get());
        }
    }
    while (!open.empty())
    {
        const MissionInfo* mission = open.front();
        open.pop();
        for (int i = 0; i < mission->GetUnlocksCount(); ++i)
        {
            const auto next = mByName.find(mission->GetUnlock(i));
            if (next != mByName.end() && reached.insert(next->first).second)
            {
                EXPECT_GT(next->second->GetMissionNumber(), mission->GetMissionNumber())
                    << mission->GetName() << " opens an earlier mission";
                open.push(next->second);
            }
        }
    }
    EXPECT_EQ(mByName.size(), reached.size());
}

TEST_F(CampaignMissionsTest, MapsGrowFromTheFirstSkirmishToTheFinalBattle)
{
    for (size_t i = 0; i < mMissions.size(); ++i)
    {
        const MissionInfo& mission = *mMissions[i];
        SCOPED_TRACE(mission.GetName());
        std::unique_ptr<Game> game = LoadBattle(mission);
        ASSERT_TRUE(game);
        const int width = game->GetMap()->GetTileCountX();
        const int height = game->GetMap()->GetTileCountY();
        if (i == 0)
        {
            EXPECT_EQ(14, width);
            EXPECT_EQ(12, height);
        }
        EXPECT_GE(width, 14);
        EXPECT_GE(height, 12);
        EXPECT_LE(width, 40);
        EXPECT_LE(height, 30);
        // Every mission has a turn limit, and its fastest stars come within it.
        EXPECT_GT(mission.GetTurnLimit(), 0);
        EXPECT_LE(mission.GetTurnsForMaxSpeedStars(), mission.GetTurnLimit());
    }
}

// The flags stand where the campaign map's picture paints their front, and
// none hides another or the screen's own rank box and quit button.
TEST_F(CampaignMissionsTest, EachFlagStandsClearInsideItsArcsRegion)
{
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ReadPngSize("data/gui/campaign_map/flag/selection/selection1.png", width, height));
    const std::string docs = TestPaths::ReadWholeFile(TestPaths::Source("docs/campaign.md"));
    const Box screen{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    const Box rankBox{0, 0, 460, 70};
    const Box quitButton{SCREEN_WIDTH - 70, 0, SCREEN_WIDTH, 60};
    std::vector<Box> placed;
    for (const auto& mission : mMissions)
    {
        SCOPED_TRACE(mission->GetName());
        const Box flag = FlagBox(*mission, width, height);
        EXPECT_TRUE(flag.Inside(screen)) << flag;
        EXPECT_FALSE(flag.Overlaps(rankBox)) << flag;
        EXPECT_FALSE(flag.Overlaps(quitButton)) << flag;
        for (const Box& other : placed)
            EXPECT_FALSE(flag.Overlaps(other)) << flag << " covers " << other;
        placed.push_back(flag);
        const auto arc = std::find_if(std::begin(ARCS), std::end(ARCS),
                                      [&](const Arc& a) { return mission->GetMusicFilename() == a.mMusic; });
        ASSERT_NE(std::end(ARCS), arc);
        Box region{0, 0, 0, 0};
        ASSERT_TRUE(ReadRegion(docs, arc->mRegion, region)) << arc->mRegion;
        EXPECT_TRUE(flag.Inside(region)) << flag << " outside " << region;
    }
}

// A new campaign's card, "Poison Gas", starts outside the deck: the first
// mission's objective names it with the deck, and its first dialog tells
// when to play it. The objective also names the turn by whose end the
// battle is lost, since the first battle is where a commander meets a turn
// limit.
TEST_F(CampaignMissionsTest, TheFirstMissionTeachesThePoisonGasCard)
{
    const MissionInfo& first = *mMissions.front();
    EXPECT_NE(std::string::npos, first.GetDescription().find("\"Poison Gas\""));
    EXPECT_NE(std::string::npos, first.GetDescription().find("deck"));
    ASSERT_GT(first.GetTurnLimit(), 0);
    EXPECT_NE(std::string::npos, first.GetDescription().find("end of turn " + std::to_string(first.GetTurnLimit())))
        << first.GetDescription();
    bool ok = false;
    bool toldWhen = false;
    for (const ScriptLine& line : ReadScriptLines(first.GetScriptFileName(), ok))
    {
        toldWhen = toldWhen || (line.mTrigger == "turn-1" && line.mCommand == "say" &&
                                line.mArguments[1].find("Poison Gas") != std::string::npos &&
                                line.mArguments[1].find("play") != std::string::npos);
    }
    EXPECT_TRUE(ok);
    EXPECT_TRUE(toldWhen);
}
