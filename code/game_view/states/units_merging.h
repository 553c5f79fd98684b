#pragma once

#include "game_view/states/unit_moving.h"

namespace GameViewStates
{
    // A unit walks onto another of its type and is absorbed; the staying
    // unit's view then shows the merged health and its done state.
    class UnitsMerging : public UnitMoving
    {
    public:
        UnitsMerging(GameView* gameView, UnitView* from, UnitView* to, const Path& path);

        void OnExit() override;

    private:
        UnitView* mTo;
    };
}
