/*
 * Reads and writes matches in the save-game stream form for the fuzz targets. Read builds a Game
 * from a stream once the shipped tables and card factory exist. Of writes a Game back in the same
 * order of blocks, and RequireLoads checks that such bytes read again.
 */
#include "support/stored_match.h"

#include "data_stream/memory_data_stream.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/mission_info.h"
#include "support/fuzz_require.h"
#include "support/shipped_content.h"

namespace StoredMatch
{
    std::unique_ptr<Game> Read(DataStream& stream)
    {
        ShippedContent::CreateTables();
        ShippedContent::CreateCardFactory();
        bool ok = false;
        std::unique_ptr<Game> game(new Game(nullptr, stream, ok));
        // The Game constructor reports refusal through ok; a refused match is dropped and null is
        // returned.
        if (!ok)
            game.reset();
        return game;
    }

    std::string Of(const Game& game)
    {
        MemoryDataStream stream;
        MissionInfo mission(*game.GetMissionInfo());
        GameOptions options(game.GetGameOptions());
        mission.Save(stream);
        game.SavePlayers(stream);
        options.Save(stream);
        game.SaveMapUnitAndGamestate(stream);
        // A stream that failed while writing stops the fuzzer.
        FUZZ_REQUIRE(stream.IsGood());
        return stream.GetBytes();
    }

    void RequireLoads(const std::string& bytes)
    {
        MemoryDataStream stream(bytes);
        FUZZ_REQUIRE(Read(stream));
    }
}
