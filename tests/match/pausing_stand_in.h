#pragma once

#include "event_system/event_listener.h"
#include "game/game.h"
#include "game/game_events.h"

// Stands where the battle screen stands for one kind of game event that it
// shows with the match stopped (a turn banner, a walking unit): it pauses
// the match on each such event, as the screen's handler does.
template <typename E>
class PausingStandIn : public EventListener<PausingStandIn<E>>
{
public:
    explicit PausingStandIn(Game& game) : mGame(game)
    {
        this->template ListenToEvent<E>(this, game.GetOutgoingEventQueue());
    }

    void ReceiveEvent(const E&) { mGame.SetPaused(true); }

private:
    Game& mGame;
};
