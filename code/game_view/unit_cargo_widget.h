#pragma once

#include "game/game_types.h"
#include "gui/group_widget.h"
#include "gui/widgets/button_widget_listener.h"

class GameView;
class ImageButtonWidget;
class UnitView;

// The cargo panel inside the unit panel: one button per cargo slot of a
// transport, showing the carried unit's small icon. While the transport's
// side is on turn at this computer, a press starts unloading that unit and
// the tooltip tells its health and experience; otherwise the buttons stay
// disabled and tell nothing.
class UnitCargoWidget : public GroupWidget, public ButtonWidgetListener
{
public:
    static const int MAX_CARGO = 2;

    explicit UnitCargoWidget(GameView* view);

    // Fills the slots for the transport that the view shows; hides the
    // panel for a unit that carries nothing by design, and for no view.
    void Show(const UnitView* transport);
    void Hide();

    // Releases both buttons, then holds down the one showing that cargo slot
    // of the transport.
    void StickButton(int slot);
    void UnstickButtons();

    void ButtonWidget_Activated(ButtonWidget* button) override;

    const ImageButtonWidget* GetSlotButton(int slot) const { return mSlotButtons[slot]; }

private:
    GameView* mGameView;
    // The transport shown, by id: its view may be gone by the time a button
    // is pressed.
    UnitId mTransportId;
    GroupWidget* mSlotGroups[MAX_CARGO];
    ImageButtonWidget* mSlotButtons[MAX_CARGO];
    // The transport's cargo slot that each button shows.
    int mCargoSlots[MAX_CARGO];
};
