/*
 * Builds and runs the buy window of a building. Build lays it out once, on entry: the list of rows
 * (each offered type with its name and price), the info sheet, Buy and Cancel, the title and a
 * canvas frame. It then centres the whole over the map above the side bar. mRows keeps each row's
 * type, whether the match refuses it, and its widgets. mChosenRow indexes mRows, and Refresh
 * redraws the highlight, the sheet, the Buy button and the colours from those two. A mouse press
 * picks a row; Buy sends the command and leaves, and Escape or Cancel leave to the turn state.
 */
#include "game_view/states/buy_unit.h"

#include "audio/audio_sys.h"
#include "game/game.h"
#include "game/map.h"
#include "game/unit.h"
#include "game_view/format_money_string.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/unit_info_sheet_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"

#include <SDL_keysym.h>

namespace
{
    const int ROW_HEIGHT = 50;
    const int ROW_WIDTH = 310;
    const int PRICE_X = 220;

    const Font* GetFont(int size)
    {
        return RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", size);
    }

    // Centred in the row, halves truncated like every centring here.
    int RowTextY(int rowY, const Widget* text)
    {
        // Example: a text 29 px high in the second row (rowY 50) gets 50 + (50 − 29) / 2 = 50 + 10
        // = 60.
        return rowY + (ROW_HEIGHT - text->GetSizeY()) / 2;
    }
}

namespace GameViewStates
{
    BuyUnit::RowWidgets::RowWidgets(UnitType type, bool disabled, GroupWidget* row, TextWidget* name,
                                    TextWidget* price)
        : mType(type), mDisabled(disabled), mRow(row), mName(name), mPrice(price)
    {
    }

    BuyUnit::BuyUnit(GameView* gameView, int tileX, int tileY)
        : GameViewState(gameView), mTileX(tileX), mTileY(tileY), mSheet(nullptr), mList(nullptr), mHighlight(nullptr),
          mBuyButton(nullptr), mCancelButton(nullptr), mChosenRow(0)
    {
    }

    std::vector<UnitType> BuyUnit::GetOfferedTypes(TerrainType terrain)
    {
        switch (terrain)
        {
        case TERRAIN_TYPE_FACTORY:
            return {UNIT_TYPE_INFANTRY, UNIT_TYPE_SNIPER,    UNIT_TYPE_FLAMETHROWER, UNIT_TYPE_TRUCK,
                    UNIT_TYPE_TANK,     UNIT_TYPE_ARTILLERY, UNIT_TYPE_ANTI_AIR};
        case TERRAIN_TYPE_AIRPORT:
            return {UNIT_TYPE_FIGHTER, UNIT_TYPE_BOMBER, UNIT_TYPE_ZEPPELIN};
        case TERRAIN_TYPE_SEAPORT:
            return {UNIT_TYPE_TRANSPORT_SHIP, UNIT_TYPE_CRUISER, UNIT_TYPE_TORPEDO_BOAT, UNIT_TYPE_BATTLESHIP};
        default:
            // Only these three terrains build units; the window must be opened on one of them.
            ASSERT(false);
            return {};
        }
    }

    const char* BuyUnit::GetTitle(TerrainType terrain)
    {
        switch (terrain)
        {
        case TERRAIN_TYPE_FACTORY: return "Factory";
        case TERRAIN_TYPE_AIRPORT: return "Airport";
        case TERRAIN_TYPE_SEAPORT: return "Sea Port";
        default: ASSERT(false); return "";
        }
    }

    void BuyUnit::OnEnter()
    {
        mGameView->SetScrollingEnabled(false);
        Build();
        mGameView->GetMapView()->SetActionIndicator(mTileX, mTileY, MapView::ACTION_INDICATOR_BUY_SELECTED);
    }

    void BuyUnit::OnExit()
    {
        mGameView->SetScrollingEnabled(true);
        mGameView->GetMapView()->ClearAllActionIndicators();
    }

