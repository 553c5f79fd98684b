#include "ai/ai_player.h"

#include "game/game.h"

AiPlayer::AiPlayer(Game* game, Team team) : mGame(game), mTeam(team)
{
}

AiPlayer::~AiPlayer()
{
}

void AiPlayer::Update()
{
    if (mGame->GetCurrentState() != Game::STATE_TURN_IN_PROGRESS || mGame->GetCurrentTeam() != mTeam)
        return;
    // For now the computer passes its turn.
    mGame->AddCommand(GameCommand::EndTurn());
}
