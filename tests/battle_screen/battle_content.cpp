/*
 * BattleContent builds the pictures and animation files the battle screen loads. Every picture is
 * a rectangle of a given size filled with a colour of its own, and every animation is a short text
 * file. The constructor registers every path through AddPicture and AddAnimation, which skip any
 * path in the leave-out set. GetColour gives a test the colour it can look for in a screenshot,
 * and Write puts everything on disk under one folder. Only registered paths are written, so a
 * left-out path is simply absent from the folder.
 */
#include "battle_content.h"

#include "game_view/terrain_joins.h"
#include "support/test_paths.h"

#include <filesystem>

namespace
{
    // Each terrain gets a picture and a one-frame animation in both the world and mini sets, plus
    // a mini-map picture.
    const char* const TERRAINS[] = {"grass", "forest", "mountains", "river", "lake", "road",
                                    "city",  "factory", "airport", "seaport", "bridge"};
    const char* const SHORES[] = {"1a", "1b", "1c", "2a", "2b", "2c", "2d", "3a", "3b",
                                  "3c", "4a", "4b", "4c", "4d", "5a", "5b", "5c", "6"};
    const char* const MOUTHS[] = {"ur", "r", "dr", "dl", "l", "ul"};
    const char* const UNITS[] = {"infantry", "tank", "artillery", "sniper", "truck",
                                 "flamethrower", "zeppelin", "fighter", "anti-air", "battleship",
                                 "cruiser", "torpedo-boat", "transport-ship", "bomber", "machine-gun"};
    const char* const INDICATORS[] = {"none_hover", "select_hover", "move", "move_hover",
                                      "selected", "attack", "attack_hover", "attack_range"};

    // Distinct colours, far enough apart for probes with a tolerance.
    Rgb NthColour(int n)
    {
        // Each channel stays within 20 to 239, and the sequence repeats every 220 steps of n. For
        // example, n = 1 gives (57, 91, 133) and n = 2 gives (94, 162, 26).
        const int r = 20 + (n * 37) % 220;
        const int g = 20 + (n * 71) % 220;
        const int b = 20 + (n * 113) % 220;
        return Rgb{r, g, b};
    }
}

