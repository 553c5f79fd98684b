/*
 * Builds the relative file paths of terrain pictures by joining strings. Folder names come from
 * fixed tables indexed by terrain type and team. The path builders join a set folder, a subfolder,
 * the join suffix or piece name and, for animated joins, the frame name. Nothing is cached; each
 * call builds a new string.
 */
#include "game_view/terrain_picture_names.h"

#include "utils/assert.h"

const char* TerrainPictureNames::GetTerrainFolderName(TerrainType terrain)
{
    // Names are taken by the enum's numeric value, so their order must follow TerrainType. If
    // TERRAIN_TYPE_COUNT grows without a new name, the extra slots are null.
    static const char* const folders[TERRAIN_TYPE_COUNT] = {
        "grass", "forest",       "mountains", "river",   "lake",    "road",
        "city",  "factory",      "capital_city", "airport", "seaport", "bridge"};
    ASSERT(terrain >= 0 && terrain < TERRAIN_TYPE_COUNT);
    return folders[terrain];
}

const char* TerrainPictureNames::GetTeamFolderName(Team team)
{
    // Indexed directly by the Team value, so allies, axis and nobody must be 0, 1 and 2 for the
    // three names to line up.
    static const char* const folders[] = {"allies", "axis", "neutral"};
    ASSERT(team >= TEAM_ALLIES && team <= TEAM_NOBODY);
    return folders[team];
}

std::string TerrainPictureNames::GetVariationFolder(TerrainType terrain, Team team)
{
    std::string folder = std::string(GetTerrainFolderName(terrain)) + "/";
    // Only capitals are split by team; every other terrain ignores team. Example: capital and axis
    // give "capital_city/axis/", while forest gives "forest/" for any team.
    if (terrain == TERRAIN_TYPE_CAPITAL_CITY)
        folder += std::string(GetTeamFolderName(team)) + "/";
    return folder;
}

std::string TerrainPictureNames::GetRoad(const std::string& folder, const std::string& suffix)
{
    return folder + "road/road_" + suffix + ".png";
}

std::string TerrainPictureNames::GetBridge(const std::string& folder, const std::string& suffix)
{
    return folder + "bridge/bridge_" + suffix + ".png";
}

std::string TerrainPictureNames::GetRiver(const std::string& folder, const std::string& suffix,
                                          const std::string& frame)
{
    // Layout: folder, "river/river_", suffix, "-", frame, ".png".
    return folder + "river/river_" + suffix + "-" + frame + ".png";
}

std::string TerrainPictureNames::GetLakeShore(const std::string& folder, const std::string& piece,
                                              const std::string& frame)
{
    // piece is a ShorePiece name such as "2b", giving folder + "lake/transitions/lake-2b-" + frame
    // + ".png".
    return folder + "lake/transitions/lake-" + piece + "-" + frame + ".png";
}

std::string TerrainPictureNames::GetRiverMouth(const std::string& folder, const std::string& direction,
                                               const std::string& frame)
{
    // direction is the text from TerrainJoins::GetRiverMouthSuffix, such as "ul".
    return folder + "river/river_to_lake/river_to_lake-" + direction + "-" + frame + ".png";
}

std::string TerrainPictureNames::GetFlag(const std::string& folder, Team owner, bool capturing)
{
    // The owner picks the team folder, and capturing picks between the two file names inside it.
    return folder + "flags/" + GetTeamFolderName(owner) + "/" + (capturing ? "capturing.png" : "flag.png");
}

std::string TerrainPictureNames::GetFog(const std::string& folder)
{
    return folder + "fog_of_war.png";
}
