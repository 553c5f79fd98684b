/*
 * Plays the walk of a unit leaving its transport through the shared moving state, then chooses the
 * next state by whose turn it is and leaves the walker idling.
 */
#include "game_view/states/unit_unloading_from_transport.h"

#include "game/game.h"
#include "game_view/game_view.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/unit_selected.h"
#include "game_view/unit_view.h"

namespace GameViewStates
{
    UnitUnloadingFromTransport::UnitUnloadingFromTransport(GameView* gameView, UnitView* transport,
                                                           UnitView* unloaded, const Path& path)
        : UnitMoving(gameView, unloaded, path, false), mTransport(transport)
    {
    }

    void UnitUnloadingFromTransport::DoneFollowingPath()
    {
        // When the side on turn is a local user, the transport comes back selected; on any other
        // turn the view returns to watching.
        if (mGameView->GetGame().IsCurrentTeamLocalUser())
            mGameView->SetState(new UnitSelected(mGameView, mTransport));
        else
            mGameView->SetState(new TurnInProgress(mGameView));
    }

    void UnitUnloadingFromTransport::OnExit()
    {
        UnitMoving::OnExit();
        mUnitView->DoAction(UnitView::ACTION_IDLE_RANDOM_PHASE);
    }
}
