/*
 * Holds, for each terrain type and each of three team slots, a list of animation players and the
 * picture each one currently shows. LoadVariations fills a slot from the .anim files of a folder.
 * Update advances every player and looks a picture up again only when a player's frame changes.
 * The getters read those cached results, and images stay null until the first Update. The set owns
 * the players and deletes them in its destructor, and copying is disabled so no player is deleted
 * twice.
 */
#include "game_view/terrain_picture_set.h"

#include "cross_platform/find_files.h"
#include "game_view/missing_content_log.h"
#include "rendering/animation.h"
#include "rendering/animation_manager.h"
#include "rendering/animation_player.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"

TerrainPictureSet::TerrainPictureSet(const std::string& root) : mRoot(root), mPictureChanges(0)
{
}

// Each player was created with new in LoadVariations; this is the only place they are freed.
TerrainPictureSet::~TerrainPictureSet()
{
    for (auto& terrainSets : mSets)
        for (Variations& set : terrainSets)
            for (Variation& variation : set.mVariations)
                delete variation.mPlayer;
}

void TerrainPictureSet::LoadVariations(TerrainType terrain, Team team, const std::string& folder)
{
    ASSERT(terrain >= 0 && terrain < TERRAIN_TYPE_COUNT && team >= 0 && team < TEAM_SLOTS);
    Variations& set = mSets[terrain][team];
    AnimationManager* animations = RenderSys::GetSingleton()->GetAnimationManager();
    FindFiles::FileInfo info;
    // Each file name is looked up as it is in the animation manager. A name with no animation is
    // reported and skipped, so mVariations and mProbabilities keep the same length and order. A
    // second call for the same slot appends rather than replaces.
    for (bool found = FindFiles::MyFindFirstFile(mRoot + folder, "*.anim", info); found;
         found = FindFiles::MyFindNextFile(info))
    {
        const Animation* animation = animations->GetAnimation(info.GetName());
        if (!animation)
        {
            MissingContentLog::Report(info.GetName());
            continue;
        }
        AnimationPlayer* player = new AnimationPlayer();
        player->Play(animation, true);
        // Image and frame start null, so the first Update always finds a new frame and takes up
        // its picture.
        set.mVariations.push_back(Variation{player, nullptr, nullptr});
        set.mProbabilities.push_back(animation->GetProbability());
    }
    // An empty slot is reported by its search pattern; GetImage then returns null for every index.
    if (set.mVariations.empty())
        MissingContentLog::Report(mRoot + folder + "*.anim");
}

void TerrainPictureSet::Update(float dt)
{
    ImageManager* images = RenderSys::GetSingleton()->GetImageManager();
    for (auto& terrainSets : mSets)
    {
        for (Variations& set : terrainSets)
        {
            for (Variation& variation : set.mVariations)
            {
                variation.mPlayer->Update(dt);
                const std::string& frame = variation.mPlayer->GetImageName();
                // Compares the address of the returned string with the one stored last time, not
                // the text. Only a different address counts as a new frame and costs an image
                // lookup and a change count.
                if (&frame == variation.mFrame)
                    continue;
                variation.mFrame = &frame;
                ++mPictureChanges;
                const Animation* animation = variation.mPlayer->GetAnimation();
                // Cleared first, so a frame with no animation or an empty name leaves no picture
                // from the previous frame.
                variation.mImage = nullptr;
                if (animation && !frame.empty())
                {
                    const std::string path = animation->GetFolderName() + "/" + frame;
                    variation.mImage = images->GetImage(path);
                    if (!variation.mImage)
                        MissingContentLog::Report(path);
                }
            }
        }
    }
}

const TerrainPictureSet::Variations& TerrainPictureSet::Get(TerrainType terrain, Team team) const
{
    ASSERT(terrain >= 0 && terrain < TERRAIN_TYPE_COUNT && team >= 0 && team < TEAM_SLOTS);
    return mSets[terrain][team];
}

int TerrainPictureSet::GetNumVariations(TerrainType terrain, Team team) const
{
    return static_cast<int>(Get(terrain, team).mVariations.size());
}

const std::vector<int>& TerrainPictureSet::GetProbabilities(TerrainType terrain, Team team) const
{
    return Get(terrain, team).mProbabilities;
}

const Image* TerrainPictureSet::GetImage(TerrainType terrain, Team team, int variation) const
{
    const Variations& set = Get(terrain, team);
    // An index out of range gives null, just as a missing frame does.
    if (variation < 0 || variation >= static_cast<int>(set.mVariations.size()))
        return nullptr;
    return set.mVariations[variation].mImage;
}

const std::string& TerrainPictureSet::GetFrameName(TerrainType terrain, Team team, int variation) const
{
    // A static empty string, so the returned reference stays valid for an index out of range.
    static const std::string none;
    const Variations& set = Get(terrain, team);
    if (variation < 0 || variation >= static_cast<int>(set.mVariations.size()))
        return none;
    // Read from the player itself rather than from mFrame, so the name is there even before the
    // first Update.
    return set.mVariations[variation].mPlayer->GetImageName();
}
