/*
 * Builds and runs the deck window: a menu of seven fixed text lines scrolled over the deck, a
 * preview of the selected card, a play button and a close button, framed and centred on the
 * screen. mRows holds the deck index of each row, mScrollOffset is the row on the top line, and
 * mSelectedRow is the row in the preview; every change to the offset or the selection goes through
 * Refresh, which rebuilds the lines, the highlight, the preview and the play button from those
 * values. Playing a card sends the command and disables the window, and closing goes to the pause
 * menu.
 */
#include "game_view/states/view_deck.h"

#include "frontend/card_widget.h"
#include "game/card.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/player.h"
#include "game_view/game_view.h"
#include "game_view/states/pause_menu.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"
#include "utils/math.h"

#include <SDL.h>

namespace
{
    // The menu is forced to this width, and Refresh sets each line to the menu's width, so the
    // highlight frame spans the whole row.
    const int LIST_WIDTH = 250;
    const Colour HIGHLIGHT_COLOUR(0.35f, 0.41f, 0.22f, 1.0f);
    const Colour WHITE(1.0f, 1.0f, 1.0f, 1.0f);

    const Font* GetFont(int pointSize)
    {
        return RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", pointSize);
    }

    // A row's look by the state of its card: a used card is grey whatever
    // the pointer does, a card in play blinks.
    void ColourRow(ClickableTextWidget* row, Deck::CardState state)
    {
        switch (state)
        {
        case Deck::CARD_STATE_AVAILABLE:
            row->SetNormalColour(0.7f, 0.7f, 0.7f);
            row->SetMouseOverColour(1.0f, 1.0f, 1.0f);
            row->SetStuckDownColour(1.0f, 0.9f, 0.0f);
            row->SetBlink(false);
            break;
        // The normal and hover colours stay as the row already had them; only the stuck-down
        // colour and the blink change.
        case Deck::CARD_STATE_IN_PLAY:
            row->SetStuckDownColour(1.0f, 0.9f, 0.0f);
            row->SetBlink(true);
            break;
        case Deck::CARD_STATE_USED:
            row->SetNormalColour(0.5f, 0.5f, 0.5f);
            row->SetMouseOverColour(0.5f, 0.5f, 0.5f);
            row->SetStuckDownColour(0.5f, 0.5f, 0.5f);
            row->SetBlink(false);
            break;
        }
    }
}

