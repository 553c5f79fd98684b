/*
 * Shows a card just added to the campaign, centred, with a large title at the top on a dark
 * translucent band; the constructor builds it all. While it shows, scrolling and the match's
 * updates are off and the mouse pointer is shown. Leaving turns scrolling and updates back on but
 * does not touch the pointer. A left press anywhere sets the turn state, and other buttons go to
 * the base handling.
 */
#include "game_view/states/card_received.h"

#include "frontend/card_widget.h"
#include "game/campaign_progress.h"
#include "game/game.h"
#include "game_view/game_view.h"
#include "game_view/states/turn_in_progress.h"
#include "gui/gui.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"

namespace
{
    const float TITLE_BAND_ALPHA = 0.6f;
    const int TITLE_BAND_MARGIN = 24;
}

namespace GameViewStates
{
    CardReceived::CardReceived(GameView* gameView, const GameEvent::CardReceived& event)
        : GameViewState(gameView), mEvent(event), mPreview(nullptr)
    {
        const RenderSys* renderSys = RenderSys::GetSingleton();
        mPreview = new CardWidget(0, 0);
        // The card comes from the campaign progress by the event's index, not from a player's
        // deck.
        mPreview->Show(mGameView->GetGame().GetCampaignProgress()->GetCard(mEvent.GetIndex()));
        mPreview->SetX((renderSys->GetScreenSizeX() - mPreview->GetSizeX()) / 2);
        mPreview->SetY((renderSys->GetScreenSizeY() - mPreview->GetSizeY()) / 2);
        AddChild(mPreview, ADD_AT_END);

        TextWidget* title = new TextWidget(0, 20, "Card Received",
                                           renderSys->GetFontManager()->GetFont("typewriter", 48));
        // Centred across the screen at 20 px from the top, independent of the card.
        title->SetX((renderSys->GetScreenSizeX() - title->GetSizeX()) / 2);
        // The grey title is hard to read over a sunlit map: it stands on a
        // band of translucent black, as the dialog panel's text does on its
        // black panel.
        FrameWidget* band = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/white");
        band->SetColour(Colour(0.0f, 0.0f, 0.0f, TITLE_BAND_ALPHA));
        // The band is framed around the title with a 24 px margin across and none up or down.
        band->Frame(title, TITLE_BAND_MARGIN, 0);
        // The band is added before the title, so the title comes after it among the children.
        AddChild(band, ADD_AT_END);
        AddChild(title, ADD_AT_END);
    }

    void CardReceived::OnEnter()
    {
        mGameView->SetScrollingEnabled(false);
        // The pointer is shown outright, since a click is the only way to leave.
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
        // A left press on any point, the card included, closes the window and is reported as
        // handled.
        mGameView->SetState(new TurnInProgress(mGameView));
        return true;
    }
}
