#pragma once

#include "game_view/states/unit_moving.h"

namespace GameViewStates
{
    // A unit walks into a transport and disappears into it; the
    // transport's view then shows its state after the loading.
    class UnitLoadingForTransport : public UnitMoving
    {
    public:
        UnitLoadingForTransport(GameView* gameView, UnitView* unitView, UnitView* transport, const Path& path);

        void OnExit() override;

    protected:
        void DoneFollowingPath() override;

    private:
        UnitView* mTransport;
    };
}
