// The match as save games and the network start hold it (mission record,
// players block, options, match block): any bytes must give a match or
// none, without leaks. A match that loads must play on through its turn
// cycle and, between battles, store a form that loads again.
#include "data_stream/memory_data_stream.h"
#include "game/game.h"
#include "support/stored_match.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
    // Enough for the set-up and the first turns to run; more only slows
    // the fuzzer down.
    const int UPDATES = 48;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryDataStream stream(std::string(reinterpret_cast<const char*>(data), size));
    std::unique_ptr<Game> game = StoredMatch::Read(stream);
    if (!game)
        return 0;

    StoredMatch::RequireLoads(StoredMatch::Of(*game));
    for (int update = 0; update < UPDATES; ++update)
        game->Update(true);
    // Only the states between battles are ever stored (the save screen and
    // the network start take no other); a match may well have played into
    // a battle or to the end of its mission by now.
    if (game->GetCurrentState() <= Game::STATE_TURN_IN_PROGRESS)
        StoredMatch::RequireLoads(StoredMatch::Of(*game));
    return 0;
}
