#include "game_view/states/card_received.h"

#include "frontend/card_widget.h"
#include "game/campaign_progress.h"
#include "game/game.h"
#include "game_view/game_view.h"
#include "game_view/states/turn_in_progress.h"
#include "gui/gui.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"

namespace GameViewStates
{
    CardReceived::CardReceived(GameView* gameView, const GameEvent::CardReceived& event)
        : GameViewState(gameView), mEvent(event), mPreview(nullptr)
    {
        const RenderSys* renderSys = RenderSys::GetSingleton();
        mPreview = new CardWidget(0, 0);
        mPreview->Show(mGameView->GetGame().GetCampaignProgress()->GetCard(mEvent.GetIndex()));
        mPreview->SetX((renderSys->GetScreenSizeX() - mPreview->GetSizeX()) / 2);
        mPreview->SetY((renderSys->GetScreenSizeY() - mPreview->GetSizeY()) / 2);
        AddChild(mPreview, ADD_AT_END);

        TextWidget* title = new TextWidget(0, 20, "Card Received",
                                           renderSys->GetFontManager()->GetFont("typewriter", 48));
        title->SetX((renderSys->GetScreenSizeX() - title->GetSizeX()) / 2);
        AddChild(title, ADD_AT_END);
    }

    void CardReceived::OnEnter()
    {
        mGameView->SetScrollingEnabled(false);
        Gui::GetSingleton()->ShowMousePointer(true);
        mGameView->SetUpdateGame(false);
    }

    void CardReceived::OnExit()
    {
        mGameView->SetScrollingEnabled(true);
        mGameView->SetUpdateGame(true);
    }

    bool CardReceived::OnMouseButtonDown(MouseButton button, int x, int y)
    {
        if (button != MOUSE_BUTTON_LEFT)
            return GameViewState::OnMouseButtonDown(button, x, y);
        mGameView->SetState(new TurnInProgress(mGameView));
        return true;
    }
}
