#pragma once

#include "game_view/side_bar_widget.h"

namespace GameViewStates
{
    // Opens the states that the side bar's buttons lead to: Menu the pause
    // menu, Deck the deck window, the cargo buttons unloading.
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
