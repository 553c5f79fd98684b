// The framed messages that arrive during a network match, read by the
// match's own receive step from a real loopback connection. The match is
// the skirmish mission on a small board (tests/fixtures/fuzz/maps/front.txt:
// every value of the start is a socket read, so a big board would slow the
// fuzzer down), as the host starts it; the input is everything the other
// computer sends after the start. Any bytes must be applied, dropped
// or end the connection; the match must come to rest, never stop or hang.
#include "data_stream/memory_data_stream.h"
#include "data_stream/socket_data_stream.h"
#include "game/game.h"
#include "support/fuzz_harness.h"
#include "support/fuzz_loopback.h"
#include "support/fuzz_require.h"
#include "support/shipped_content.h"
#include "support/shipped_matches.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
    // Each update applies at most one command, so this many updates apply
    // far more than an input holds.
    const int MAX_UPDATES = 4096;

    // The host's network start: seed, then the match with the host's person
    // on the allies and this computer's on the axis.
    const std::string& NetworkStart()
    {
        static std::string start;
        if (start.empty())
        {
            const std::string match = ShippedMatches::WholeMatchFromFiles(
                ShippedContent::Path("data/missions/versus/skirmish.mis"),
                ShippedContent::Path("tests/fixtures/fuzz/maps/front.txt"), Player::TYPE_LOCAL_USER,
                Player::TYPE_REMOTE_USER, false);
            if (match.empty())
                FuzzHarness::Fail("the network match cannot be started");
            MemoryDataStream stream;
            int seed = 12345;
            stream.Write(&seed);
            start = stream.GetBytes() + match;
        }
        return start;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ShippedContent::CreateTables();
    ShippedContent::CreateCardFactory();

    // The match closes the reading end after the connection is reset.
    std::unique_ptr<Game> game;
    // The host sends the start and the input and hangs up, so that the
    // receiver meets the end of the connection after the last byte.
    FuzzLoopback::SentInput sent(NetworkStart() + std::string(reinterpret_cast<const char*>(data), size));
    SocketDataStream* stream = new SocketDataStream(sent.TakeReader());
    game.reset(Game::ReceiveOverNetwork(stream));
    if (!game)
        delete stream;
    FUZZ_REQUIRE(game);

    int update = 0;
    while (!game->IsDisconnected() && update++ < MAX_UPDATES)
        game->Update(true);
    FUZZ_REQUIRE(game->IsDisconnected());
    game->FlushCommands();
    return 0;
}
