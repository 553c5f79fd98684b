/*
 * Walks a unit into its transport as a non-ambushed UnitMoving and always returns to
 * TurnInProgress instead of reselecting the walker.
 */
#include "game_view/states/unit_loading_for_transport.h"

#include "game_view/game_view.h"
#include "game_view/states/staying_unit_view.h"
#include "game_view/states/turn_in_progress.h"

namespace GameViewStates
{
    UnitLoadingForTransport::UnitLoadingForTransport(GameView* gameView, UnitView* unitView, UnitView* transport,
                                                     const Path& path)
        : UnitMoving(gameView, unitView, path, false), mTransport(transport)
    {
    }

    void UnitLoadingForTransport::DoneFollowingPath()
    {
        mGameView->SetState(new TurnInProgress(mGameView));
    }

    void UnitLoadingForTransport::OnExit()
    {
        StayingUnitView::Settle(mGameView, mUnitView, mTransport);
        // Settle deletes the walker's view, so the pointer is cleared before the base OnExit runs.
        mUnitView = nullptr;
        UnitMoving::OnExit();
    }
}
