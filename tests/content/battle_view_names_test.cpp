/*
 * Two helpers return gtest assertion results, so each failure names the file. Decodes loads one
 * built file with SDL_image and frees the surface at once. AnimationDecodes reads an animation's
 * frame names and decodes each one from the animation's own folder. The first test runs the same
 * checks for the full-size and the mini terrain sets: variation folders, joins, shores, mouths,
 * flags and fog. The second checks markers, pointers, unit sprites, health row numbers and mini
 * map pictures.
 */
#include "animation_frames.h"
#include "picture_catalogue.h"

#include "game/unit.h"
#include "game_view/action_indicator_table.h"
#include "game_view/terrain_joins.h"
#include "game_view/terrain_picture_names.h"
#include "support/test_paths.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

// Every name the battle screen builds (terrain variations, joins of roads,
// rivers and bridges, lake shores and river mouths with their spliced frame
// names, flags, fog, markers, unit sprites, the health row's numbers, the
// mini maps' pictures) finds a picture or an animation in the content the
// build makes, and every picture decodes.
namespace
{
    // Frame names are relative to their animation, so "data/terrain/river/river.anim" yields
    // "data/terrain/river". A path without a slash comes back whole.
    std::string FolderOf(const std::string& path)
    {
        return path.substr(0, path.rfind('/'));
    }

    ::testing::AssertionResult Decodes(const std::string& relative)
    {
        // Only whether the file decodes matters, so the surface is freed unused.
        SDL_Surface* surface = IMG_Load(TestPaths::Built(relative).c_str());
        if (!surface)
            return ::testing::AssertionFailure() << relative << " does not decode";
        SDL_FreeSurface(surface);
        return ::testing::AssertionSuccess();
    }

    // An animation with frames whose pictures all decode.
    ::testing::AssertionResult AnimationDecodes(const std::string& relative)
    {
        const std::vector<std::string> frames = ReadAnimationFrames(relative);
        // An unreadable file also gives no frames, so it fails here instead of passing with
        // nothing checked.
        if (frames.empty())
            return ::testing::AssertionFailure() << relative << " has no frames";
        for (const std::string& frame : frames)
        {
            ::testing::AssertionResult picture = Decodes(FolderOf(relative) + "/" + frame);
            // Stops at the first bad frame and passes its message through, naming that picture.
            if (!picture)
                return picture;
        }
        return ::testing::AssertionSuccess();
    }
}

TEST(BattleViewNamesTest, TerrainVariationsJoinsShoresAndMouths)
{
    for (const char* set : {"data/terrain/", "data/terrain_mini/"})
    {
        SCOPED_TRACE(set);
        for (int terrain = 0; terrain < TERRAIN_TYPE_COUNT; ++terrain)
        {
            const TerrainType type = static_cast<TerrainType>(terrain);
            // Only the capital city checks every team value from TEAM_ALLIES up to TEAM_NOBODY;
            // other terrain checks TEAM_NOBODY alone.
            const int firstTeam = type == TERRAIN_TYPE_CAPITAL_CITY ? TEAM_ALLIES : TEAM_NOBODY;
            for (int team = firstTeam; team <= TEAM_NOBODY; ++team)
            {
                const std::string folder = std::string(set) + TerrainPictureNames::GetVariationFolder(
                                                                  type, static_cast<Team>(team));
                SCOPED_TRACE(folder);
                std::vector<std::string> animations;
                // A missing folder makes the directory iterator throw, which fails the test.
                for (const auto& entry : std::filesystem::directory_iterator(TestPaths::Built(folder)))
                {
                    if (entry.path().extension() == ".anim")
                        animations.push_back(folder + entry.path().filename().string());
                }
                // Without this check, a folder holding no animations would pass silently.
                EXPECT_FALSE(animations.empty());
                for (const std::string& animation : animations)
                    EXPECT_TRUE(AnimationDecodes(animation));
            }
        }

        const std::set<std::string> joins = PictureCatalogue::JoinSuffixes();
        // Pins the size of the suffix set, so a change to the joins shows up here first.
        EXPECT_EQ(joins.size(), 41u);
        for (const std::string& join : joins)
        {
            // Roads and bridges have one picture per join, with no frame in the name.
            EXPECT_TRUE(Decodes(TerrainPictureNames::GetRoad(set, join)));
            EXPECT_TRUE(Decodes(TerrainPictureNames::GetBridge(set, join)));
        }
        // The river's frame names are spliced into the join pictures' names,
        // for every variation of the river.
        for (const auto& entry : std::filesystem::directory_iterator(TestPaths::Built(std::string(set) + "river/")))
        {
            if (entry.path().extension() != ".anim")
                continue;
            const std::string animation = std::string(set) + "river/" + entry.path().filename().string();
            // Checks every frame against every join: for example, 3 frames and 41 joins give 123
            // pictures per river animation.
            for (const std::string& frame : ReadAnimationFrames(animation))
                for (const std::string& join : joins)
                    EXPECT_TRUE(Decodes(TerrainPictureNames::GetRiver(set, join, frame)));
        }
        // Every shore piece of every mask, in every frame of the shore cycle.
        const std::vector<std::string> shoreFrames =
            ReadAnimationFrames("data/terrain/lake/transitions/transitions.anim");
        EXPECT_FALSE(shoreFrames.empty());
        for (int mask = 0; mask < TerrainJoins::SUFFIX_COUNT; ++mask)
        {
            // GetShorePieces fills up to MAX_SHORE_PIECES entries and returns how many it used; a
            // mask with no shore gives zero.
            TerrainJoins::ShorePiece pieces[TerrainJoins::MAX_SHORE_PIECES];
            const int count = TerrainJoins::GetShorePieces(mask, pieces);
            for (int i = 0; i < count; ++i)
                for (const std::string& frame : shoreFrames)
                    EXPECT_TRUE(Decodes(TerrainPictureNames::GetLakeShore(set, pieces[i].mName, frame)));
        }
        const std::vector<std::string> mouthFrames =
            ReadAnimationFrames("data/terrain/river/river_to_lake/river_to_lake.anim");
        EXPECT_FALSE(mouthFrames.empty());
        // Checks one mouth suffix per direction, in every frame of the mouth cycle.
        for (int d = 0; d < DIRECTION_COUNT; ++d)
            for (const std::string& frame : mouthFrames)
                EXPECT_TRUE(Decodes(TerrainPictureNames::GetRiverMouth(
                    set, TerrainJoins::GetRiverMouthSuffix(static_cast<Direction>(d)), frame)));
        // Three teams, each with and without capturing, make six flags per set.
        for (Team team : {TEAM_ALLIES, TEAM_AXIS, TEAM_NOBODY})
            for (bool capturing : {false, true})
                EXPECT_TRUE(Decodes(TerrainPictureNames::GetFlag(set, team, capturing)));
        EXPECT_TRUE(Decodes(TerrainPictureNames::GetFog(set)));
    }
}

