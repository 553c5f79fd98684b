/*
 * Holds the income event for the one frame before the turn state takes over. On leaving, it
 * applies the income to the shown money, re-enables scrolling and restarts the game's updating.
 */
#include "game_view/states/show_money_from_cities.h"

#include "game_view/game_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/turn_info_widget.h"

namespace GameViewStates
{
    ShowMoneyFromCities::ShowMoneyFromCities(GameView* gameView, const GameEvent::GotMoneyFromCities& event)
        : GameViewState(gameView), mEvent(event)
    {
    }

    void ShowMoneyFromCities::Update(float dt)
    {
        GameViewState::Update(dt);
        // One frame, with the match stopped by the income's event; the
        // turn state is queued once.
        if (!mGameView->IsStateQueued())
            mGameView->SetState(new TurnInProgress(mGameView));
    }

    void ShowMoneyFromCities::OnExit()
    {
        mGameView->SetScrollingEnabled(true);
        // Adds the event's total to the money shown, rather than setting it.
        mGameView->GetSideBarWidget()->GetTurnInfoWidget()->AdjustMoney(mEvent.GetTotalMoney());
        mGameView->SetUpdateGame(true);
    }
}
