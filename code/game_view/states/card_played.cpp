/*
 * Shows the card the current team has just played. The card is centred on the screen, with a title
 * above and an Ok button below, all inside a metal frame, and the constructor builds the whole
 * window. While it shows, scrolling and the match's updates are off. Leaving turns both back on
 * and makes the map visible. Ok replaces this state with the turn state.
 */
#include "game_view/states/card_played.h"

#include "frontend/card_widget.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/player.h"
#include "game_view/game_view.h"
#include "game_view/states/turn_in_progress.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"

namespace GameViewStates
{
    CardPlayed::CardPlayed(GameView* gameView, const GameEvent::CardPlayed& event)
        : GameViewState(gameView), mEvent(event), mPreview(nullptr), mOkButton(nullptr)
    {
        const Game& game = mGameView->GetGame();
        const RenderSys* renderSys = RenderSys::GetSingleton();
        FontManager* fonts = renderSys->GetFontManager();

        mPreview = new CardWidget(0, 0);
        // The card is looked up by the event's index in the current team's deck, so the index must
        // hold for that deck when the state is built.
        mPreview->Show(game.GetPlayer(game.GetCurrentTeam())->GetDeck()->GetCard(mEvent.GetIndex()));
        mPreview->SetX((renderSys->GetScreenSizeX() - mPreview->GetSizeX()) / 2);
        mPreview->SetY((renderSys->GetScreenSizeY() - mPreview->GetSizeY()) / 2);
        AddChild(mPreview, ADD_AT_END);

        TextWidget* title = new TextWidget(mPreview->GetX(), 0, "Card Played:", fonts->GetFont("typewriter", 28));
        // The title sits 12 px above the card and is left-aligned with it.
        title->SetY(mPreview->GetY() - title->GetSizeY() - 12);
        AddChild(title, ADD_AT_END);

        mOkButton = new ClickableTextWidget(0, 0, "Ok", fonts->GetFont("typewriter", 24));
        mOkButton->SetListener(this);
        mOkButton->SetX((renderSys->GetScreenSizeX() - mOkButton->GetSizeX()) / 2);
        // Centred across the screen and 12 px below the card, independent of the title's x.
        mOkButton->SetY(mPreview->GetY() + mPreview->GetSizeY() + 12);
        AddChild(mOkButton, ADD_AT_END);
        // Sized to the card, title and button before framing, so the metal frame wraps all three
        // with margins of 20 and 10.
        SnapToChildren();

        FrameWidget* frame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
        frame->Frame(this, 20, 10);
        AddChild(frame, ADD_AT_FRONT);
        // Sized again so the window's bounds include the frame.
        SnapToChildren();
    }

    void CardPlayed::OnEnter()
    {
        mGameView->SetScrollingEnabled(false);
        mGameView->SetUpdateGame(false);
    }

    void CardPlayed::OnExit()
    {
        mGameView->SetScrollingEnabled(true);
        mGameView->SetUpdateGame(true);
        mGameView->SetMapVisible(true);
    }

    void CardPlayed::ButtonWidget_Activated(ButtonWidget* button)
    {
        if (button == mOkButton)
            mGameView->SetState(new TurnInProgress(mGameView));
    }
}
