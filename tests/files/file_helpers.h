#pragma once

#include "game/campaign_progress.h"
#include "game/game.h"
#include "support/scoped_working_folder.h"

#include <memory>
#include <string>
#include <vector>

// What Game::LoadGame gives back; the match goes before the campaign that it
// points to.
struct LoadedSave
{
    std::unique_ptr<CampaignProgress> mCampaign;
    std::unique_ptr<Game> mGame;
};

LoadedSave LoadSave(const std::string& path);

// A scratch folder of the test's own made the working folder, as the program
// runs in the folder that holds data/.
class ScratchWorkingFolder
{
public:
    explicit ScratchWorkingFolder(const std::string& name);

    const std::string& GetPath() const { return mPath; }
    // Makes a folder below this one, with its parents.
    void MakeFolder(const std::string& relative) const;
    // The names in a folder below this one, sorted.
    std::vector<std::string> List(const std::string& relative) const;

private:
    std::string mPath;
    ScopedWorkingFolder mWorkingFolder;
};

// Delivers every queued game event, as the battle screen would have shown
// them, without letting the match move on.
void DeliverEvents(Game& game);
