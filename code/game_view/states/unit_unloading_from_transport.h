#pragma once

#include "game_view/states/unit_moving.h"

namespace GameViewStates
{
    // A unit walks out of its transport onto a neighbouring tile; in the
    // turn of a person here the transport is selected again, to unload its
    // other cargo or drive on.
    class UnitUnloadingFromTransport : public UnitMoving
    {
    public:
        UnitUnloadingFromTransport(GameView* gameView, UnitView* transport, UnitView* unloaded, const Path& path);

        void OnExit() override;

    protected:
        void DoneFollowingPath() override;

    private:
        UnitView* mTransport;
    };
}
