/*
 * Shows what a transport carries as up to MAX_CARGO small icon buttons and turns a press into the
 * side bar's unload action. Show looks the transport up in the game through its view's unit id and
 * fills the buttons from the first carried units that still exist. It records in mCargoSlots which
 * of the transport's slots each button stands for, and both StickButton and ButtonWidget_Activated
 * go through that mapping. The transport is kept by id, so a later press looks it up again.
 */
#include "game_view/unit_cargo_widget.h"

#include "game/game.h"
#include "game/unit.h"
#include "game_view/game_view.h"
#include "game_view/panel_content.h"
#include "game_view/side_bar_widget.h"
#include "game_view/unit_view.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/text_widget.h"
#include "utils/math.h"

namespace
{
    const int SLOT_WIDTH = 48;

    // Health is always shown, experience only above zero: 7 health and 0 experience give "HP:7",
    // while 2 experience gives "HP:7 XP:2".
    std::string CargoTooltip(const Unit* cargo)
    {
        std::string tooltip = "HP:" + std::to_string(cargo->GetHealth());
        if (cargo->GetExperience() > 0)
            tooltip += " XP:" + std::to_string(cargo->GetExperience());
        return tooltip;
    }
}

UnitCargoWidget::UnitCargoWidget(GameView* view)
    : GroupWidget(0, 0), mGameView(view), mTransportId(INVALID_UNIT_ID)
{
    TextWidget* title = new TextWidget(0, 0, "Transporting", PanelContent::GetFont(24));
    AddChild(title);
    // The slots sit in one row 8 px below the title, and the height set at the end adds the same 8
    // px plus SLOT_WIDTH as the row's height.
    const int y = title->GetY() + title->GetSizeY() + 8;
    for (int slot = 0; slot < MAX_CARGO; ++slot)
    {
        // Each button has its own group so that SnapToChildren in Show can fit the group to the
        // button after its image changes.
        mSlotGroups[slot] = new GroupWidget(0, 0);
        mSlotButtons[slot] = new ImageButtonWidget(slot * SLOT_WIDTH, y, nullptr);
        mSlotButtons[slot]->SetListener(this);
        mSlotButtons[slot]->SetDisabled(true);
        mSlotGroups[slot]->AddChild(mSlotButtons[slot]);
        AddChild(mSlotGroups[slot]);
        // Until the first Show, button i stands for the transport's slot i.
        mCargoSlots[slot] = slot;
    }
    // Two slots wide, or as wide as the title where the face makes it wider,
    // so that the box covers all the panel draws.
    SetSizeX(Max(MAX_CARGO * SLOT_WIDTH, title->GetSizeX()));
    SetSizeY(title->GetSizeY() + SLOT_WIDTH + 8);
}

void UnitCargoWidget::Show(const UnitView* transport)
{
    const Game& game = mGameView->GetGame();
    const Unit* unit = transport ? game.GetUnit(transport->GetUnitId()) : nullptr;
    if (!unit || !unit->IsTransport())
    {
        Hide();
        return;
    }
    mTransportId = unit->GetUnitId();

    // A loaded match may name more units than the slots hold, or units that
    // are gone: the panel shows the first ones that exist.
    const Unit* cargo[MAX_CARGO] = {nullptr, nullptr};
    int shown = 0;
    // Units that no longer exist are skipped without using up a button. If the transport lists A
    // (gone), B and C, the buttons show B and C with mCargoSlots {1, 2}, so the first button
    // unloads the transport's slot 1.
    for (int i = 0; i < unit->GetTransportUnitsCount() && shown < MAX_CARGO; ++i)
    {
        if (const Unit* carried = game.GetUnit(unit->GetTransportUnit(i)))
        {
            cargo[shown] = carried;
            mCargoSlots[shown] = i;
            ++shown;
        }
    }

    // Only the player on turn here may unload, and only that player learns
    // what the cargo is worth: a disabled button shows no tooltip.
    const bool mayUnload = unit->GetTeam() == game.GetCurrentTeam() && game.IsCurrentTeamLocalUser();
    for (int slot = 0; slot < MAX_CARGO; ++slot)
    {
        ImageButtonWidget* button = mSlotButtons[slot];
        if (!cargo[slot])
        {
            button->SetImage(PanelContent::GetImage("data/gui/halfsize_unit_icons/empty.png"));
            button->SetDisabled(true);
            button->SetTooltip("");
        }
        else
        {
            button->SetImage(PanelContent::GetImage(
                Unit::GetHalfSizeUnitIconFilename(cargo[slot]->GetUnitType(), cargo[slot]->GetTeam())));
            button->SetTooltip(CargoTooltip(cargo[slot]));
            button->SetDisabled(!mayUnload);
        }
        mSlotGroups[slot]->SnapToChildren();
    }
    SetVisible(true);
}

void UnitCargoWidget::Hide()
{
    SetVisible(false);
}

void UnitCargoWidget::StickButton(int slot)
{
    UnstickButtons();
    // This compares the transport slot each button stands for, not the button's index, so the held
    // button is the one whose icon shows that slot, even after a gone unit was skipped.
    for (int i = 0; i < MAX_CARGO; ++i)
    {
        if (mCargoSlots[i] == slot)
            mSlotButtons[i]->SetStuckDown(true);
    }
}

void UnitCargoWidget::UnstickButtons()
{
    for (ImageButtonWidget* button : mSlotButtons)
        button->SetStuckDown(false);
}

void UnitCargoWidget::ButtonWidget_Activated(ButtonWidget* button)
{
    // The transport is looked up again by id. A press is ignored when its view or the side bar is
    // gone.
    UnitView* transport = mGameView->GetUnitView(mTransportId);
    SideBarWidget* sideBar = mGameView->GetSideBarWidget();
    if (!transport || !sideBar)
        return;
    for (int slot = 0; slot < MAX_CARGO; ++slot)
    {
        // The side bar gets the transport's own slot number, not the button's position.
        if (button == mSlotButtons[slot])
            sideBar->OpenUnloadUnit(transport, mCargoSlots[slot]);
    }
}