BattleContent::BattleContent(const std::set<std::string>& leaveOut) : mLeaveOut(leaveOut)
{
    // Both sets register the same relative paths, each under its own root.
    for (const char* set : {"data/terrain/", "data/terrain_mini/"})
    {
        const std::string root = set;
        // Mini pictures are drawn at world size, then scaled down.
        for (const char* terrain : TERRAINS)
        {
            const std::string folder = root + terrain + "/";
            AddPicture(folder + terrain + ".png", 78, 85);
            // Each line of an animation file names a frame picture followed by a number.
            AddAnimation(folder + terrain + ".anim", std::string(terrain) + ".png 6\n");
        }
        // Grass has a second, rarer look; rivers animate through two frames.
        AddPicture(root + "grass/grass_b.png", 78, 85);
        // Replaces the grass.anim the loop above registered, since a second add of a path
        // overwrites the first, and adds a probability line.
        AddAnimation(root + "grass/grass.anim", "probability: 70\ngrass.png 6\n");
        AddAnimation(root + "grass/grass_b.anim", "grass_b.png 6\n");
        AddPicture(root + "river/w0.png", 78, 85);
        AddPicture(root + "river/w1.png", 78, 85);
        AddAnimation(root + "river/river.anim", "w0.png 30\nw1.png 30\n");
        for (const char* team : {"allies", "axis", "neutral"})
        {
            const std::string folder = root + "capital_city/" + team + "/";
            // The last argument is a margin: the colour fills only the rectangle that lies that
            // many pixels in from every edge.
            AddPicture(folder + "capital.png", 78, 85, 10);
            AddAnimation(folder + "capital.anim", "capital.png 6\n");
            AddPicture(root + "flags/" + team + "/flag.png", 20, 20);
            AddPicture(root + "flags/" + team + "/capturing.png", 20, 20);
        }
        // Every join the battle map has a picture for.
        std::set<std::string> joins;
        for (int mask = 0; mask < TerrainJoins::SUFFIX_COUNT; ++mask)
            if (std::string(TerrainJoins::GetSuffix(mask)) != "xxx")
                joins.insert(TerrainJoins::GetSuffix(mask));
        for (const std::string& join : joins)
        {
            AddPicture(root + "road/road_" + join + ".png", 78, 85, 20);
            AddPicture(root + "bridge/bridge_" + join + ".png", 78, 85, 25);
            for (const char* frame : {"w0.png", "w1.png"})
                AddPicture(root + "river/river_" + join + "-" + frame + ".png", 78, 85, 15);
        }
        AddAnimation(root + "lake/transitions/transitions.anim", "f0.png 6\n");
        for (const char* shore : SHORES)
            AddPicture(root + "lake/transitions/lake-" + shore + "-f0.png.png", 78, 85, 30);
        AddAnimation(root + "river/river_to_lake/river_to_lake.anim", "f0.png 6\n");
        for (const char* mouth : MOUTHS)
            AddPicture(root + "river/river_to_lake/river_to_lake-" + mouth + "-f0.png.png", 78, 85, 35);
        AddPicture(root + "fog_of_war.png", 78, 85, 5);
    }
    AddPicture("data/gui/hex_outline.png", 78, 85, 38);
    AddPicture("data/mini_map2/allied_unit.png", 40, 40);
    AddPicture("data/mini_map2/central_unit.png", 40, 40);
    for (const char* indicator : INDICATORS)
    {
        AddPicture(std::string("data/map_indicators/") + indicator + ".png", 60, 60, 25);
        AddAnimation(std::string("data/map_indicators/") + indicator + ".anim",
                     std::string(indicator) + ".png 6\n");
    }
    for (const char* pointer : {"default", "wait", "merge", "load_for_transport", "unload_from_transport"})
        AddPicture(std::string("data/gui/mouse_pointers/") + pointer + ".png", 16, 16);
    for (const char* unit : UNITS)
    {
        for (const char* team : {"allies", "axis"})
        {
            const std::string folder = std::string("data/unit_images/") + unit + "/" + team + "/";
            AddPicture(folder + "idle0.png", 50, 40);
            AddPicture(folder + "idle1.png", 50, 40);
            AddPicture(folder + "attack0.png", 50, 40);
            AddAnimation(folder + "idle.anim", "idle0.png 12\nidle1.png 12\n");
            AddAnimation(folder + "attack.anim", "attack0.png 30\n");
        }
    }
    for (int n = 0; n <= 10; ++n)
    {
        // The picture for 10 is twice as wide as the others.
        AddPicture("data/gui/unit_hp/" + std::to_string(n) + "_hp.png", n == 10 ? 14 : 7, 9);
        AddPicture("data/gui/unit_hp/" + std::to_string(n) + "_sup.png", n == 10 ? 14 : 7, 9);
    }
    for (int n = 0; n <= 5; ++n)
        AddPicture("data/gui/unit_hp/" + std::to_string(n) + "_xp.png", 6, 9);
    for (int n = 0; n <= 2; ++n)
        AddPicture("data/gui/unit_hp/" + std::to_string(n) + "_t.png", 5, 9);
    AddPicture("data/gui/unit_hp/left_bracket.png", 3, 9);
    AddPicture("data/gui/unit_hp/right_bracket.png", 3, 9);
    AddPicture("data/gui/unit_hp/no_ammo.png", 8, 9);
    for (const char* terrain : TERRAINS)
        AddPicture(std::string("data/mini_map/") + terrain + ".png", 8, 8);
    AddPicture("data/mini_map/capital_city.png", 8, 8);
    AddPicture("data/mini_map/unit.png", 8, 8);
    AddPicture("data/transitions/wipe.png", 64, 64);
}

void BattleContent::AddPicture(const std::string& path, int width, int height, int margin)
{
    // A left-out path is neither coloured nor written, and GetColour then returns black for it.
    if (mLeaveOut.count(path))
        return;
    // The colour index is the number of pictures before this one plus 1, so the first picture gets
    // NthColour(1). A path added again gets a new colour and replaces the old entry.
    const Rgb colour = NthColour(static_cast<int>(mPictures.size()) + 1);
    mPictures[path] = colour;
    mSizes[path] = Sized{width, height, colour, margin};
}

void BattleContent::AddAnimation(const std::string& path, const std::string& text)
{
    if (!mLeaveOut.count(path))
        mAnimations[path] = text;
}

Rgb BattleContent::GetColour(const std::string& path) const
{
    auto found = mPictures.find(path);
    // Black for any path that was never added or was left out.
    return found == mPictures.end() ? Rgb{0, 0, 0} : found->second;
}

void BattleContent::Write(const std::string& folder) const
{
    namespace fs = std::filesystem;
    // Each picture is saved as a PNG of its width and height, with its colour filling the area
    // inside the margin. For example, 78×85 with margin 10 fills 58×65 starting at (10, 10).
    for (const auto& entry : mSizes)
    {
        const std::string path = folder + "/" + entry.first;
        // Creates any missing folders on the way to the file before saving.
        fs::create_directories(fs::path(path).parent_path());
        const Sized& sized = entry.second;
        Picture picture(sized.width, sized.height);
        picture.FillRect(sized.margin, sized.margin, sized.width - 2 * sized.margin, sized.height - 2 * sized.margin,
                         sized.colour.r, sized.colour.g, sized.colour.b);
        picture.SavePng(path);
    }
    for (const auto& entry : mAnimations)
    {
        const std::string path = folder + "/" + entry.first;
        fs::create_directories(fs::path(path).parent_path());
        // Animation text is written as it stands.
        TestPaths::WriteWholeFile(path, entry.second);
    }
}
