#pragma once

#include "game/game_types.h"

#include <string>

// The file names of the battle map's pictures. `folder` is the picture set's
// folder, "data/terrain/" or "data/terrain_mini/"; frame names of animated
// joins (rivers, shores, river mouths) are spliced in as the animation gives
// them, extension and all.
class TerrainPictureNames
{
public:
    static const char* GetTerrainFolderName(TerrainType terrain);
    static const char* GetTeamFolderName(Team team);

    // Where the variation animations of a terrain lie, below the set's
    // folder: "grass/", or "capital_city/allies/" for the capitals.
    static std::string GetVariationFolder(TerrainType terrain, Team team);

    static std::string GetRoad(const std::string& folder, const std::string& suffix);
    static std::string GetBridge(const std::string& folder, const std::string& suffix);
    static std::string GetRiver(const std::string& folder, const std::string& suffix, const std::string& frame);
    static std::string GetLakeShore(const std::string& folder, const std::string& piece, const std::string& frame);
    static std::string GetRiverMouth(const std::string& folder, const std::string& direction, const std::string& frame);
    // A building under capture shows its owner's capturing flag.
    static std::string GetFlag(const std::string& folder, Team owner, bool capturing);
    static std::string GetFog(const std::string& folder);
};
