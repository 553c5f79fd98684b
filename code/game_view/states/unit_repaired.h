#pragma once

#include "game/game_events.h"
#include "game_view/game_view_state.h"
#include "rendering/animation_player.h"

class ImageWidget;
class UnitView;

namespace GameViewStates
{
    // A unit healed or repaired at the start of its side's turn: the
    // animation plays over it and its shown health counts up point by point,
    // each with a sound, while the match waits. It lets the match go on
    // after the last point and stays until the match's next event replaces
    // it; on leaving it takes the price from the money shown.
    class UnitRepaired : public GameViewState
    {
    public:
        UnitRepaired(GameView* gameView, const GameEvent::UnitRepaired& event);

        void OnEnter() override;
        void Update(float dt) override;
        void OnExit() override;

        int GetPointsLeft() const { return mPointsLeft; }
        const ImageWidget* GetImage() const { return mImage; }

    private:
        GameEvent::UnitRepaired mEvent;
        UnitView* mUnitView;
        float mTime;
        int mPointsLeft;
        ImageWidget* mImage;
        AnimationPlayer mAnimationPlayer;
        bool mFirstFrame;
    };
}
