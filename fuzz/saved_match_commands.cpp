// A match loaded from a save game, then played: the input is the whole
// match (as save games hold it) followed by framed commands, which are
// added as the battle screen's states add theirs. A damaged save that still
// loads must stand up to every command the player can give, each checked by
// the match, and to the computer's turns.
#include "data_stream/memory_data_stream.h"
#include "game/game.h"
#include "support/command_feed.h"
#include "support/fuzz_require.h"
#include "support/stored_match.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryDataStream stream(std::string(reinterpret_cast<const char*>(data), size));
    std::unique_ptr<Game> game = StoredMatch::Read(stream);
    if (!game)
        return 0;

    CommandFeed::Play(*game, stream);
    FUZZ_REQUIRE(game->GetCurrentTeam() == TEAM_ALLIES || game->GetCurrentTeam() == TEAM_AXIS);
    return 0;
}
