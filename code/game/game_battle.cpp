#include "game/game.h"

// Applies the battle decided by the last accepted attack, once the battle
// screen has shown it.
void Game::DoBattleResult()
{
    mState = STATE_TURN_IN_PROGRESS;
}
