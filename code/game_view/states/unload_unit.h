#pragma once

#include "game_view/game_view_state.h"

class Unit;
class UnitView;

namespace GameViewStates
{
    // Chooses the tile next to a transport onto which one of its cargo
    // slots unloads: the free neighbours are marked, a left click on one
    // sends the unload, Escape returns to the transport.
    class UnloadUnit : public GameViewState
    {
    public:
        UnloadUnit(GameView* gameView, UnitView* transport, int slot);

        void OnEnter() override;
        void OnExit() override;
        bool OnMouseButtonDown(MouseButton button, int x, int y) override;
        bool OnKeyDown(int key, char ascii) override;

    private:
        void Cancel();
        const Unit* GetTransport() const;

        UnitView* mTransport;
        int mSlot;
        // Until the match shows the unload, a second click would ask for
        // one that the first makes impossible.
        bool mSent;
    };
}