    void BuyUnit::Build()
    {
        const Game& game = mGameView->GetGame();
        const TerrainType terrain = game.GetMap()->GetTerrainType(mTileX, mTileY);
        const std::vector<UnitType> types = GetOfferedTypes(terrain);

        mSheet = new UnitInfoSheetWidget();
        AddChild(mSheet);

        mList = new GroupWidget(0, 0);
        GroupWidget* list = mList;
        // Sized 0 by 0 here; Refresh frames it around the chosen row.
        mHighlight = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/white");
        mHighlight->SetColour(Colour(0.35f, 0.41f, 0.22f, 1.0f));
        list->AddChild(mHighlight);
        for (size_t i = 0; i < types.size(); ++i)
        {
            const int y = ROW_HEIGHT * static_cast<int>(i);
            GroupWidget* row = new GroupWidget(0, y);
            TextWidget* name = new TextWidget(0, 0, Unit::GetUnitTypeText(types[i]), GetFont(28));
            TextWidget* price = new TextWidget(PRICE_X, 0, FormatMoneyString(Unit::GetCost(types[i])), GetFont(24));
            name->SetY(RowTextY(y, name));
            price->SetY(RowTextY(y, price));
            row->AddChild(name);
            row->AddChild(price);
            row->SetSizeX(ROW_WIDTH);
            row->SetSizeY(ROW_HEIGHT);
            list->AddChild(row);
            // Worked out once with the match's own buy rule; Refresh and Buy read only this stored
            // flag while the window is open.
            const bool disabled = !game.CanBuyUnit(GameCommand::BuyUnit(mTileX, mTileY, types[i]));
            mRows.push_back(RowWidgets(types[i], disabled, row, name, price));
        }
        // The list is sized to its rows first, so that the metal frame wraps them with a 5 px
        // margin. It is then sized again to take in the frame, which is added at the front of the
        // children.
        list->SnapToChildren();
        FrameWidget* listFrame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
        listFrame->Frame(list, 5, 5);
        list->AddChild(listFrame, ADD_AT_FRONT);
        list->SnapToChildren();
        AddChild(list);
        list->SetX(50);

        const Team viewTeam = mGameView->GetViewTeam();
        // The sheet shows the first type before it is placed, because its size is needed for the
        // placement just below.
        mSheet->Show(mRows.front().mType, viewTeam);
        mSheet->SetX(list->GetX() + list->GetSizeX() + 32);
        // Lines up the bottom of the list with the bottom of the sheet.
        list->SetY(mSheet->GetY() + mSheet->GetSizeY() - list->GetSizeY());
        SnapToChildren();

        // The buttons sit 10 px under the window's bounds so far; Cancel is right-aligned with the
        // same bounds.
        mBuyButton = new ClickableTextWidget(GetX(), GetY() + GetSizeY() + 10, "Buy", GetFont(30));
        mBuyButton->SetListener(this);
        AddChild(mBuyButton);
        mCancelButton = new ClickableTextWidget(0, mBuyButton->GetY(), "Cancel", GetFont(30));
        mCancelButton->SetX(GetX() + GetSizeX() - mCancelButton->GetSizeX());
        mCancelButton->SetListener(this);
        AddChild(mCancelButton);

        // The title starts at the row names' x.
        TextWidget* title =
            new TextWidget(mRows.front().mName->GetX(), 0, GetTitle(terrain), GetFont(36), Colour(1.0f, 1.0f, 1.0f, 1.0f));
        AddChild(title);
        FrameWidget* titleFrame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
        titleFrame->Frame(title, 5, 5);
        AddChild(titleFrame, ADD_AT_FRONT);
        // Each SnapToChildren follows a new part, so the next frame or placement sees the grown
        // bounds; the canvas then wraps everything with 10 px.
        SnapToChildren();

        FrameWidget* canvas = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/canvas");
        canvas->Frame(this, 10, 10);
        AddChild(canvas, ADD_AT_FRONT);
        SnapToChildren();

        const RenderSys* render = RenderSys::GetSingleton();
        const int sideBarHeight = mGameView->GetSideBarWidget()->GetSizeY();
        SetX((render->GetScreenSizeX() - GetSizeX()) / 2);
        // Centred in the screen height left above the side bar. Example: screen 768, side bar 168,
        // window 400 gives (768 − 168 − 400) / 2 = 100.
        SetY((render->GetScreenSizeY() - sideBarHeight - GetSizeY()) / 2);
        Refresh();
    }

    void BuyUnit::Refresh()
    {
        // mChosenRow starts at 0, so the first row is chosen on entry.
        const RowWidgets& chosen = mRows[mChosenRow];
        mSheet->Show(chosen.mType, mGameView->GetViewTeam());
        mHighlight->Frame(chosen.mRow, 0, 0);
        mHighlight->SetVisible(true);
        mBuyButton->SetDisabled(chosen.mDisabled);
        // A greyed row stays grey even while chosen. The chosen row is white when buyable, and the
        // others are light grey.
        for (size_t i = 0; i < mRows.size(); ++i)
        {
            Colour colour(0.8f, 0.8f, 0.8f, 1.0f);
            if (mRows[i].mDisabled)
                colour = Colour(0.5f, 0.5f, 0.5f, 1.0f);
            else if (i == mChosenRow)
                colour = Colour(1.0f, 1.0f, 1.0f, 1.0f);
            mRows[i].mName->SetColour(colour);
            mRows[i].mPrice->SetColour(colour);
        }
    }

    // Leaves row untouched when no row holds the point.
    bool BuyUnit::PickRow(int x, int y, unsigned long& row) const
    {
        for (size_t i = 0; i < mRows.size(); ++i)
        {
            if (mRows[i].mRow->IsPointInside(x, y))
            {
                row = i;
                return true;
            }
        }
        return false;
    }

    bool BuyUnit::OnMouseButtonDown(MouseButton button, int x, int y)
    {
        // A press outside every row keeps the current choice. Refresh runs either way, and the
        // press then goes on to the base class's handling.
        PickRow(x, y, mChosenRow);
        Refresh();
        return GameViewState::OnMouseButtonDown(button, x, y);
    }

    bool BuyUnit::OnKeyDown(int key, char)
    {
        // Any other key is reported as not handled.
        if (key != SDLK_ESCAPE)
            return false;
        Exit();
        return true;
    }

    void BuyUnit::ButtonWidget_Activated(ButtonWidget* button)
    {
        if (button == mBuyButton)
            Buy();
        else if (button == mCancelButton)
            Exit();
    }

    void BuyUnit::Buy()
    {
        const RowWidgets& chosen = mRows[mChosenRow];
        // Pressing Buy on a greyed row does nothing, and the window stays open.
        if (chosen.mDisabled)
            return;
        AudioSys::GetSingleton()->PlaySound("data/sounds/buy.wav", false);
        GameControl control = mGameView->GetGameControl();
        control.AddCommand(GameCommand::BuyUnit(mTileX, mTileY, chosen.mType));
        // The unit stands on the map before the turn state marks it.
        control.FlushCommands();
        Exit();
    }

    void BuyUnit::Exit()
    {
        // A state already queued for the view is not overwritten by the turn state.
        if (!mGameView->IsStateQueued())
            mGameView->SetState(new TurnInProgress(mGameView));
    }
}
