// A damaged saved match (mission record, players block, options, match
// block, as save games and the network start hold it) played on for a few
// whole turns: each person ends a turn as soon as the match lets them, the
// computer plays its own. Any number a file holds must either be refused or
// survive the turns' sums (income, repair, the turn count, cards), and the
// match it plays to must store a form that loads again: the match's own sums
// stay within what its readers take.
#include "data_stream/memory_data_stream.h"
#include "game/game.h"
#include "support/stored_match.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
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
    MemoryDataStream stream(std::string(reinterpret_cast<const char*>(data), size));
    std::unique_ptr<Game> game = StoredMatch::Read(stream);
    if (!game)
        return 0;

    PlayTurns(*game);
    // Only the states between battles are ever stored.
    if (game->GetCurrentState() <= Game::STATE_TURN_IN_PROGRESS)
        StoredMatch::RequireLoads(StoredMatch::Of(*game));
    return 0;
}
