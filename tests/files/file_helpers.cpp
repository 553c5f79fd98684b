/*
 * Loads saves into owning pointers, gives each test its own scratch folder as the working folder,
 * and delivers a match's queued outgoing events.
 */
#include "file_helpers.h"

#include "support/test_paths.h"

#include <algorithm>
#include <filesystem>

LoadedSave LoadSave(const std::string& path)
{
    LoadedSave loaded;
    CampaignProgress* campaign = nullptr;
    // LoadGame returns the match and hands the campaign back through the out-pointer. Both go into
    // owning pointers, and the campaign stays null unless LoadGame sets it.
    loaded.mGame.reset(Game::LoadGame(path, &campaign));
    loaded.mCampaign.reset(campaign);
    return loaded;
}

// mPath is declared before mWorkingFolder, so the folder is made before the working folder
// switches to it.
ScratchWorkingFolder::ScratchWorkingFolder(const std::string& name)
    : mPath(TestPaths::MakeScratchFolder(name)), mWorkingFolder(mPath)
{
}

void ScratchWorkingFolder::MakeFolder(const std::string& relative) const
{
    std::filesystem::create_directories(mPath + "/" + relative);
}

std::vector<std::string> ScratchWorkingFolder::List(const std::string& relative) const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(mPath + "/" + relative))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no set order, so the names are sorted to make lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

void DeliverEvents(Game& game)
{
    game.GetOutgoingEventQueue()->DispatchEvents(0);
}
