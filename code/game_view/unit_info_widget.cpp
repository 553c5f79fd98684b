/*
 * Builds the unit panel: the unit's type name, then four icon-and-number cells in two columns for
 * attack range, movement, vision and ammunition, with the cargo panel to their right. The
 * constructor lays the cells out with placeholder numbers, so the second column's position and the
 * group's size come from those sample widths. Show fills the cells from a unit and keeps its id,
 * which GetUnit uses to look the unit up again. StickCargoButton and UnstickCargoButtons pass
 * straight through to the cargo panel.
 */
#include "game_view/unit_info_widget.h"

#include "game/game.h"
#include "game/unit.h"
#include "game_view/game_view.h"
#include "game_view/panel_content.h"
#include "game_view/unit_cargo_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/text_width.h"
#include "utils/math.h"

UnitInfoWidget::UnitInfoWidget(GameView* view)
    : GroupWidget(0, 0), mGameView(view), mUnitId(INVALID_UNIT_ID), mTitleText(nullptr), mAttackRangeIcon(nullptr),
      mAttackRangeText(nullptr), mMovementRangeIcon(nullptr), mMovementRangeText(nullptr),
      mVisionRangeIcon(nullptr), mVisionRangeText(nullptr), mAmmoIcon(nullptr), mAmmoText(nullptr),
      mCargoWidget(nullptr)
{
    // The placeholder title counts toward the group's size when the constructor fits the group.
    mTitleText = new TextWidget(0, 0, "Transport Ship", PanelContent::GetFont(24));
    mTitleText->SetTooltip("Unit Type");
    AddChild(mTitleText);

    // The cell rows start 8 px below the title and sit 25 px apart.
    const int y = mTitleText->GetSizeY() + 8;
    MakeCell(0, y, "data/gui/side_bar/attack_range.png", "9-9", "Attack Range", mAttackRangeIcon, mAttackRangeText);
    MakeCell(0, y + 25, "data/gui/side_bar/movement_range.png", "99", "Movement Range", mMovementRangeIcon,
             mMovementRangeText);
    // The second column starts a space's width after the widest text of
    // the first, so that a range of two numbers stands clear of the eye.
    const int secondColumn = Max(mAttackRangeText->GetX() + mAttackRangeText->GetSizeX(),
                                 mMovementRangeText->GetX() + mMovementRangeText->GetSizeX()) +
                             TextWidth(PanelContent::GetFont(24), " ");
    MakeCell(secondColumn, y, "data/gui/side_bar/vision_range.png", "99", "Vision Range", mVisionRangeIcon,
             mVisionRangeText);
    MakeCell(secondColumn, y + 25, "data/gui/side_bar/ammo.png", "99", "Ammo Left", mAmmoIcon, mAmmoText);

    mCargoWidget = new UnitCargoWidget(view);
    mCargoWidget->Hide();
    SnapToChildren();
    // The cargo panel's x is taken from the group's size after the cells are fitted and before the
    // panel is added, so it starts CARGO_GAP to the right of the cells.
    mCargoWidget->SetX(GetX() + GetSizeX() + CARGO_GAP);
    mCargoWidget->SetY(GetY());
    AddChild(mCargoWidget);
    SnapToChildren();
    Hide();
}

void UnitInfoWidget::MakeCell(int x, int y, const char* icon, const char* placeholder, const char* tooltip,
                              ImageWidget*& iconWidget, TextWidget*& textWidget)
{
    iconWidget = new ImageWidget(x, y, PanelContent::GetImage(icon), 1.0f, 1.0f, 1.0f, 1.0f);
    // The number sits 3 px right of its icon. Icon and number share one tooltip, so hovering
    // either one names the stat.
    textWidget = new TextWidget(x + iconWidget->GetSizeX() + 3, y, placeholder, PanelContent::GetFont(24));
    iconWidget->SetTooltip(tooltip);
    textWidget->SetTooltip(tooltip);
    AddChild(iconWidget);
    AddChild(textWidget);
}

void UnitInfoWidget::Show(const Unit* unit)
{
    // unit is used without a null check, so callers must pass a unit.
    mUnitId = unit->GetUnitId();
    const UnitType type = unit->GetUnitType();
    mTitleText->SetText(Unit::GetUnitTypeText(type));

    const int minRange = unit->GetMinAttackRange();
    const int maxRange = unit->GetMaxAttackRange();
    // A range of 2 to 3 shows "2-3"; a range of 1 to 1 shows just "1".
    mAttackRangeText->SetText(minRange == maxRange ? std::to_string(minRange)
                                                   : std::to_string(minRange) + "-" + std::to_string(maxRange));
    // The type's range, not what a card or the terrain makes of it this turn.
    mMovementRangeText->SetText(std::to_string(Unit::GetMovementRange(type)));
    mVisionRangeText->SetText(std::to_string(unit->GetVisionRange()));
    // Only the first gun's ammunition is shown, and unlimited ammunition shows as "--".
    mAmmoText->SetText(unit->HasUnlimitedAmmoGun1() ? "--" : std::to_string(unit->GetAmmoGun1()));

    // The cargo panel hides itself when the unit has no view or is not a transport.
    mCargoWidget->Show(mGameView->GetUnitView(mUnitId));
    SetVisible(true);
}

void UnitInfoWidget::Hide()
{
    // The id is cleared so that GetUnit looks up INVALID_UNIT_ID rather than the last unit shown.
    mUnitId = INVALID_UNIT_ID;
    SetVisible(false);
}

void UnitInfoWidget::StickCargoButton(int slot)
{
    mCargoWidget->StickButton(slot);
}

void UnitInfoWidget::UnstickCargoButtons()
{
    mCargoWidget->UnstickButtons();
}

const Unit* UnitInfoWidget::GetUnit() const
{
    // The unit is looked up by id on every call instead of being kept as a pointer.
    return mGameView->GetGame().GetUnit(mUnitId);
}
