// A mission's map file (one match block: board, units and turn state), read
// when the mission starts: any bytes must start the match or fail it,
// without leaks. A match that starts must play on through its turn cycle.
#include "data_stream/memory_data_stream.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/mission_info.h"
#include "support/fuzz_harness.h"
#include "support/fuzz_require.h"
#include "support/shipped_content.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
    const int UPDATES = 48;

    const MissionInfo& Mission()
    {
        static std::unique_ptr<MissionInfo> mission(
            MissionInfo::LoadFromMisFile(ShippedContent::Path("data/missions/versus/skirmish.mis")));
        if (!mission)
            FuzzHarness::Fail("the skirmish mission cannot be read");
        return *mission;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ShippedContent::CreateTables();
    ShippedContent::CreateCardFactory();
    // A person against the computer, so that the computer's turn runs too.
    Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_CPU};
    Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
    GameOptions options;
    options.SetFogOfWar(true);
    MemoryDataStream stream(std::string(reinterpret_cast<const char*>(data), size));
    bool ok = false;
    std::unique_ptr<Game> game(new Game(&Mission(), types, decks, options, nullptr, stream, ok));
    if (!ok)
        return 0;
    for (int update = 0; update < UPDATES; ++update)
        game->Update(true);
    FUZZ_REQUIRE(game->GetCurrentTeam() == TEAM_ALLIES || game->GetCurrentTeam() == TEAM_AXIS);
    return 0;
}
