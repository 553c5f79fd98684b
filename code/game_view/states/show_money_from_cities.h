#pragma once

#include "game_view/game_view_state.h"

namespace GameViewStates
{
    // The turn's income: one frame with the match stopped, then the turn.
    class ShowMoneyFromCities : public GameViewState
    {
    public:
        explicit ShowMoneyFromCities(GameView* gameView);

        void Update(float dt) override;
        void OnExit() override;
    };
}
