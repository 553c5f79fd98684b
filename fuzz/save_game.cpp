// Save files as the load screen opens them: header, campaign record when
// there is one, then the match when there is one. Any file must give a
// match, a campaign, both or neither, without leaks. A match that loads is
// played on with commands, as a player would go on from the save, and must
// then save and load again.
// The input is the file itself. Its last two bytes give the length of the
// command part just before them (framed as on the network), which the
// loader takes for trailing bytes and which is then played into the match.
#include "data_stream/memory_data_stream.h"
#include "game/campaign_progress.h"
#include "game/game.h"
#include "support/command_feed.h"
#include "support/fuzz_file.h"
#include "support/fuzz_require.h"
#include "support/shipped_content.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
    // The command part at the end of the input, before its length.
    std::string Commands(const uint8_t* data, size_t size)
    {
        if (size < 2)
            return std::string();
        const size_t length = static_cast<size_t>(data[size - 2]) << 8 | data[size - 1];
        const size_t available = size - 2;
        const size_t taken = length < available ? length : available;
        return std::string(reinterpret_cast<const char*>(data) + available - taken, taken);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ShippedContent::CreateTables();
    ShippedContent::CreateCardFactory();
    // Campaign records meet the campaign's missions there.
    ShippedContent::EnterScratchContentFolder();
    static FuzzFile file("save_game");
    static FuzzFile resaved("save_game_resaved");
    if (!file.Write(data, size))
        return 0;

    // The match holds the campaign without owning it, so the campaign
    // outlives the match.
    std::unique_ptr<CampaignProgress> campaign;
    std::unique_ptr<Game> game;
    {
        CampaignProgress* loadedCampaign = nullptr;
        game.reset(Game::LoadGame(file.GetPath(), &loadedCampaign));
        campaign.reset(loadedCampaign);
    }
    if (!game)
        return 0;
    FUZZ_REQUIRE(game->GetCampaignProgress() == campaign.get());

    MemoryDataStream commands(Commands(data, size));
    CommandFeed::Play(*game, commands);
    FUZZ_REQUIRE(game->GetCurrentTeam() == TEAM_ALLIES || game->GetCurrentTeam() == TEAM_AXIS);

    // What the save screen writes must load again: a save that cannot be
    // loaded is a lost match. (The writer itself refuses a match that it
    // could not read back.)
    if (game->CanSave() && game->OverwriteSaveGame(resaved.GetPath(), "again"))
    {
        std::unique_ptr<CampaignProgress> reloadedCampaign;
        std::unique_ptr<Game> reloaded;
        {
            CampaignProgress* loaded = nullptr;
            reloaded.reset(Game::LoadGame(resaved.GetPath(), &loaded));
            reloadedCampaign.reset(loaded);
        }
        FUZZ_REQUIRE(reloaded);
        FUZZ_REQUIRE((reloadedCampaign != nullptr) == (campaign != nullptr));
    }
    return 0;
}
