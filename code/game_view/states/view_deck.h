#pragma once

#include "game_view/game_view_state.h"
#include "gui/widgets/button_widget_listener.h"
#include "gui/widgets/text_menu_widget_listener.h"
#include "gui/widgets/vertical_scroll_bar_widget.h"

#include <vector>

class CardWidget;
class ClickableTextWidget;
class Deck;
class FrameWidget;
class ImageButtonWidget;
class TextMenuWidget;
class TextWidget;

namespace GameViewStates
{
    // The deck window of a campaign match: the current side's cards, seven
    // rows at a time, beside a preview of the selected one, and "Play
    // Card". A card in play is shown selected and blinking, and no other can
    // be chosen; a used card can be looked at but not played. Playing a
    // card locks the window until the match answers with the played card.
    // Escape and the close button go to the pause menu.
    class ViewDeck : public GameViewState,
                     public TextMenuWidgetListener,
                     public VerticalScrollBarWidget::Listener,
                     public ButtonWidgetListener
    {
    public:
        static const int VISIBLE_ROW_COUNT = 7;

        explicit ViewDeck(GameView* gameView);

        bool IsWindow() const override { return true; }

        void Update(float dt) override;
        bool OnKeyDown(int key, char ascii) override;
        void OnEnter() override;
        void OnExit() override;
        void TextMenuWidget_Activated(int id) override;
        void VerticalScrollBarWidget_ValueChanged(VerticalScrollBarWidget* bar, int value) override;
        void ButtonWidget_Activated(ButtonWidget* button) override;

        int GetRowCount() const { return static_cast<int>(mRows.size()); }
        int GetSelectedRow() const { return mSelectedRow; }
        const TextMenuWidget* GetList() const { return mList; }
        const VerticalScrollBarWidget* GetScrollBar() const { return mScrollBar; }
        const CardWidget* GetPreview() const { return mPreview; }
        const ClickableTextWidget* GetPlayCardButton() const { return mPlayCardButton; }
        const ImageButtonWidget* GetCloseButton() const { return mCloseButton; }
        // Null unless a card is in play.
        const TextWidget* GetInPlayLabel() const { return mInPlayLabel; }

    private:
        void PopulateRows();
        void Refresh();
        void PlayCard();
        void Back();

        const Deck* mDeck;
        TextMenuWidget* mList;
        FrameWidget* mListFrame;
        VerticalScrollBarWidget* mScrollBar;
        int mScrollOffset;
        // The deck index of each row.
        std::vector<int> mRows;
        int mSelectedRow;
        FrameWidget* mHighlightFrame;
        CardWidget* mPreview;
        ClickableTextWidget* mPlayCardButton;
        ImageButtonWidget* mCloseButton;
        TextWidget* mInPlayLabel;
    };
}
