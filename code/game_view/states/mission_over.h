#pragma once

#include "game/game_events.h"
#include "game_view/game_view_state.h"
#include "gui/widgets/popup_widget_listener.h"

#include <string>

class Game;
class PopupWidget;

namespace GameViewStates
{
    // The battle screen's last state: a popup names the end of the mission
    // (by the kind of match and the winner), the victory sound or the
    // defeat jingle plays, and "Ok" replaces the battle screen with what
    // follows: the score screen after a won campaign mission, the campaign
    // map after a lost one, the tutorial chooser after a tutorial, the main
    // menu after any other match. The match stands still meanwhile.
    class MissionOver : public GameViewState, public PopupWidgetListener
    {
    public:
        MissionOver(GameView* gameView, const GameEvent::MissionOver& result);

        bool IsWindow() const override { return true; }

        void OnEnter() override;
        void OnExit() override;
        void PopupWidget_ItemActivated(PopupWidget* popup, int id) override;
        // Removes the battle screen and opens the next screen.
        virtual void Exit();

        // The popup's title for the match and the winner.
        static std::string GetTitle(const Game& game, Team winner);

    private:
        GameEvent::MissionOver mResult;
    };
}
