#pragma once

#include "game/game_events.h"
#include "game_view/game_view_state.h"

class CardWidget;

namespace GameViewStates
{
    // "Card Received" over the card the mission script has just given the
    // campaign; a left click anywhere goes back to the turn.
    class CardReceived : public GameViewState
    {
    public:
        CardReceived(GameView* gameView, const GameEvent::CardReceived& event);

        bool IsWindow() const override { return true; }

        void OnEnter() override;
        void OnExit() override;
        bool OnMouseButtonDown(MouseButton button, int x, int y) override;

        const CardWidget* GetPreview() const { return mPreview; }

    private:
        GameEvent::CardReceived mEvent;
        CardWidget* mPreview;
    };
}
