#pragma once

#include "game/game_types.h"
#include "game_view/game_view_state.h"
#include "gui/widgets/button_widget_listener.h"

#include <vector>

class ClickableTextWidget;
class FrameWidget;
class TextWidget;
class UnitInfoSheetWidget;

namespace GameViewStates
{
    // The window of an own factory, airport or seaport: the types it builds
    // with their prices, the sheet of the chosen type, and Buy. A type the
    // match would refuse (too dear, an occupied tile) is greyed and can
    // still be chosen to read its sheet, but not bought. The match runs on
    // meanwhile.
    class BuyUnit : public GameViewState, public ButtonWidgetListener
    {
    public:
        struct RowWidgets
        {
            RowWidgets(UnitType type, bool disabled, GroupWidget* row, TextWidget* name, TextWidget* price);

            UnitType mType;
            bool mDisabled;
            GroupWidget* mRow;
            TextWidget* mName;
            TextWidget* mPrice;
        };

        BuyUnit(GameView* gameView, int tileX, int tileY);

        bool IsWindow() const override { return true; }

        void OnEnter() override;
        void OnExit() override;
        bool OnMouseButtonDown(MouseButton button, int x, int y) override;
        bool OnKeyDown(int key, char ascii) override;
        void ButtonWidget_Activated(ButtonWidget* button) override;

        // What a building of that terrain offers, in row order; its title.
        static std::vector<UnitType> GetOfferedTypes(TerrainType terrain);
        static const char* GetTitle(TerrainType terrain);

        const std::vector<RowWidgets>& GetRows() const { return mRows; }
        unsigned long GetChosenRow() const { return mChosenRow; }
        const UnitInfoSheetWidget* GetSheet() const { return mSheet; }
        const ClickableTextWidget* GetBuyButton() const { return mBuyButton; }
        const ClickableTextWidget* GetCancelButton() const { return mCancelButton; }
        const FrameWidget* GetHighlight() const { return mHighlight; }
        const GroupWidget* GetList() const { return mList; }

    private:
        void Build();
        void Refresh();
        bool PickRow(int x, int y, unsigned long& row) const;
        void Buy();
        void Exit();

        int mTileX;
        int mTileY;
        UnitInfoSheetWidget* mSheet;
        GroupWidget* mList;
        std::vector<RowWidgets> mRows;
        FrameWidget* mHighlight;
        ClickableTextWidget* mBuyButton;
        ClickableTextWidget* mCancelButton;
        unsigned long mChosenRow;
    };
}
