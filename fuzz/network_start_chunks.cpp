// The host's start as the joining screen reads it, in chunks as the
// connection delivers them, from a host that may send anything: any bytes in
// any chunks must give a match, a refusal or a wait for more, without leaks
// or a hang. A match is whole before it is used: once complete, every
// later byte is kept for the match, and the match is one of two people.
// The first input byte sets the chunk size, the rest is what the host sent.
#include "game/game.h"
#include "game/network_start_reader.h"
#include "support/fuzz_require.h"
#include "support/shipped_content.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ShippedContent::CreateTables();
    ShippedContent::CreateCardFactory();
    if (size < 1)
        return 0;
    const size_t chunkSize = 1 + data[0] * 16;
    const std::string sent(reinterpret_cast<const char*>(data) + 1, size - 1);

    NetworkStartReader reader;
    size_t given = 0;
    size_t completeAt = 0;
    while (given < sent.size())
    {
        const std::string chunk = sent.substr(given, chunkSize);
        const NetworkStartReader::Result before = reader.GetResult();
        reader.Add(chunk);
        given += chunk.size();
        if (before != NetworkStartReader::COMPLETE && reader.GetResult() == NetworkStartReader::COMPLETE)
            completeAt = given;
        if (reader.GetResult() == NetworkStartReader::INVALID)
            break;
    }
    if (reader.GetResult() != NetworkStartReader::COMPLETE)
        return 0;
    // What came after the start, in the chunk that completed it and after.
    FUZZ_REQUIRE(reader.GetRest().size() < sent.size());
    FUZZ_REQUIRE(completeAt > 0);
    FUZZ_REQUIRE(sent.compare(sent.size() - reader.GetRest().size(), reader.GetRest().size(), reader.GetRest()) == 0);
    std::unique_ptr<Game> game(reader.TakeGame());
    FUZZ_REQUIRE(game);
    const bool alliesLocal = game->GetPlayer(TEAM_ALLIES)->GetType() == Player::TYPE_LOCAL_USER;
    const bool axisLocal = game->GetPlayer(TEAM_AXIS)->GetType() == Player::TYPE_LOCAL_USER;
    FUZZ_REQUIRE(alliesLocal != axisLocal);
    return 0;
}
