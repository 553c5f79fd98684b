#pragma once

#include "game_view/game_view_state.h"
#include "game_view/states/attack_range_display.h"

namespace GameViewStates
{
    // The resting state of a turn: the match runs, and in the turn of a
    // person at this computer the map is marked with what can be clicked
    // (own units to select, own empty production buildings to buy at), the
    // hovered tile and unit are described in the side bar, and Ctrl shows
    // attack ranges. The computer's and the other computer's turns rest
    // here too, while their moves arrive as game events.
    class TurnInProgress : public GameViewState
    {
    public:
        explicit TurnInProgress(GameView* gameView);

        void OnEnter() override;
        void OnExit() override;
        void Update(float dt) override;
        // The marks change only with input and the match's moves.
        bool IsOnlyAnimating() const override { return true; }
        bool OnMouseMove(int x, int y) override;
        bool OnMouseButtonDown(MouseButton button, int x, int y) override;
        // Escape opens the pause menu while the Menu button could.
        bool OnKeyDown(int key, char ascii) override;
        // The match changed under the marks (a unit finished its turn or
        // fell): the map is marked anew, or the ranges Ctrl shows.
        void RefreshMarks();

    private:
        void SetActionIndicators();
        // Stops the match under the pause menu; with a lost connection the
        // menu says so, and comes back each time the turn is resumed.
        void GoToPauseMenu(bool disconnected);
        // The middle button, or the left one with Shift: the sheet of the
        // unit clicked, when the view team can see it.
        bool ShowUnitInfo(int x, int y);

        AttackRangeDisplay mAttackRange;
    };
}
