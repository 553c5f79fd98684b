#pragma once

#include "game/game_types.h"

#include <string>
#include <vector>

class AnimationPlayer;
class Image;

// One set of terrain pictures (the battle map's, or the mini map's drawn ten
// times smaller): for each terrain and team the variations a tile may show,
// each an animation looping on one player that every tile showing it
// shares, so that they all animate in step.
class TerrainPictureSet
{
public:
    // `root` is the set's folder, "data/terrain/" or "data/terrain_mini/".
    explicit TerrainPictureSet(const std::string& root);
    ~TerrainPictureSet();

    // Appends every animation root + folder + "*.anim", in name order, as a
    // variation of the terrain and team. An animation that does not load is
    // skipped (and logged once).
    void LoadVariations(TerrainType terrain, Team team, const std::string& folder);

    // Advances every variation and takes up its current frame's picture.
    void Update(float dt);
    // How many times a variation has moved on to another picture: what the
    // set shows is unchanged while this stays the same.
    unsigned long GetPictureChanges() const { return mPictureChanges; }

    const std::string& GetRoot() const { return mRoot; }
    int GetNumVariations(TerrainType terrain, Team team) const;
    // The "probability:" of each variation, in order.
    const std::vector<int>& GetProbabilities(TerrainType terrain, Team team) const;
    // The current picture of a variation; null when its frame is missing.
    const Image* GetImage(TerrainType terrain, Team team, int variation) const;
    // The current frame's picture name of a variation, as its animation
    // writes it (spliced into the names of join pictures).
    const std::string& GetFrameName(TerrainType terrain, Team team, int variation) const;

private:
    TerrainPictureSet(const TerrainPictureSet&) = delete;
    TerrainPictureSet& operator=(const TerrainPictureSet&) = delete;

    static const int TEAM_SLOTS = 3; // allies, axis, nobody

    struct Variation
    {
        AnimationPlayer* mPlayer;
        const Image* mImage;
        // The frame whose picture mImage is; looked up again only when the
        // player moves on.
        const std::string* mFrame;
    };

    struct Variations
    {
        std::vector<Variation> mVariations;
        std::vector<int> mProbabilities;
    };

    const Variations& Get(TerrainType terrain, Team team) const;

    std::string mRoot;
    Variations mSets[TERRAIN_TYPE_COUNT][TEAM_SLOTS];
    unsigned long mPictureChanges;
};