TEST(BattleViewNamesTest, MarkersSpritesHealthRowsAndMiniMaps)
{
    // A null name means the indicator has no such animation or pointer, so it is skipped.
    for (int indicator = 0; indicator < ActionIndicatorTable::COUNT; ++indicator)
    {
        for (const char* name :
             {ActionIndicatorTable::GetAnimation(indicator), ActionIndicatorTable::GetHoverAnimation(indicator)})
        {
            if (name)
            {
                EXPECT_TRUE(AnimationDecodes(std::string("data/map_indicators/") + name));
            }
        }
        if (const char* pointer = ActionIndicatorTable::GetPointerImage(indicator))
        {
            EXPECT_TRUE(Decodes(std::string("data/gui/mouse_pointers/") + pointer));
        }
    }
    EXPECT_TRUE(Decodes("data/gui/mouse_pointers/default.png"));
    EXPECT_TRUE(Decodes("data/gui/hex_outline.png"));
    // Each unit type needs four animations: two teams by two actions.
    for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
        for (const char* team : {"allies", "axis"})
            for (const char* action : {"idle", "attack"})
                EXPECT_TRUE(AnimationDecodes(std::string("data/unit_images/") +
                                             Unit::GetUnitFilePrefix(static_cast<UnitType>(type)) + "/" + team + "/" +
                                             action + ".anim"));
    // Both bounds are included: eleven health pictures and eleven supply pictures.
    for (int n = 0; n <= 10; ++n)
    {
        EXPECT_TRUE(Decodes("data/gui/unit_hp/" + std::to_string(n) + "_hp.png"));
        EXPECT_TRUE(Decodes("data/gui/unit_hp/" + std::to_string(n) + "_sup.png"));
    }
    // Six experience pictures, 0 to 5.
    for (int n = 0; n <= 5; ++n)
        EXPECT_TRUE(Decodes("data/gui/unit_hp/" + std::to_string(n) + "_xp.png"));
    // Three pictures, 0 to 2.
    for (int n = 0; n <= 2; ++n)
        EXPECT_TRUE(Decodes("data/gui/unit_hp/" + std::to_string(n) + "_t.png"));
    for (const char* name : {"left_bracket", "right_bracket", "no_ammo"})
        EXPECT_TRUE(Decodes(std::string("data/gui/unit_hp/") + name + ".png"));
    EXPECT_TRUE(Decodes("data/mini_map2/allied_unit.png"));
    EXPECT_TRUE(Decodes("data/mini_map2/central_unit.png"));
    // Each terrain's mini map picture is named after the terrain's folder name.
    for (int terrain = 0; terrain < TERRAIN_TYPE_COUNT; ++terrain)
        EXPECT_TRUE(Decodes(std::string("data/mini_map/") +
                            TerrainPictureNames::GetTerrainFolderName(static_cast<TerrainType>(terrain)) + ".png"));
    EXPECT_TRUE(Decodes("data/mini_map/unit.png"));
}
