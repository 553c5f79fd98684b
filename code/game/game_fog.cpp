#include "game/game.h"

// Recomputes both teams' fog grids.
void Game::UpdateFogOfWar()
{
}