namespace GameViewStates
{
    ViewDeck::ViewDeck(GameView* gameView)
        : GameViewState(gameView), mDeck(nullptr), mList(nullptr), mListFrame(nullptr), mScrollBar(nullptr),
          mScrollOffset(0), mSelectedRow(0), mHighlightFrame(nullptr), mPreview(nullptr), mPlayCardButton(nullptr),
          mCloseButton(nullptr), mInPlayLabel(nullptr)
    {
        const Game& game = mGameView->GetGame();
        // This is the deck of the side on turn, looked up through its player.
        mDeck = game.GetPlayer(game.GetCurrentTeam())->GetDeck();
        ASSERT(mDeck);

        GroupWidget* listGroup = new GroupWidget(0, 0);
        AddChild(listGroup, ADD_AT_END);
        mList = new TextMenuWidget(0, 0, GetFont(24));
        mList->SetListener(this);
        // The menu always has seven lines whose ids are their line numbers; scrolling only
        // rewrites their texts, and lines past the last card keep this empty text because Refresh
        // skips them.
        for (int line = 0; line < VISIBLE_ROW_COUNT; ++line)
            mList->AddItem("", line);
        mList->SetSizeX(LIST_WIDTH);
        mListFrame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
        mListFrame->Frame(mList, 10, 10);
        mHighlightFrame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/white");
        mHighlightFrame->SetColour(HIGHLIGHT_COLOUR);
        // The bar stands 10 to the right of the list frame and is as tall as it, with a maximum of
        // 0 until the rows are known.
        mScrollBar = VerticalScrollBarWidget::Create(mListFrame->GetX() + mListFrame->GetSizeX() + 10,
                                                     mListFrame->GetY(), mListFrame->GetSizeY(), 0,
                                                     "data/gui/scrollbars/test2");
        mScrollBar->SetListener(this);
        listGroup->AddChild(mListFrame, ADD_AT_END);
        listGroup->AddChild(mHighlightFrame, ADD_AT_END);
        listGroup->AddChild(mList, ADD_AT_END);
        listGroup->AddChild(mScrollBar, ADD_AT_END);
        listGroup->SnapToChildren();

        TextWidget* title = new TextWidget(0, 0, "Your Deck", GetFont(36), WHITE);
        AddChild(title, ADD_AT_END);

        mPreview = new CardWidget(0, 0);
        // The preview sits 8 right of the list group and 24 below the title; the list group is
        // then centred on it vertically, e.g. a 400 high preview and a 300 high list put the list
        // 50 below the preview's top.
        mPreview->SetX(listGroup->GetX() + listGroup->GetSizeX() + 8);
        mPreview->SetY(title->GetY() + title->GetSizeY() + 24);
        AddChild(mPreview, ADD_AT_END);
        listGroup->SetY(mPreview->GetY() + (mPreview->GetSizeY() - listGroup->GetSizeY()) / 2);

        SnapToChildren();
        // The title is centred only after the snap, when the width covers both the list and the
        // preview.
        title->SetX(GetX() + (GetSizeX() - title->GetSizeX()) / 2);
        FrameWidget* titleFrame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
        titleFrame->Frame(title, 150, 0);
        AddChild(titleFrame, ADD_AT_FRONT);

        mPlayCardButton = new ClickableTextWidget(0, 0, "Play Card", GetFont(30));
        mPlayCardButton->SetListener(this);
        // The button is right-aligned under the preview, 8 below it.
        mPlayCardButton->SetX(mPreview->GetX() + mPreview->GetSizeX() - mPlayCardButton->GetSizeX());
        mPlayCardButton->SetY(mPreview->GetY() + mPreview->GetSizeY() + 8);
        AddChild(mPlayCardButton, ADD_AT_END);
        SnapToChildren();

        FrameWidget* background = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/canvas");
        background->Frame(this, 10, 10);
        AddChild(background, ADD_AT_FRONT);

        mCloseButton = new ImageButtonWidget(
            0, 0, RenderSys::GetSingleton()->GetImageManager()->GetImage("data/gui/close.png"));
        mCloseButton->SetTooltip("Close");
        mCloseButton->SetListener(this);
        mCloseButton->SetKeyboardShortcut(SDLK_ESCAPE, false, false, false);
        // The close button is placed 16 in from the canvas frame's top right corner.
        mCloseButton->SetX(background->GetX() + background->GetSizeX() - mCloseButton->GetSizeX() - 16);
        mCloseButton->SetY(background->GetY() + 16);
        AddChild(mCloseButton, ADD_AT_END);
        SnapToChildren();

        const RenderSys* renderSys = RenderSys::GetSingleton();
        // Centring comes last, once the size is final; e.g. a 600 wide window on an 800 wide
        // screen starts at x 100.
        SetX((renderSys->GetScreenSizeX() - GetSizeX()) / 2);
        SetY((renderSys->GetScreenSizeY() - GetSizeY()) / 2);

        PopulateRows();
        // The bar's range is the possible top rows: 10 cards give 0 to 3, and seven or fewer give
        // 0, a case in which Refresh hides the bar.
        mScrollBar->SetMaxValue(Max(0, GetRowCount() - VISIBLE_ROW_COUNT));

        // One card at a time: the card in play is the selection, and no
        // other can be chosen while it lasts.
        for (int row = 0; row < GetRowCount(); ++row)
        {
            if (mDeck->GetCardState(mRows[row]) != Deck::CARD_STATE_IN_PLAY)
                continue;
            mSelectedRow = row;
            // With the list disabled, clicks on rows cannot move the selection off the card in
            // play.
            mList->SetDisabled(true);
            mInPlayLabel = new TextWidget(0, 0, "In Play", GetFont(20), WHITE);
            mInPlayLabel->SetBlinking(true);
            mInPlayLabel->SetX(mPreview->GetX() + (mPreview->GetSizeX() - mInPlayLabel->GetSizeX()) / 2);
            mInPlayLabel->SetY(mPreview->GetY() + mPreview->GetSizeY() - mInPlayLabel->GetSizeY() - 8);
            AddChild(mInPlayLabel, ADD_AT_END);
            break;
        }
        // The selection starts at row 0, so a deck with cards opens on its first card when none is
        // in play.
        Refresh();
    }

