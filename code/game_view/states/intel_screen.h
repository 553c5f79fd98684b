#pragma once

#include "game_view/game_view_state.h"
#include "gui/widgets/button_widget_listener.h"
#include "gui/widgets/vertical_scroll_bar_widget.h"

#include <string>

class ImageButtonWidget;
class TextWidget;

namespace GameViewStates
{
    // The two sides of the stopped match side by side: cities, income,
    // funds, production buildings, the total of units and the units of each
    // type, fifteen rows at a time with a scroll bar. What the viewing side
    // cannot know is hidden: the other side's funds always, its unit counts
    // under fog of war. Computed once; the close button (or Escape) goes
    // back to the pause menu.
    class IntelScreen : public GameViewState, public VerticalScrollBarWidget::Listener, public ButtonWidgetListener
    {
    public:
        static const int ROW_COUNT = 21;
        static const int COLUMN_COUNT = 3;
        static const int VISIBLE_ROW_COUNT = 15;

        explicit IntelScreen(GameView* gameView);

        bool IsWindow() const override { return true; }

        void OnEnter() override;
        void OnExit() override;
        void VerticalScrollBarWidget_ValueChanged(VerticalScrollBarWidget* bar, int value) override;
        void ButtonWidget_Activated(ButtonWidget* button) override;

        // Column 0 is the row's label, 1 the allies', 2 the axis'.
        const std::string& GetCell(int row, int column) const;
        const TextWidget* GetCellWidget(int visibleRow, int column) const
        {
            return mCellWidgets[visibleRow][column];
        }
        const VerticalScrollBarWidget* GetScrollBar() const { return mScrollBar; }
        const ImageButtonWidget* GetCloseButton() const { return mCloseButton; }

    private:
        void FillCells();
        // A cell outside the table is a broken internal rule.
        void SetCell(int row, int column, const std::string& text);
        void SetCell(int row, int column, int value);
        void Refresh();
        void Exit();

        std::string mCells[ROW_COUNT][COLUMN_COUNT];
        TextWidget* mCellWidgets[VISIBLE_ROW_COUNT][COLUMN_COUNT];
        int mScrollOffset;
        VerticalScrollBarWidget* mScrollBar;
        ImageButtonWidget* mCloseButton;
    };
}
