/*
 * Plays the walk of a unit onto another through the shared moving state, and on leaving hands both
 * views to StayingUnitView to settle.
 */
#include "game_view/states/units_merging.h"

#include "game_view/states/staying_unit_view.h"

namespace GameViewStates
{
    UnitsMerging::UnitsMerging(GameView* gameView, UnitView* from, UnitView* to, const Path& path)
        : UnitMoving(gameView, from, path, false), mTo(to)
    {
    }

    void UnitsMerging::OnExit()
    {
        StayingUnitView::Settle(mGameView, mUnitView, mTo);
        mUnitView = nullptr;
        UnitMoving::OnExit();
    }
}
