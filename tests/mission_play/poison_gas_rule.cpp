/*
 * Decides, from the current team's deck and the board, whether the test player plays a Poison Gas
 * card in this step, adding the command to the match without applying it; cards are checked in
 * deck order and the first one that qualifies is played.
 */
#include "poison_gas_rule.h"

#include "game/card.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/map.h"
#include "game/unit.h"

namespace
{
    const char* const POISON_GAS = "Poison Gas";

    // True on the first enemy foot soldier outside a transport that stands at distance 1 from an
    // own unit outside a transport that still has its turn.
    bool EnemyFootSoldierInReach(Game& game)
    {
        const Team team = game.GetCurrentTeam();
        for (int i = 0; i < game.GetUnitCount(); ++i)
        {
            const Unit* enemy = game.GetUnitByIndex(i);
            if (enemy->GetTeam() == team || enemy->IsInTransport() || !enemy->IsFootSoldier())
                continue;
            for (int j = 0; j < game.GetUnitCount(); ++j)
            {
                const Unit* own = game.GetUnitByIndex(j);
                if (own->GetTeam() == team && !own->IsInTransport() && !own->IsDoneTurn() &&
                    game.GetMap()->GetDistance(own->GetTileX(), own->GetTileY(), enemy->GetTileX(),
                                               enemy->GetTileY()) == 1)
                    return true;
            }
        }
        return false;
    }
}

bool PlayPoisonGasWhenDue(Game& game)
{
    const Deck* deck = game.GetPlayer(game.GetCurrentTeam())->GetDeck();
    for (int index = 0; index < deck->GetCardCount(); ++index)
    {
        // A card is played by its place in the deck, and the board search runs only for a playable
        // Poison Gas card.
        const GameCommand::PlayCard command(index);
        if (deck->GetCard(index)->GetName() == POISON_GAS && game.CanPlayCard(command) &&
            EnemyFootSoldierInReach(game))
        {
            game.AddCommand(command);
            return true;
        }
    }
    return false;
}