    void ViewDeck::PopulateRows()
    {
        // Every card gets a row in deck order, used and in-play cards included.
        mRows.clear();
        for (int card = 0; card < mDeck->GetCardCount(); ++card)
            mRows.push_back(card);
    }

    void ViewDeck::Refresh()
    {
        const int rowCount = GetRowCount();
        mScrollBar->SetVisible(rowCount > VISIBLE_ROW_COUNT);
        mHighlightFrame->SetVisible(false);

        // An empty deck leaves row 0 out of range, so the preview hides and nothing can be played.
        if (mSelectedRow >= 0 && mSelectedRow < rowCount)
        {
            mPreview->Show(mDeck->GetCard(mRows[mSelectedRow]));
            // The play button stays enabled only while the match would accept this very card.
            mPlayCardButton->SetDisabled(
                !mGameView->GetGame().CanPlayCard(GameCommand::PlayCard(mRows[mSelectedRow])));
        }
        else
        {
            mPreview->Hide();
            mPlayCardButton->SetDisabled(true);
        }

        for (int line = 0; line < VISIBLE_ROW_COUNT; ++line)
        {
            // Line n shows row offset plus n; e.g. offset 3 puts rows 3 to 9 on the seven lines.
            const int row = mScrollOffset + line;
            if (row >= rowCount)
                continue;
            ClickableTextWidget* item = mList->GetItemWidget(line);
            item->SetText(mDeck->GetCard(mRows[row])->GetName());
            ColourRow(item, mDeck->GetCardState(mRows[row]));
            item->SetSizeX(mList->GetSizeX());
            // The selected row is stuck down and framed only while it is scrolled into view;
            // otherwise the highlight stays hidden from above.
            item->SetStuckDown(row == mSelectedRow);
            if (row == mSelectedRow)
            {
                mHighlightFrame->Frame(item, 0, 0);
                mHighlightFrame->SetVisible(true);
            }
        }
    }

    void ViewDeck::Update(float dt)
    {
        // A locked list still blinks its card in play.
        const bool listDisabled = mList->IsDisabled();
        mList->SetDisabled(false);
        GameViewState::Update(dt);
        // The lock is restored at once, so input handled outside Update still finds the list
        // disabled.
        mList->SetDisabled(listDisabled);
    }

    bool ViewDeck::OnKeyDown(int key, char ascii)
    {
        if (key == SDLK_ESCAPE)
        {
            Back();
            return true;
        }
        return GameViewState::OnKeyDown(key, ascii);
    }

    void ViewDeck::OnEnter()
    {
    }

    void ViewDeck::OnExit()
    {
    }

    void ViewDeck::TextMenuWidget_Activated(int id)
    {
        if (mScrollOffset + id >= GetRowCount())
            return;
        mSelectedRow = mScrollOffset + id;
        Refresh();
    }

    void ViewDeck::VerticalScrollBarWidget_ValueChanged(VerticalScrollBarWidget*, int value)
    {
        // An unchanged value skips the rebuild.
        if (value == mScrollOffset)
            return;
        mScrollOffset = value;
        Refresh();
    }

    void ViewDeck::ButtonWidget_Activated(ButtonWidget* button)
    {
        if (button == mPlayCardButton)
            PlayCard();
        else if (button == mCloseButton)
            Back();
    }

    void ViewDeck::PlayCard()
    {
        // The match answers with the played card, and the battle screen
        // shows it; nothing here may be clicked meanwhile.
        GameControl control = mGameView->GetGameControl();
        // The selected row is in range whenever this button can be pressed, because Refresh
        // disables the button otherwise.
        control.AddCommand(GameCommand::PlayCard(mRows[mSelectedRow]));
        mGameView->SetUpdateGame(true);
        SetDisabled(true);
    }

    void ViewDeck::Back()
    {
        // Escape and the close button both end here, in the pause menu rather than on the map.
        mGameView->SetState(new PauseMenu(mGameView, false));
    }
}
