#include "game/mission_info.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>

namespace
{
    const char* const MISSION_KEYS[] = {
        "type", "mission_number", "name", "description", "map", "script", "tutorial",
        "turn_limit", "fog_of_war", "starting_money_allies", "starting_money_axis",
        "turns_for_max_speed_stars", "ratio_for_max_technique_stars", "starts_unlocked",
        "flag_x", "flag_y", "story", "music", "unlocks"};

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

// The mission reader keeps names and values exactly as written, so a blank
// around '=' or a misspelt key silently loses the value: every line must be
// a known key, '=' and the value.
TEST(ShippedMissionsTest, EveryLineIsAKnownKeyWithItsValue)
{
    std::vector<std::filesystem::path> missions = VersusMissions();
    ASSERT_GE(missions.size(), 6u);
    for (const std::filesystem::path& path : missions)
    {
        SCOPED_TRACE(path.string());
        std::istringstream lines(TestPaths::ReadWholeFile(path.string()));
        std::string line;
        std::set<std::string> seen;
        while (std::getline(lines, line))
        {
            size_t equals = line.find('=');
            ASSERT_NE(std::string::npos, equals) << line;
            std::string key = line.substr(0, equals);
            std::string value = line.substr(equals + 1);
            EXPECT_TRUE(std::find(std::begin(MISSION_KEYS), std::end(MISSION_KEYS), key) != std::end(MISSION_KEYS))
                << "unknown key '" << key << "'";
            EXPECT_TRUE(seen.insert(key).second) << "key given twice: " << key;
            EXPECT_FALSE(value.empty()) << key;
            EXPECT_EQ(std::string::npos, line.find_first_of("\r\t")) << key;
            EXPECT_NE(' ', value.front()) << key;
            EXPECT_NE(' ', value.back()) << key;
        }
    }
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
        EXPECT_TRUE(names.insert(mission->GetName()).second) << "name taken: " << mission->GetName();
        EXPECT_TRUE(numbers.insert(mission->GetMissionNumber()).second);
        EXPECT_GT(mission->GetDescription().size(), 60u);
        EXPECT_EQ("data/missions/versus/" + stem + ".map", mission->GetMapFileName());
        EXPECT_TRUE(std::filesystem::exists(TestPaths::Source("content/maps/versus/" + stem + ".txt")));
        EXPECT_TRUE(mission->GetScriptFileName().empty());
        EXPECT_EQ(0, mission->GetTurnLimit());
        EXPECT_GT(mission->GetStartingMoney(TEAM_ALLIES), 0);
        EXPECT_EQ(mission->GetStartingMoney(TEAM_ALLIES), mission->GetStartingMoney(TEAM_AXIS));
        EXPECT_FALSE(mission->GetMusicFilename().empty());
    }
}

TEST(ShippedMissionsTest, EveryVersusTextMapHasItsMission)
{
    for (const std::filesystem::path& path : ListFiles(TestPaths::Source("content/maps/versus"), ".txt"))
    {
        EXPECT_TRUE(std::filesystem::exists(
            TestPaths::Source("data/missions/versus/" + path.stem().string() + ".mis")))
            << path;
    }
}
