#pragma once

#include <vector>

#include "gui/group_widget.h"
#include "gui/widgets/button_widget_listener.h"
#include "gui/widgets/text_menu_widget_listener.h"
#include "gui/widgets/vertical_scroll_bar_widget.h"

class CampaignProgress;
class CardWidget;
class CheckBoxWidget;
class FrameWidget;
class TextMenuWidget;
class TextWidget;

// The panel on which the player picks which of the campaign's cards go into
// the deck for the next mission: a list of the owned cards with a check box
// on each line, a scroll bar past twelve, the deck count and a preview of the
// selected card. Every tick goes straight into the progress; nothing is
// saved here. The creator places the panel and keeps it in its window.
class DeckBuilderScreen : public GroupWidget,
                          public TextMenuWidgetListener,
                          public VerticalScrollBarWidget::Listener,
                          public ButtonWidgetListener
{
public:
    // One line of the list.
    class VisibleRow
    {
    public:
        explicit VisibleRow(CheckBoxWidget* checkBox);
        CheckBoxWidget* GetCheckBox() const { return mCheckBox; }

    private:
        CheckBoxWidget* mCheckBox;
    };

    static const int VISIBLE_ROW_COUNT = 12;
    // Every card name has this much room; its check box stands beside it,
    // so that the longest name at 26 points is never covered.
    static const int NAME_WIDTH = 250;
    static const int MENU_POINT_SIZE = 26;

    // The progress is not owned and must outlive the panel.
    explicit DeckBuilderScreen(CampaignProgress* progress);

    void TextMenuWidget_Activated(int id) override;
    void VerticalScrollBarWidget_ValueChanged(VerticalScrollBarWidget* bar, int value) override;
    void ButtonWidget_Activated(ButtonWidget* button) override;

    int GetRowCount() const;

    const TextMenuWidget* GetMenu() const { return mMenu; }
    const VerticalScrollBarWidget* GetScrollBar() const { return mScrollBar; }
    VerticalScrollBarWidget* GetScrollBar() { return mScrollBar; }
    const std::vector<VisibleRow>& GetVisibleRows() const { return mVisibleRows; }
    int GetScrollOffset() const { return mScrollOffset; }
    int GetSelectedRow() const { return mSelectedRow; }
    const FrameWidget* GetSelectionFrame() const { return mSelectionFrame; }
    const CardWidget* GetCardPreview() const { return mCardPreview; }
    const TextWidget* GetDeckSizeText() const { return mDeckSizeText; }

private:
    DeckBuilderScreen(const DeckBuilderScreen&) = delete;
    DeckBuilderScreen& operator=(const DeckBuilderScreen&) = delete;

    void PopulateRows();
    // Shows the rows from the scroll offset on, the selection, the preview
    // and the deck count as the progress has them now.
    void Refresh();

    CampaignProgress* mProgress;
    TextMenuWidget* mMenu;
    FrameWidget* mMenuFrame;
    VerticalScrollBarWidget* mScrollBar;
    int mScrollOffset;
    // The owned card shown on each row.
    std::vector<int> mRows;
    std::vector<VisibleRow> mVisibleRows;
    // A row, not a line: it stays with its card while the list scrolls.
    int mSelectedRow;
    FrameWidget* mSelectionFrame;
    CardWidget* mCardPreview;
    TextWidget* mDeckSizeText;
};
