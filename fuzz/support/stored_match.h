#pragma once

#include <string>

class Game;

// The match as save games and the network start hold it (mission record,
// players block, options, match block), for targets that check that what a
// match plays to can be stored and read back.
namespace StoredMatch
{
    // The stored form; the match must stand between battles.
    std::string Of(const Game& game);

    // Stops the fuzzer when the stored form does not load again.
    void RequireLoads(const std::string& bytes);
}
