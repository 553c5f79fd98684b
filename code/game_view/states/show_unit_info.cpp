/*
 * Shows one unit type's info sheet, centred above the side bar, with a close button in its
 * top-right corner. The button also answers Escape, and either way the battle screen goes back to
 * the turn state.
 */
#include "game_view/states/show_unit_info.h"

#include "game_view/game_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/unit_info_sheet_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

#include <SDL_keysym.h>

namespace GameViewStates
{
    ShowUnitInfo::ShowUnitInfo(GameView* gameView, UnitType type, Team team)
        : GameViewState(gameView), mSheet(nullptr), mCloseButton(nullptr)
    {
        mSheet = new UnitInfoSheetWidget();
        AddChild(mSheet);
        mSheet->Show(type, team);
        const RenderSys* render = RenderSys::GetSingleton();
        const int sideBarHeight = gameView->GetSideBarWidget()->GetSizeY();
        // Placed after Show, using the sheet's size at that point.
        mSheet->SetX((render->GetScreenSizeX() - mSheet->GetSizeX()) / 2);
        mSheet->SetY((render->GetScreenSizeY() - sideBarHeight - mSheet->GetSizeY()) / 2);

        mCloseButton = new ImageButtonWidget(0, 0, render->GetImageManager()->GetImage("data/gui/close.png"));
        mCloseButton->SetTooltip("Close");
        mCloseButton->SetListener(this);
        mCloseButton->SetKeyboardShortcut(SDLK_ESCAPE, false, false, false);
        // The button is inset 16 pixels from the sheet's right and top edges. For example, a sheet
        // at x 200 that is 500 wide, with a 32-wide button, puts the button at x 652.
        mCloseButton->SetX(mSheet->GetX() + mSheet->GetSizeX() - mCloseButton->GetSizeX() - 16);
        mCloseButton->SetY(mSheet->GetY() + 16);
        AddChild(mCloseButton);
    }

    void ShowUnitInfo::ButtonWidget_Activated(ButtonWidget* button)
    {
        // Only the close button leads out.
        if (button == mCloseButton)
            Exit();
    }

    void ShowUnitInfo::Exit()
    {
        mGameView->SetState(new TurnInProgress(mGameView));
    }
}
