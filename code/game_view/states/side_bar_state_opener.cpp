#include "game_view/states/side_bar_state_opener.h"

#include "game_view/game_view.h"
#include "game_view/states/unload_unit.h"

namespace GameViewStates
{
    SideBarStateOpener::SideBarStateOpener(GameView* gameView) : mGameView(gameView)
    {
    }

    void SideBarStateOpener::OpenPauseMenu()
    {
    }

    void SideBarStateOpener::OpenDeck()
    {
    }

    void SideBarStateOpener::OpenUnloadUnit(UnitView* transport, int cargoSlot)
    {
        mGameView->SetState(new UnloadUnit(mGameView, transport, cargoSlot));
    }
}
