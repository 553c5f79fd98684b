/*
 * Lets the player choose which campaign cards go into the deck. A fixed set of menu lines, each
 * with its own check box, is reused as a window over the card list, and the scroll offset maps a
 * line to a row and a row to a card index. Refresh rewrites every line, the selection frame, the
 * card preview and the deck size from the progress object. Each handler therefore only changes the
 * offset, the selection or the deck contents, then refreshes. Deck membership is held by the
 * progress object, which the screen reaches through a pointer.
 */
#include "frontend/deck_builder_screen.h"

#include <string>

#include "frontend/card_widget.h"
#include "game/campaign_progress.h"
#include "game/card.h"
#include "gui/widgets/check_box_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"
#include "utils/math.h"

namespace
{
    const Colour SELECTION_COLOUR(0.35f, 0.41f, 0.22f, 1.0f);
    const Colour WHITE(1.0f, 1.0f, 1.0f, 1.0f);
    const int TITLE_Y = -75;
}

DeckBuilderScreen::VisibleRow::VisibleRow(CheckBoxWidget* checkBox)
    : mCheckBox(checkBox)
{
}

DeckBuilderScreen::DeckBuilderScreen(CampaignProgress* progress)
    : GroupWidget(0, 0), mProgress(progress), mMenu(nullptr), mMenuFrame(nullptr), mScrollBar(nullptr),
      mScrollOffset(0), mSelectedRow(0), mSelectionFrame(nullptr), mCardPreview(nullptr), mDeckSizeText(nullptr)
{
    FontManager* fonts = RenderSys::GetSingleton()->GetFontManager();

    mMenu = new TextMenuWidget(0, 0, fonts->GetFont("typewriter", MENU_POINT_SIZE));
    mMenu->SetListener(this);
    // Each line's item id is its line index, which TextMenuWidget_Activated turns back into a row
    // by adding the scroll offset.
    for (int line = 0; line < VISIBLE_ROW_COUNT; ++line)
    {
        mMenu->AddItem("", line);
        CheckBoxWidget* checkBox = new CheckBoxWidget(0, 0);
        checkBox->SetListener(this);
        mVisibleRows.push_back(VisibleRow(checkBox));
        mMenu->AddChild(checkBox, ADD_AT_END);
    }
    // The menu is wide enough for the name column plus one check box.
    mMenu->SetSizeX(NAME_WIDTH + mVisibleRows.front().GetCheckBox()->GetSizeX());

    mMenuFrame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
    mMenuFrame->Frame(mMenu, 10, 10);

    mSelectionFrame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/white");
    mSelectionFrame->SetColour(SELECTION_COLOUR);

    // Placed 10 pixels right of the frame and made as tall as it.
    mScrollBar = VerticalScrollBarWidget::Create(mMenuFrame->GetX() + mMenuFrame->GetSizeX() + 10,
                                                 mMenuFrame->GetY(), mMenuFrame->GetSizeY(), 0,
                                                 "data/gui/scrollbars/test2");
    mScrollBar->SetListener(this);

    AddChild(mMenuFrame, ADD_AT_END);
    AddChild(mSelectionFrame, ADD_AT_END);
    AddChild(mMenu, ADD_AT_END);
    AddChild(mScrollBar, ADD_AT_END);

    mCardPreview = new CardWidget(0, 0);
    mCardPreview->SetX(mMenu->GetX() + mMenu->GetSizeX() + 72);
    mCardPreview->SetY(mMenu->GetY() + (mMenu->GetSizeY() - mCardPreview->GetSizeY()) / 2);
    AddChild(mCardPreview, ADD_AT_END);

    mDeckSizeText = new TextWidget(0, 0, "Deck Size: X/X", fonts->GetFont("typewriter", 24), WHITE);
    mDeckSizeText->SetX(mMenu->GetX());
    mDeckSizeText->SetY(mMenu->GetY() - mDeckSizeText->GetSizeY() - 16);
    AddChild(mDeckSizeText, ADD_AT_END);

    PopulateRows();
    // The bar scrolls only as far as the last full window: with 14 cards and 10 visible lines its
    // values run 0 to 4, and with fewer cards than lines it stays at 0.
    mScrollBar->SetMaxValue(Max(0, GetRowCount() - VISIBLE_ROW_COUNT));
    Refresh();

    // 75 pixels up leaves room for the deck size line in a face with short
    // lines; in a taller face the title goes further up rather than onto it.
    TextWidget* title = new TextWidget(0, TITLE_Y, "Build Deck", fonts->GetFont("typewriter", 32), WHITE);
    title->SetY(Min(TITLE_Y, mDeckSizeText->GetY() - title->GetSizeY()));
    AddChild(title, ADD_AT_END);

    // The canvas background is sized to everything built so far and put behind it; the group is
    // then snapped again to take in the background's margin.
    SnapToChildren();
    FrameWidget* background = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/canvas");
    background->Frame(this, 10, 10);
    AddChild(background, ADD_AT_FRONT);
    SnapToChildren();
}

