#include "game/game.h"

// Tells the battle screen that the unit on the tile is capturing it.
void Game::CheckForCaptureStart(int, int)
{
}

void Game::CaptureBuildings()
{
}

// Buildings that nobody is capturing any more heal fully.
void Game::HealBuildings()
{
}

// The current team earns money for the cities it holds.
void Game::CollectIncome()
{
}

// The current team's units are repaired by their neighbours and buildings.
void Game::RepairUnits()
{
}
