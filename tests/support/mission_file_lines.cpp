/*
 * Checks every line of a .mis file against the keys the mission reader knows, adding a non-fatal
 * failure per problem: a line without '=', an unknown or repeated key, an empty value, a carriage
 * return or tab, or a blank at either end of the value.
 */
#include "support/mission_file_lines.h"

#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace
{
    // Any key not in this list is reported as unknown.
    const char* const MISSION_KEYS[] = {
        "type", "mission_number", "name", "description", "map", "script", "tutorial",
        "turn_limit", "fog_of_war", "starting_money_allies", "starting_money_axis",
        "turns_for_max_speed_stars", "ratio_for_max_technique_stars", "starts_unlocked",
        "flag_x", "flag_y", "story", "music", "unlocks"};
}

void ExpectOnlyKnownKeysWithValues(const std::string& misPath)
{
    SCOPED_TRACE(misPath);
    std::istringstream lines(TestPaths::ReadWholeFile(misPath));
    std::string line;
    std::set<std::string> seen;
    while (std::getline(lines, line))
    {
        // The split is at the first '=', so any later '=' belongs to the value: "name=a=b" gives
        // key "name" and value "a=b".
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
        {
            ADD_FAILURE() << "a line without '=': " << line;
            continue;
        }
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        EXPECT_TRUE(std::find(std::begin(MISSION_KEYS), std::end(MISSION_KEYS), key) != std::end(MISSION_KEYS))
            << "unknown key '" << key << "'";
        // insert returns false for a key already in `seen`, which flags the repeat.
        EXPECT_TRUE(seen.insert(key).second) << "key given twice: " << key;
        EXPECT_FALSE(value.empty()) << key;
        // getline keeps the '\r' of a CRLF ending, so a file with Windows line endings fails here.
        EXPECT_EQ(std::string::npos, line.find_first_of("\r\t")) << key;
        // Blanks around the key are caught by the unknown-key check; this one catches blanks at
        // either end of the value.
        EXPECT_TRUE(value.empty() || (value.front() != ' ' && value.back() != ' ')) << key;
    }
}