void DeckBuilderScreen::PopulateRows()
{
    // Every card index of the progress becomes a row, in order; rows hold card indices rather than
    // cards.
    mRows.clear();
    for (int card = 0; card < mProgress->GetCardCount(); ++card)
        mRows.push_back(card);
}

int DeckBuilderScreen::GetRowCount() const
{
    return static_cast<int>(mRows.size());
}

void DeckBuilderScreen::Refresh()
{
    const int rowCount = GetRowCount();
    mScrollBar->SetVisible(rowCount > VISIBLE_ROW_COUNT);
    // Hidden until the loop finds the selected row on screen, so a selection scrolled out of view
    // shows no frame.
    mSelectionFrame->SetVisible(false);

    // With no cards, the default selection of row 0 falls outside the rows and the preview is
    // hidden.
    if (mSelectedRow >= 0 && mSelectedRow < rowCount)
        mCardPreview->Show(mProgress->GetCard(mRows[mSelectedRow]));
    else
        mCardPreview->Hide();

    for (int line = 0; line < VISIBLE_ROW_COUNT; ++line)
    {
        const int row = line + mScrollOffset;
        ClickableTextWidget* item = mMenu->GetItemWidget(line);
        CheckBoxWidget* checkBox = mVisibleRows[line].GetCheckBox();
        // Every box sits on its line, so that one hidden on an empty line
        // lies where a player would click.
        checkBox->SetX(mMenu->GetX() + mMenu->GetSizeX() - checkBox->GetSizeX());
        checkBox->SetY(item->GetY() + item->GetSizeY() / 2 - checkBox->GetSizeY() / 2);
        // Lines past the last card keep their box in place but hidden, and skip the text update.
        checkBox->SetVisible(row < rowCount);
        if (row >= rowCount)
            continue;

        item->SetText(mProgress->GetCard(mRows[row])->GetName());
        item->SetSizeX(mMenu->GetSizeX());
        item->SetStuckDown(row == mSelectedRow);
        if (row == mSelectedRow)
        {
            mSelectionFrame->Frame(item, 0, 0);
            mSelectionFrame->SetVisible(true);
        }
        // The box state is read back from the progress on every refresh, not kept from the click.
        checkBox->SetChecked(mProgress->IsCardInDeck(mRows[row]));
    }

    mDeckSizeText->SetText("Deck Size: " + std::to_string(mProgress->GetCurrentDeckSize()) + "/" +
                           std::to_string(mProgress->GetMaxDeckSize()));
    // Right-aligned to the menu's edge, since the text's width changes with the counts.
    mDeckSizeText->SetX(mMenu->GetX() + mMenu->GetSizeX() - mDeckSizeText->GetSizeX());
}

void DeckBuilderScreen::TextMenuWidget_Activated(int id)
{
    // Clicks on empty lines below the last card are ignored.
    if (id + mScrollOffset >= GetRowCount())
        return;
    mSelectedRow = id + mScrollOffset;
    Refresh();
}

void DeckBuilderScreen::VerticalScrollBarWidget_ValueChanged(VerticalScrollBarWidget*, int value)
{
    // A repeated value changes nothing and skips the refresh.
    if (value == mScrollOffset)
        return;
    mScrollOffset = value;
    Refresh();
}

void DeckBuilderScreen::ButtonWidget_Activated(ButtonWidget* button)
{
    for (int line = 0; line < VISIBLE_ROW_COUNT; ++line)
    {
        CheckBoxWidget* checkBox = mVisibleRows[line].GetCheckBox();
        if (checkBox != button)
            continue;
        const int row = line + mScrollOffset;
        if (row >= GetRowCount())
            return;
        // A full deck refuses the card; the refresh then shows the box empty
        // again.
        mProgress->SetCardInDeck(mRows[row], checkBox->IsChecked());
        // Selecting the clicked card's row also refreshes, which shows its preview and the deck
        // state as the progress stored it.
        TextMenuWidget_Activated(line);
        return;
    }
}
