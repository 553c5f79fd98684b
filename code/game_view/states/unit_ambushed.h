#pragma once

#include "game_view/game_view_state.h"

class ImageWidget;

namespace GameViewStates
{
    // A move cut short by a hidden enemy: the banner shows on the tile where
    // the unit stopped, while the match waits, then the turn goes on.
    class UnitAmbushed : public GameViewState
    {
    public:
        UnitAmbushed(GameView* gameView, int tileX, int tileY);

        void OnEnter() override;
        void Update(float dt) override;
        void OnExit() override;

        const ImageWidget* GetImage() const { return mImage; }

    private:
        int mTileX;
        int mTileY;
        float mTime;
        ImageWidget* mImage;
    };
}
