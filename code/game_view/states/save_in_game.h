#pragma once

#include "frontend/save_load_widget_listener.h"
#include "game_view/game_view_state.h"

namespace GameViewStates
{
    // "Save Game": the save table of the versus saves over the stopped
    // match, where the player picks a row and types a title. Saving and
    // closing both go back to the pause menu. Meanwhile the side bar and
    // the chat window take no input, so that typing reaches the table only.
    class SaveInGame : public GameViewState, public SaveLoadWidgetListener
    {
    public:
        explicit SaveInGame(GameView* gameView);

        bool IsWindow() const override { return true; }

        void OnEnter() override;
        void OnExit() override;
        void SaveLoadWidget_AfterSave() override;
        void SaveLoadWidget_Back() override;

    private:
        void Back();
    };
}
