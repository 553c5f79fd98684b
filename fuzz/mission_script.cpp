// Mission scripts: any text must load as a script or fail the start of its
// mission, without leaks. A script that loads must run whatever its
// triggers ask while the match plays through its first turns and to its end.
#include "data_stream/memory_data_stream.h"
#include "game/campaign_progress.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/mission_info.h"
#include "support/fuzz_harness.h"
#include "support/fuzz_require.h"
#include "support/shipped_content.h"
#include "support/shipped_matches.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
    // Relative to the scratch content folder: the game opens scripts only
    // by names below data/.
    const char* const SCRIPT_PATH = "data/missions/fuzz.script";
    const char* const MISSION_PATH = "data/missions/fuzz.mis";

    // Turns enough to pass the mission's turn limit, so that every kind of
    // trigger that the match fires comes up.
    const int TURNS = 6;
    const int UPDATES_PER_TURN = 16;

    bool WriteFile(const char* path, const uint8_t* data, size_t size)
    {
        FILE* file = std::fopen(path, "wb");
        if (!file)
            return false;
        const bool written = std::fwrite(data, 1, size, file) == size;
        return std::fclose(file) == 0 && written;
    }

    // The mission names the script; its board is the small front of the
    // network fuzzer, where an allied infantry stands on its own capital.
    const MissionInfo& Mission()
    {
        static std::unique_ptr<MissionInfo> mission;
        if (!mission)
        {
            const std::string text = std::string("type=versus\nname=Fuzz\nturn_limit=4\nscript=") + SCRIPT_PATH +
                                     "\nstarting_money_allies=5000\nstarting_money_axis=5000\n";
            if (WriteFile(MISSION_PATH, reinterpret_cast<const uint8_t*>(text.data()), text.size()))
                mission.reset(MissionInfo::LoadFromMisFile(MISSION_PATH));
            if (!mission)
                FuzzHarness::Fail("the script's mission cannot be written");
        }
        return *mission;
    }

    const std::string& MatchBlock()
    {
        static const std::string block =
            ShippedMatches::MatchBlockFromFile(ShippedContent::Path("tests/fixtures/fuzz/maps/front.txt"));
        if (block.empty())
            FuzzHarness::Fail("the script's board cannot be read");
        return block;
    }

    void PlayThrough(CampaignProgress* campaign)
    {
        Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER};
        Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
        MemoryDataStream stream(MatchBlock());
        bool ok = false;
        std::unique_ptr<Game> game(new Game(&Mission(), types, decks, GameOptions(), campaign, stream, ok));
        if (!ok)
            return;
        for (int turn = 0; turn < TURNS && game->GetCurrentState() != Game::STATE_MISSION_OVER; ++turn)
        {
            for (int update = 0; update < UPDATES_PER_TURN; ++update)
                game->Update(true);
            game->AddCommand(GameCommand::EndTurn());
            game->FlushCommands();
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ShippedContent::CreateTables();
    ShippedContent::CreateCardFactory();
    ShippedContent::EnterScratchContentFolder();
    if (!WriteFile(SCRIPT_PATH, data, size))
        return 0;

    // Once in a versus match and once in a campaign, where "give-card" and
    // the first-win triggers take effect.
    PlayThrough(nullptr);
    CampaignProgress campaign("Commander", "data/savegames/campaign/fuzz.sav");
    PlayThrough(&campaign);
    return 0;
}
