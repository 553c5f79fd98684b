#include "game_view/states/side_bar_state_opener.h"

#include "game_view/game_view.h"
#include "game_view/states/pause_menu.h"
#include "game_view/states/unload_unit.h"
#include "game_view/states/view_deck.h"

namespace GameViewStates
{
    SideBarStateOpener::SideBarStateOpener(GameView* gameView) : mGameView(gameView)
    {
    }

    void SideBarStateOpener::OpenPauseMenu()
    {
        // Stopped before the menu is queued, so that no game event of this
        // frame queues a state after it.
        mGameView->SetUpdateGame(false);
        if (!mGameView->IsStateQueued())
            mGameView->SetState(new PauseMenu(mGameView, false));
    }

    void SideBarStateOpener::OpenDeck()
    {
        // The match keeps running under the deck, as it does in the turn.
        if (!mGameView->IsStateQueued())
            mGameView->SetState(new ViewDeck(mGameView));
    }

    void SideBarStateOpener::OpenUnloadUnit(UnitView* transport, int cargoSlot)
    {
        mGameView->SetState(new UnloadUnit(mGameView, transport, cargoSlot));
    }
}
