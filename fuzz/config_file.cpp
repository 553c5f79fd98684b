// The name=value reader behind mission files and the backdrop settings: any
// file must read into a table whose values can all be taken as text,
// integer and float.
#include "support/fuzz_file.h"
#include "utils/config_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
    volatile int64_t gSink;

    // The names that the game asks for, and a few that trip up naive
    // readers (empty, a lone escape).
    const char* const NAMES[] = {
        "type", "mission_number", "name", "description", "map", "script", "tutorial", "turn_limit",
        "fog_of_war", "starting_money_allies", "starting_money_axis", "turns_for_max_speed_stars",
        "ratio_for_max_technique_stars", "starts_unlocked", "flag_x", "flag_y", "story", "music", "unlocks",
        "numAlliedPlanes", "numCentralPlanes", "numAlliedZeppelins", "numCentralZeppelins", "numFlagPointsX",
        "numFlagPointsY", "", "\\n", "a",
    };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file("config");
    if (!file.Write(data, size))
        return 0;

    bool ok = false;
    ConfigFile config(file.GetPath(), ok);
    if (!ok)
        return 0;
    int64_t sum = 0;
    for (const char* name : NAMES)
    {
        sum += config.HasVariable(name);
        sum += static_cast<int64_t>(config.GetString(name).size());
        sum += config.GetInt(name);
        sum += static_cast<int64_t>(config.GetFloat(name) != 0.0f);
        int number = 7;
        float fraction = 7.0f;
        std::string text = "default";
        config.GetInt(name, number);
        config.GetFloat(name, fraction);
        config.GetString(name, text);
        sum += number + static_cast<int64_t>(text.size()) + static_cast<int64_t>(fraction > 0.0f);
    }
    gSink = sum;
    return 0;
}
