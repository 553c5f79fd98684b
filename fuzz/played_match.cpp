// A damaged saved match (mission record, players block, options, match
// block, as save games and the network start hold it) played on for a few
// whole turns: each person ends a turn as soon as the match lets them, the
// computer plays its own. Any number a file holds must either be refused or
// survive the turns' sums (income, repair, the turn count, cards), and the
// match it plays to must store a form that loads again: the match's own sums
// stay within what its readers take.
// The input is the match followed by three bytes that damage it the way a
// number goes wrong: the first picks an extreme (INT_MIN, -1, 0, a large
// value, INT_MAX; any other leaves the match as it is), the other two where
// it is written, as a 32-bit word, counted back from the end of the match,
// where the turn, the units and the board lie. Random bytes seldom hit a
// whole word with an extreme; this way every word is a few mutations away.
#include "data_stream/memory_data_stream.h"
#include "game/game.h"
#include "support/stored_match.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
    const int EXTREMES[] = {INT_MIN, -1, 0, 2147483000, INT_MAX};
    const size_t DAMAGE_BYTES = 3;

    // The match of the input with its word damaged, or the input itself
    // when it is too short to hold both.
    std::string DamagedMatch(const uint8_t* data, size_t size)
    {
        std::string match(reinterpret_cast<const char*>(data), size);
        if (size < DAMAGE_BYTES + 4)
            return match;
        match.resize(size - DAMAGE_BYTES);
        const uint8_t* damage = data + match.size();
        if (damage[0] >= sizeof(EXTREMES) / sizeof(EXTREMES[0]))
            return match;
        const uint32_t word = static_cast<uint32_t>(EXTREMES[damage[0]]);
        const size_t back = (static_cast<size_t>(damage[1]) << 8 | damage[2]) % (match.size() - 3);
        const size_t at = match.size() - 4 - back;
        for (int byte = 0; byte < 4; ++byte)
            match[at + static_cast<size_t>(byte)] = static_cast<char>(word >> (24 - 8 * byte));
        return match;
    }

    // Two rounds; a computer's turn takes a few hundred updates.
    const int TURNS_ENDED = 4;
    const int MOST_UPDATES = 4000;

    // Ends the turn of each person once the turn has started, and lets the
    // computer play its own.
    void PlayTurns(Game& game)
    {
        int ended = 0;
        int endedTurn = 0;
        Team endedTeam = TEAM_NOBODY;
        for (int update = 0; update < MOST_UPDATES && ended < TURNS_ENDED; ++update)
        {
            game.Update(true);
            if (game.GetCurrentState() == Game::STATE_MISSION_OVER)
                break;
            const bool newTurn = game.GetCurrentTurnNumber() != endedTurn || game.GetCurrentTeam() != endedTeam;
            if (game.GetCurrentState() != Game::STATE_TURN_IN_PROGRESS || !newTurn ||
                !game.GetOutgoingEventQueue()->IsEmpty())
                continue;
            endedTurn = game.GetCurrentTurnNumber();
            endedTeam = game.GetCurrentTeam();
            ++ended;
            if (game.GetPlayer(endedTeam)->GetType() != Player::TYPE_CPU)
                game.AddCommand(GameCommand::EndTurn());
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryDataStream stream(DamagedMatch(data, size));
    std::unique_ptr<Game> game = StoredMatch::Read(stream);
    if (!game)
        return 0;

    PlayTurns(*game);
    // Only the states between battles are ever stored.
    if (game->GetCurrentState() <= Game::STATE_TURN_IN_PROGRESS)
        StoredMatch::RequireLoads(StoredMatch::Of(*game));
    return 0;
}
