#pragma once

#include "game/game_events.h"
#include "game_view/game_view_state.h"

namespace GameViewStates
{
    // The turn's income: for one frame, then the money shown rises by it as
    // the state leaves, so that the money changes when the turn starts.
    class ShowMoneyFromCities : public GameViewState
    {
    public:
        ShowMoneyFromCities(GameView* gameView, const GameEvent::GotMoneyFromCities& event);

        void Update(float dt) override;
        void OnExit() override;

    private:
        GameEvent::GotMoneyFromCities mEvent;
    };
}
