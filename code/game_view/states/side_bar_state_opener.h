#pragma once

#include "game_view/side_bar_widget.h"

namespace GameViewStates
{
    // Opens the states that the side bar's buttons lead to: the cargo
    // buttons start unloading. The pause menu and the deck have no state on
    // this screen yet, so Menu and Deck open nothing.
    class SideBarStateOpener : public SideBarWidget::StateOpener
    {
    public:
        explicit SideBarStateOpener(GameView* gameView);

        void OpenPauseMenu() override;
        void OpenDeck() override;
        void OpenUnloadUnit(UnitView* transport, int cargoSlot) override;

    private:
        GameView* mGameView;
    };
}
