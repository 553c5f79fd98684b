/*
 * Checks the versus mission files in the source tree on their own terms. Every line must be a
 * known key with its value. Every mission must be a versus match with a unique name and number,
 * its own map paths, no script, no turn limit, and equal positive starting money. Every text map
 * must have a mission of the same stem. ListFiles returns the regular files of one extension in
 * sorted order, so the results are stable.
 */
#include "game/mission_info.h"
#include "support/mission_file_lines.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

namespace
{
    std::vector<std::filesystem::path> ListFiles(const std::string& folder, const std::string& extension)
    {
        std::vector<std::filesystem::path> paths;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            if (entry.is_regular_file() && entry.path().extension() == extension)
            {
                paths.push_back(entry.path());
            }
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    std::vector<std::filesystem::path> VersusMissions()
    {
        return ListFiles(TestPaths::Source("data/missions/versus"), ".mis");
    }
}

TEST(ShippedMissionsTest, EveryLineIsAKnownKeyWithItsValue)
{
    std::vector<std::filesystem::path> missions = VersusMissions();
    // The check needs at least six missions, so an emptied or half-filled folder fails here
    // instead of passing without testing anything.
    ASSERT_GE(missions.size(), 6u);
    for (const std::filesystem::path& path : missions)
        ExpectOnlyKnownKeysWithValues(path.string());
}

TEST(ShippedMissionsTest, VersusMissionsDescribeAFairMatchOnTheirOwnMap)
{
    std::set<std::string> names;
    std::set<int> numbers;
    for (const std::filesystem::path& path : VersusMissions())
    {
        SCOPED_TRACE(path.string());
        std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(path.string()));
        ASSERT_TRUE(mission);
        std::string stem = path.stem().string();
        EXPECT_EQ(MISSION_TYPE_VERSUS, mission->GetType());
        // insert().second is false for a name already seen, so a duplicate name fails on the
        // second mission that carries it, in sorted order.
        EXPECT_TRUE(names.insert(mission->GetName()).second) << "name taken: " << mission->GetName();
        EXPECT_TRUE(numbers.insert(mission->GetMissionNumber()).second);
        EXPECT_GT(mission->GetDescription().size(), 60u);
        // Both the built map and the source text map are named after the mission's stem.
        EXPECT_EQ("data/missions/versus/" + stem + ".map", mission->GetMapFileName());
        EXPECT_TRUE(std::filesystem::exists(TestPaths::Source("content/maps/versus/" + stem + ".txt")));
        EXPECT_TRUE(mission->GetScriptFileName().empty());
        EXPECT_EQ(0, mission->GetTurnLimit());
        EXPECT_GT(mission->GetStartingMoney(TEAM_ALLIES), 0);
        // Both sides get the same money; the line above already requires it to be positive.
        EXPECT_EQ(mission->GetStartingMoney(TEAM_ALLIES), mission->GetStartingMoney(TEAM_AXIS));
        EXPECT_FALSE(mission->GetMusicFilename().empty());
    }
}

TEST(ShippedMissionsTest, EveryVersusTextMapHasItsMission)
{
    // This is the reverse of the stem check above: every text map must have a mission of the same
    // stem.
    for (const std::filesystem::path& path : ListFiles(TestPaths::Source("content/maps/versus"), ".txt"))
    {
        EXPECT_TRUE(std::filesystem::exists(
            TestPaths::Source("data/missions/versus/" + path.stem().string() + ".mis")))
            << path;
    }
}
