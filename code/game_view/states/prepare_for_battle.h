#pragma once

#include "game/game_events.h"
#include "game_view/game_view_state.h"

class UnitView;

namespace GameViewStates
{
    // Before the shots: the camera goes to a battle of the other side, then
    // the two battle tiles flash twice while the match waits.
    class PrepareForBattle : public GameViewState
    {
    public:
        PrepareForBattle(GameView* gameView, const GameEvent::BattleResult& result);

        void OnEnter() override;
        void Update(float dt) override;
        void OnExit() override;

    private:
        void FillAttackHexes();
        void ClearAttackHexes();
        void FillSurroundHex();
        void ClearSurroundHex();
        void Exit();

        GameEvent::BattleResult mResult;
        UnitView* mAttacker;
        UnitView* mDefender;
        float mTime;
    };
}
