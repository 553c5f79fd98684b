#pragma once

#include "game/game_types.h"
#include "gui/group_widget.h"

class GameView;
class ImageWidget;
class TextWidget;
class Unit;
class UnitCargoWidget;

// The side bar's unit panel: a unit's type name, attack range, movement
// range, vision range and ammunition, and beside them the cargo panel of a
// transport.
class UnitInfoWidget : public GroupWidget
{
public:
    // Room between the unit texts and the cargo panel.
    static const int CARGO_GAP = 24;

    // Hidden until shown.
    explicit UnitInfoWidget(GameView* view);

    // The unit should have a view on the map; without one the cargo panel
    // stays hidden.
    void Show(const Unit* unit);
    void Hide();

    void StickCargoButton(int slot);
    void UnstickCargoButtons();

    // The side bar puts the battle odds in its place while they show.
    UnitCargoWidget* GetCargoGroup() const { return mCargoWidget; }
    // The unit shown; null while hidden or once the unit is gone.
    const Unit* GetUnit() const;

    const TextWidget* GetTitleText() const { return mTitleText; }
    const TextWidget* GetAttackRangeText() const { return mAttackRangeText; }
    const TextWidget* GetMovementRangeText() const { return mMovementRangeText; }
    const ImageWidget* GetVisionRangeIcon() const { return mVisionRangeIcon; }
    const TextWidget* GetVisionRangeText() const { return mVisionRangeText; }
    const TextWidget* GetAmmoText() const { return mAmmoText; }

private:
    // An icon and its text 3 px to its right, both with the tooltip.
    void MakeCell(int x, int y, const char* icon, const char* placeholder, const char* tooltip,
                  ImageWidget*& iconWidget, TextWidget*& textWidget);

    GameView* mGameView;
    // By id: a unit may die while the panel shows it.
    UnitId mUnitId;
    TextWidget* mTitleText;
    ImageWidget* mAttackRangeIcon;
    TextWidget* mAttackRangeText;
    ImageWidget* mMovementRangeIcon;
    TextWidget* mMovementRangeText;
    ImageWidget* mVisionRangeIcon;
    TextWidget* mVisionRangeText;
    ImageWidget* mAmmoIcon;
    TextWidget* mAmmoText;
    UnitCargoWidget* mCargoWidget;
};
