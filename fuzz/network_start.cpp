// The network start that the joining computer reads from the host (seed,
// mission record, players block, options, match block), over a real
// loopback connection that ends after the input: any bytes must give a
// match or null, without leaks or a hang. A match must be a network match
// of two people, and notice the end of the connection.
#include "data_stream/socket_data_stream.h"
#include "game/game.h"
#include "support/fuzz_require.h"
#include "support/fuzz_loopback.h"
#include "support/shipped_content.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
    const int MAX_UPDATES = 64;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ShippedContent::CreateTables();
    ShippedContent::CreateCardFactory();

    // The stream, or the match that takes it over, closes the reading end
    // after the connection is reset.
    std::unique_ptr<SocketDataStream> stream;
    std::unique_ptr<Game> game;
    FuzzLoopback::SentInput sent(std::string(reinterpret_cast<const char*>(data), size));
    stream.reset(new SocketDataStream(sent.TakeReader()));
    game.reset(Game::ReceiveOverNetwork(stream.get()));
    if (!game)
        return 0;
    // The match owns the connection from now on.
    stream.release();
    FUZZ_REQUIRE(game->IsNetworkGame());
    const bool alliesLocal = game->GetPlayer(TEAM_ALLIES)->GetType() == Player::TYPE_LOCAL_USER;
    const bool axisLocal = game->GetPlayer(TEAM_AXIS)->GetType() == Player::TYPE_LOCAL_USER;
    FUZZ_REQUIRE(alliesLocal != axisLocal);
    int update = 0;
    while (!game->IsDisconnected() && update++ < MAX_UPDATES)
        game->Update(true);
    FUZZ_REQUIRE(game->IsDisconnected());
    return 0;
}
