#pragma once

#include "gui/group_widget.h"

class GameView;
class ImageWidget;
class TextWidget;
class Unit;

// The side bar's "Battle Odds" panel: while the player points at an enemy
// the selected unit can attack, the damage the attack is expected to deal
// and the damage the counterattack is expected to deal back, in percent of
// a unit's full health. The prediction leaves the match's random draws
// alone, so asking never puts a network match out of step.
class ExpectedBattleResultWidget : public GroupWidget
{
public:
    // Left visible; the side bar hides it.
    explicit ExpectedBattleResultWidget(const GameView* view);

    // The attacker must be able to attack the defender (Game::CanAttackUnit,
    // from where the attacker would stand).
    void Show(const Unit* attacker, const Unit* defender);
    void Hide();

    const TextWidget* GetDamageText() const { return mDamageText; }
    const TextWidget* GetCounterDamageText() const { return mCounterDamageText; }

private:
    const GameView* mGameView;
    ImageWidget* mDamageIcon;
    TextWidget* mDamageText;
    ImageWidget* mCounterDamageIcon;
    TextWidget* mCounterDamageText;
};
