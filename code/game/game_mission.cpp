#include "game/game.h"

bool Game::LoadScript()
{
    return true;
}

// "turn-" and the turn number, at the start of each turn of team 0.
void Game::FireTurnStartTriggers()
{
}

// "time-up", at each turn start once the mission's turn limit has passed.
void Game::FireTimeUpTrigger()
{
}

// Fires the trigger of each unit that stands on its own team's capital.
void Game::CheckForUnitOnCapitalCity()
{
}
