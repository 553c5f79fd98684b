#pragma once

#include "game/game_types.h"

class Game;

// The computer opponent of one team. It acts on the match only through the
// commands a person's screens add, one small step per call, so that the
// battle screen can show each command before the next is decided.
class AiPlayer
{
public:
    AiPlayer(Game* game, Team team);
    ~AiPlayer();

    // Called by the team's player when the match has nothing waiting.
    void Update();

private:
    AiPlayer(const AiPlayer&) = delete;
    AiPlayer& operator=(const AiPlayer&) = delete;

    Game* mGame;
    Team mTeam;
};
