/*
 * Builds a title over one row of two icons, each followed by a percentage text, then fills the
 * texts from the match's battle prediction each time Show is called.
 */
#include "game_view/expected_battle_result_widget.h"

#include "game/game.h"
#include "game_view/game_view.h"
#include "game_view/panel_content.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"

ExpectedBattleResultWidget::ExpectedBattleResultWidget(const GameView* view)
    : GroupWidget(0, 0), mGameView(view), mDamageIcon(nullptr), mDamageText(nullptr), mCounterDamageIcon(nullptr),
      mCounterDamageText(nullptr)
{
    const Font* font = PanelContent::GetFont(24);
    TextWidget* title = new TextWidget(0, 0, "Battle Odds", font);
    AddChild(title);

    // One row, measured once on the placeholders, so that a shorter number
    // later moves nothing.
    const int y = title->GetY() + title->GetSizeY() + 8;
    // Each widget starts 3 px right of the one before, its width taken from the placeholder
    // "999%", so the row already has room for three-digit percentages.
    int x = 0;
    mDamageIcon = new ImageWidget(x, y, PanelContent::GetImage("data/gui/side_bar/damage.png"), 1, 1, 1, 1);
    x += mDamageIcon->GetSizeX() + 3;
    mDamageText = new TextWidget(x, y, "999%", font);
    x += mDamageText->GetSizeX() + 3;
    mCounterDamageIcon =
        new ImageWidget(x, y, PanelContent::GetImage("data/gui/side_bar/counter_damage.png"), 1, 1, 1, 1);
    x += mCounterDamageIcon->GetSizeX() + 3;
    mCounterDamageText = new TextWidget(x, y, "999%", font);
    AddChild(mDamageIcon);
    AddChild(mDamageText);
    AddChild(mCounterDamageIcon);
    AddChild(mCounterDamageText);
    // Sizes the group around the title and the row.
    SnapToChildren();
}

void ExpectedBattleResultWidget::Show(const Unit* attacker, const Unit* defender)
{
    // The prediction is asked afresh on each call and nothing is kept: the defender's expected
    // loss goes beside the damage icon and the attacker's beside the counter-damage icon.
    const GameEvent::BattleResult result = mGameView->GetGame().DetermineBattleResult(attacker, defender, true);
    mDamageText->SetText(std::to_string(result.GetApproxDefenderDamageReceivedPercent()) + "%");
    mCounterDamageText->SetText(std::to_string(result.GetApproxAttackerDamageReceivedPercent()) + "%");
    SetVisible(true);
}

void ExpectedBattleResultWidget::Hide()
{
    SetVisible(false);
}
