#pragma once

#include "game/game_types.h"
#include "game_view/game_view_state.h"
#include "gui/widgets/button_widget_listener.h"

class ImageButtonWidget;
class UnitInfoSheetWidget;

namespace GameViewStates
{
    // The sheet of a unit type in one team's colours, over the battle
    // screen until the player closes it (the close button or Escape). Clicks
    // elsewhere do nothing meanwhile. The match runs on.
    class ShowUnitInfo : public GameViewState, public ButtonWidgetListener
    {
    public:
        ShowUnitInfo(GameView* gameView, UnitType type, Team team);

        bool IsWindow() const override { return true; }

        void ButtonWidget_Activated(ButtonWidget* button) override;

        const UnitInfoSheetWidget* GetSheet() const { return mSheet; }
        const ImageButtonWidget* GetCloseButton() const { return mCloseButton; }

    private:
        void Exit();

        UnitInfoSheetWidget* mSheet;
        ImageButtonWidget* mCloseButton;
    };
}
