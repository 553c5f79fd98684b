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
    // The computer passes its turn: a match against it can be played
    // through, and the opponent decides more within this same step.
    mGame->AddCommand(GameCommand::EndTurn());
}
