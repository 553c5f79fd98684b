/*
 * Brings the staying unit's view in line with the match (health, suppression, experience, done
 * state), then removes the walker's view from the game view and deletes it, so callers must drop
 * that pointer.
 */
#include "game_view/states/staying_unit_view.h"

#include "game/game.h"
#include "game/unit.h"
#include "game_view/game_view.h"
#include "game_view/unit_view.h"
#include "utils/assert.h"

void StayingUnitView::Settle(GameView* gameView, UnitView* walker, UnitView* staying)
{
    const Unit* unit = gameView->GetGame().GetUnit(staying->GetUnitId());
    ASSERT(unit);
    staying->SetDisplayHealth(unit->GetHealth());
    staying->SetDisplaySuppression(unit->GetSuppression());
    staying->SetDisplayExperience(unit->GetExperience());
    staying->SetDisabled(unit->IsDoneTurn());
    gameView->RemoveUnitView(walker);
    delete walker;
}
