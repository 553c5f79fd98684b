#pragma once

#include <memory>
#include <string>

class DataStream;
class Game;

// The match as save games and the network start hold it (mission record,
// players block, options, match block), for the targets that read it and
// check that what a match plays to can be stored and read back.
namespace StoredMatch
{
    // The match read from the stream, against the shipped unit tables and
    // card texts (made on the first call), or null when it is refused.
    std::unique_ptr<Game> Read(DataStream& stream);

    // The stored form; the match must stand between battles.
    std::string Of(const Game& game);

    // Stops the fuzzer when the stored form does not load again.
    void RequireLoads(const std::string& bytes);
}
