#pragma once

#include "game/game_events.h"
#include "game_view/game_view_state.h"
#include "gui/widgets/button_widget_listener.h"

class CardWidget;
class ClickableTextWidget;

namespace GameViewStates
{
    // "Card Played:" over the card whose effect the match has just applied;
    // "Ok" goes back to the turn.
    class CardPlayed : public GameViewState, public ButtonWidgetListener
    {
    public:
        CardPlayed(GameView* gameView, const GameEvent::CardPlayed& event);

        bool IsWindow() const override { return true; }

        void OnEnter() override;
        void OnExit() override;
        void ButtonWidget_Activated(ButtonWidget* button) override;

        const CardWidget* GetPreview() const { return mPreview; }
        const ClickableTextWidget* GetOkButton() const { return mOkButton; }

    private:
        GameEvent::CardPlayed mEvent;
        CardWidget* mPreview;
        ClickableTextWidget* mOkButton;
    };
}
