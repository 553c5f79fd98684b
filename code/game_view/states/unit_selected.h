#pragma once

#include "game/game_types.h"
#include "game/tile_list.h"
#include "game_view/game_view_state.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/attack_range_display.h"

class Unit;
class UnitView;

namespace GameViewStates
{
    // A unit of the person on turn is selected: the map shows where it can
    // go and what it can attack, merge with or board, and a click on a
    // marked tile gives the order. Orders the match would refuse are never
    // offered. After a move the unit stays selected until it acts, waits or
    // the player turns to something else, which commits the move.
    class UnitSelected : public GameViewState, public SideBarWidget::CycleUnitListener
    {
    public:
        UnitSelected(GameView* gameView, UnitView* selected);

        void OnEnter() override;
        void OnExit() override;
        void Update(float dt) override;
        // The marks change only with input.
        bool IsOnlyAnimating() const override { return true; }
        bool OnMouseMove(int x, int y) override;
        bool OnMouseButtonDown(MouseButton button, int x, int y) override;
        bool OnKeyDown(int key, char ascii) override;
        void OnCycleUnit() override;

        UnitView* GetSelected() const { return mSelected; }

    private:
        void SetActionIndicators();
        // The tile under the screen point and its mark; none off the map.
        MapView::ActionIndicator GetContextSensitiveAction(int x, int y, int& tileX, int& tileY) const;
        // Back to the turn before a move; after one, takes the move back
        // while the match allows it.
        void Cancel();
        void Wait();
        // Leaving the moved unit for another unit or a building: it waits,
        // at once, so that it shows as done in the marks that follow.
        void CommitMove();
        // Null once the unit has left the match.
        const Unit* GetUnit() const;

        UnitView* mSelected;
        TileList mReachableTiles;
        // A move or an undo is on its way: until the match shows it, the
        // state takes no further order, which the first one could make
        // impossible.
        bool mOrderSent;
        AttackRangeDisplay mAttackRange;
    };
}
