/*
 * Lets a person pick where one cargo slot of a transport comes out. On entry the slot's cargo
 * button is held down, the side bar shows the transport's tile and unit, and each neighbouring
 * tile the match would accept for this slot is marked; OnExit undoes all of that. A left click on
 * an accepted neighbour sends the unload once, and Escape hands the transport back to
 * UnitSelected.
 */
#include "game_view/states/unload_unit.h"

#include "game/game.h"
#include "game/map.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/unit_selected.h"
#include "game_view/unit_view.h"
#include "utils/assert.h"

#include <SDL_keysym.h>

namespace GameViewStates
{
    UnloadUnit::UnloadUnit(GameView* gameView, UnitView* transport, int slot)
        : GameViewState(gameView), mTransport(transport), mSlot(slot), mSent(false)
    {
    }

    const Unit* UnloadUnit::GetTransport() const
    {
        // The match is asked by id on every call, and callers treat a null answer as a transport
        // that is no longer there.
        return mGameView->GetGame().GetUnit(mTransport->GetUnitId());
    }

    void UnloadUnit::OnEnter()
    {
        const Unit* transport = GetTransport();
        // Entry needs a live transport, since every mark below is placed around its tile.
        ASSERT(transport);
        SideBarWidget* sideBar = mGameView->GetSideBarWidget();
        sideBar->StickCargoButton(mSlot);
        MapView* mapView = mGameView->GetMapView();
        mapView->ClearAllActionIndicators();
        sideBar->ShowTerrainInfo(transport->GetTileX(), transport->GetTileY());
        sideBar->ShowUnitInfo(transport);
        // Each direction is asked for this very slot: the match's own list
        // of unloads speaks for the first slot only.
        const Game& game = mGameView->GetGame();
        for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
        {
            const GameCommand::UnloadUnitFromTransport command(transport->GetUnitId(), mSlot,
                                                               static_cast<Direction>(direction));
            if (!game.CanUnloadUnitFromTransport(command))
                continue;
            int tileX = 0;
            int tileY = 0;
            // The marked tile is found from the transport's tile and the direction, the same
            // relation the click handler turns back into a direction.
            Map::GetNextTile(transport->GetTileX(), transport->GetTileY(), static_cast<Direction>(direction), tileX,
                             tileY);
            mapView->SetActionIndicator(tileX, tileY, MapView::ACTION_INDICATOR_UNLOAD);
        }
        mapView->SetActionIndicator(transport->GetTileX(), transport->GetTileY(), MapView::ACTION_INDICATOR_SELECTED);
    }

    void UnloadUnit::OnExit()
    {
        SideBarWidget* sideBar = mGameView->GetSideBarWidget();
        sideBar->UnstickCargoButtons();
        mGameView->GetMapView()->ClearAllActionIndicators();
        sideBar->HideTerrainInfo();
        sideBar->HideUnitInfo();
    }

    bool UnloadUnit::OnMouseButtonDown(MouseButton button, int x, int y)
    {
        // Only the left button chooses a tile; other buttons get the shared state handling.
        if (button != MOUSE_BUTTON_LEFT)
            return GameViewState::OnMouseButtonDown(button, x, y);
        const Unit* transport = GetTransport();
        int tileX = 0;
        int tileY = 0;
        // A click off the map, with the transport gone or with an unload already sent, is left
        // unhandled.
        if (mSent || !transport || !mGameView->GetMapView()->Pick(x, y, tileX, tileY))
            return false;
        const Direction direction = Map::GetDirection(transport->GetTileX(), transport->GetTileY(), tileX, tileY);
        if (direction == DIRECTION_NONE)
            return false;
        // The match answers with the unload, which the screen shows.
        const GameCommand::UnloadUnitFromTransport command(transport->GetUnitId(), mSlot, direction);
        // An unmarked neighbour meets the same check that kept it unmarked, so clicking it is
        // refused here too.
        if (!mGameView->GetGame().CanUnloadUnitFromTransport(command))
            return false;
        mGameView->GetGameControl().AddCommand(command);
        mSent = true;
        return true;
    }

    bool UnloadUnit::OnKeyDown(int key, char ascii)
    {
        if (key != SDLK_ESCAPE)
            return GameViewState::OnKeyDown(key, ascii);
        Cancel();
        return true;
    }

    void UnloadUnit::Cancel()
    {
        // The slot choice is dropped, and the transport's view goes to a fresh UnitSelected state.
        mGameView->SetState(new UnitSelected(mGameView, mTransport));
    }
}
