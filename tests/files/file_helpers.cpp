#include "file_helpers.h"

#include "laid_out.h"

#include "game/deck.h"
#include "game/mission_info.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

LoadedSave LoadSave(const std::string& path)
{
    LoadedSave loaded;
    CampaignProgress* campaign = nullptr;
    loaded.mGame.reset(Game::LoadGame(path, &campaign));
    loaded.mCampaign.reset(campaign);
    return loaded;
}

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
    std::sort(names.begin(), names.end());
    return names;
}

void DeliverEvents(Game& game)
{
    game.GetOutgoingEventQueue()->DispatchEvents(0);
}

std::unique_ptr<Game> LoadUnsavableMission()
{
    std::string unlocks;
    for (int unlock = 0; unlock <= MissionInfo::MAX_UNLOCKS; ++unlock)
        unlocks += "m" + std::to_string(unlock) + ",";
    TestPaths::WriteWholeFile("crowded.mis",
                              "type=versus\nname=Crowded\nmap=data/missions/crowded.map\nunlocks=" + unlocks + "\n");
    std::filesystem::create_directories("data/missions");
    Words block;
    LayMatchBlock(block, FixtureMatch());
    TestPaths::WriteWholeFile("data/missions/crowded.map", block.Bytes());
    std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile("crowded.mis"));
    EXPECT_TRUE(mission);
    if (!mission)
        return nullptr;
    Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_REMOTE_USER};
    Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
    return std::unique_ptr<Game>(Game::LoadMap(mission.get(), types, decks, GameOptions(), nullptr));
}
