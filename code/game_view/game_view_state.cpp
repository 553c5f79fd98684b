/*
 * Gives every battle-screen state empty enter and exit steps, and by default makes it no window.
 */
#include "game_view/game_view_state.h"

GameViewState::GameViewState(GameView* gameView) : GroupWidget(0, 0), mGameView(gameView)
{
}

GameViewState::~GameViewState()
{
}

void GameViewState::OnEnter()
{
}

void GameViewState::OnExit()
{
}

bool GameViewState::IsWindow() const
{
    return false;
}
