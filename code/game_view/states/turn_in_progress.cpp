/*
 * Drives the resting state of a turn. OnEnter enables the side-bar controls that suit whose turn
 * it is, and SetActionIndicators marks the map. The mouse and key handlers turn a click on a mark
 * into the next state (UnitSelected, BuyUnit, ShowUnitInfo), or Escape into the pause menu. Update
 * keeps fog of war current, watches for a lost connection and lets mAttackRange take over the
 * marks; RefreshMarks redraws whichever of the two is showing. OnExit disables every side-bar
 * control and clears the marks.
 */
#include "game_view/states/turn_in_progress.h"

#include "game/game.h"
#include "game/map.h"
#include "game/player.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/buy_unit.h"
#include "game_view/states/pause_menu.h"
#include "game_view/states/show_unit_info.h"
#include "game_view/states/unit_selected.h"
#include "gui/gui.h"
#include "gui/widgets/input_state.h"

namespace
{

    // True only when the side on turn is a computer player; a person at another computer counts as
    // false, so that turn keeps the pointer and the Menu button.
    bool IsComputersTurn(const Game& game)
    {
        return game.GetPlayer(game.GetCurrentTeam())->GetType() == Player::TYPE_CPU;
    }
}

namespace GameViewStates
{
    TurnInProgress::TurnInProgress(GameView* gameView) : GameViewState(gameView), mAttackRange(gameView)
    {
    }

    void TurnInProgress::OnEnter()
    {
        const Game& game = mGameView->GetGame();
        mGameView->SetScrollingEnabled(true);
        // Through the computer's turn the pointer stays hidden from the
        // banner on: there is nothing to point at.
        if (!IsComputersTurn(game))
            Gui::GetSingleton()->ShowMousePointer(true);
        SetActionIndicators();
        SideBarWidget* sideBar = mGameView->GetSideBarWidget();
        // End Turn, the unit cycle buttons and the grid toggle are offered only in the turn of a
        // person at this computer.
        if (game.IsCurrentTeamLocalUser())
        {
            sideBar->EnableEndTurnButton();
            sideBar->EnableCycleUnitButtons(nullptr);
            sideBar->EnableToggleGridButton();
        }
        // Unlike those buttons, Menu is also enabled in a network opponent's turn, and OnKeyDown
        // lets Escape follow whatever this decides.
        if (!IsComputersTurn(game))
            sideBar->EnableMenuButton();
        // Fog is brought up to date at once rather than waiting for the first Update.
        mGameView->GetMapView()->UpdateFogOfWar();
    }

    void TurnInProgress::OnExit()
    {
        // Undoes everything OnEnter and OnMouseMove may have shown, regardless of whose turn it
        // was.
        SideBarWidget* sideBar = mGameView->GetSideBarWidget();
        sideBar->HideTerrainInfo();
        sideBar->HideUnitInfo();
        sideBar->DisableEndTurnButton();
        sideBar->DisableMenuButton();
        sideBar->DisableCycleUnitButtons();
        sideBar->DisableToggleGridButton();
        mGameView->GetMapView()->ClearAllActionIndicators();
    }

    void TurnInProgress::SetActionIndicators()
    {
        MapView* mapView = mGameView->GetMapView();
        // Cleared first so a unit that has since moved or finished leaves no stale mark; in anyone
        // else's turn the map stays unmarked.
        mapView->ClearAllActionIndicators();
        const Game& game = mGameView->GetGame();
        if (!game.IsCurrentTeamLocalUser())
            return;
        const Team team = game.GetCurrentTeam();
        const Team viewTeam = mGameView->GetViewTeam();
        const Map* map = game.GetMap();
        for (int y = 0; y < map->GetTileCountY(); ++y)
        {
            for (int x = 0; x < map->GetTileCountX(); ++x)
            {
                const Unit* unit = game.GetUnit(x, y);
                // A unit hidden from the view team counts as absent, so no mark gives it away and
                // its tile is judged as an empty one.
                if (unit && game.IsInFogOfWar(x, y, viewTeam))
                    unit = nullptr;
                // Own units are marked for selection while they can still act or when the match
                // would unfreeze them; an own production tile with no visible unit is marked for
                // buying.
                if (unit)
                {
                    // A done transport that still carries a unit may unload.
                    if (unit->GetTeam() == team &&
                        (!unit->IsDoneTurn() || game.CanUnfreezeUnit(unit->GetUnitId())))
                        mapView->SetActionIndicator(x, y, MapView::ACTION_INDICATOR_SELECT);
                }
                else if (map->GetOwner(x, y) == team && Map::CanBuyUnitAt(map->GetTerrainType(x, y)))
                {
                    mapView->SetActionIndicator(x, y, MapView::ACTION_INDICATOR_BUY);
                }
            }
        }
    }

    void TurnInProgress::RefreshMarks()
    {
        // While Ctrl shows attack ranges, those replace the ordinary marks, so only the ranges are
        // recomputed.
        if (mAttackRange.IsShown())
            mAttackRange.Refresh();
        else
            SetActionIndicators();
    }

    bool TurnInProgress::OnMouseMove(int x, int y)
    {
        const Game& game = mGameView->GetGame();
        // Hover info is given only while the view team is on turn; otherwise the side bar is left
        // untouched.
        if (mGameView->GetViewTeam() == game.GetCurrentTeam())
        {
            SideBarWidget* sideBar = mGameView->GetSideBarWidget();
            // Both panels are hidden first, so moving off the map or onto an empty or fogged tile
            // leaves nothing stale.
            sideBar->HideTerrainInfo();
            sideBar->HideUnitInfo();
            int tileX = 0;
            int tileY = 0;
            if (mGameView->GetMapView()->Pick(x, y, tileX, tileY))
            {
                sideBar->ShowTerrainInfo(tileX, tileY);
                const Unit* unit = game.GetUnit(tileX, tileY);
                if (unit && !game.IsInFogOfWar(tileX, tileY, mGameView->GetViewTeam()))
                    sideBar->ShowUnitInfo(unit);
            }
        }
        // The move is passed on to the base state as well, whatever was shown.
        return GameViewState::OnMouseMove(x, y);
    }

    bool TurnInProgress::ShowUnitInfo(int x, int y)
    {
        const Game& game = mGameView->GetGame();
        int tileX = 0;
        int tileY = 0;
        // Returning false on a miss, an empty tile or a fogged unit lets the caller hand the click
        // to the base state.
        if (!mGameView->GetMapView()->Pick(x, y, tileX, tileY))
            return false;
        const Unit* unit = game.GetUnit(tileX, tileY);
        if (!unit || game.IsInFogOfWar(tileX, tileY, mGameView->GetViewTeam()))
            return false;
        // The sheet is chosen by unit type and team only, not by the individual unit.
        mGameView->SetState(new GameViewStates::ShowUnitInfo(mGameView, unit->GetUnitType(), unit->GetTeam()));
        return true;
    }

    bool TurnInProgress::OnMouseButtonDown(MouseButton button, int x, int y)
    {
        const Game& game = mGameView->GetGame();
        // Clicks in any turn not played at this computer go straight to the base state.
        if (!game.IsCurrentTeamLocalUser())
            return GameViewState::OnMouseButtonDown(button, x, y);
        // Checked before the plain left click, so Shift turns a left click into an info request
        // even on a marked tile.
        if (button == MOUSE_BUTTON_MIDDLE || (button == MOUSE_BUTTON_LEFT && IsShiftDown()))
        {
            if (ShowUnitInfo(x, y))
                return true;
            return GameViewState::OnMouseButtonDown(button, x, y);
        }
        if (button != MOUSE_BUTTON_LEFT)
            return GameViewState::OnMouseButtonDown(button, x, y);

        MapView* mapView = mGameView->GetMapView();
        int tileX = 0;
        int tileY = 0;
        if (!mapView->Pick(x, y, tileX, tileY))
            return GameViewState::OnMouseButtonDown(button, x, y);
        // The mark set by SetActionIndicators decides what the click does; a tile with no handled
        // mark falls through to the base state.
        switch (mapView->GetActionIndicator(tileX, tileY))
        {
        case MapView::ACTION_INDICATOR_SELECT:
        {
            const Unit* unit = game.GetUnit(tileX, tileY);
            UnitView* unitView = unit ? mGameView->GetUnitView(unit->GetUnitId()) : nullptr;
            // A marked unit without a view falls through to the base state like an unmarked tile.
            if (!unitView)
                break;
            // Only a unit the match can unfreeze gets the command; a unit that is simply not done
            // is selected directly.
            if (game.CanUnfreezeUnit(unit->GetUnitId()))
            {
                // Awake before the selection marks the map.
                GameControl control = mGameView->GetGameControl();
                control.AddCommand(GameCommand::UnfreezeUnit(unit->GetUnitId()));
                control.FlushCommands();
            }
            // Flushing may make the match queue a state through its events; that state is kept
            // instead of the selection.
            if (!mGameView->IsStateQueued())
                mGameView->SetState(new UnitSelected(mGameView, unitView));
            return true;
        }
        case MapView::ACTION_INDICATOR_BUY:
            // Only own production tiles with no visible unit carry this mark, so BuyUnit gets such
            // a tile.
            mGameView->SetState(new BuyUnit(mGameView, tileX, tileY));
            return true;
        default:
            break;
        }
        return GameViewState::OnMouseButtonDown(button, x, y);
    }

    void TurnInProgress::Update(float dt)
    {
        GameViewState::Update(dt);
        mGameView->GetMapView()->UpdateFogOfWar();
        // Checked every frame; the queued-state check in GoToPauseMenu keeps later frames from
        // queuing a second menu.
        if (mGameView->GetGame().IsDisconnected())
            GoToPauseMenu(true);
        // Whenever mAttackRange.Update reports true, the ordinary marks are drawn again.
        if (mAttackRange.Update())
            SetActionIndicators();
    }

    bool TurnInProgress::OnKeyDown(int key, char ascii)
    {
        // Escape works whenever the Menu button does: not in the
        // computer's turn.
        if (key != SDLK_ESCAPE || !mGameView->GetSideBarWidget()->IsMenuButtonEnabled())
            return GameViewState::OnKeyDown(key, ascii);
        GoToPauseMenu(false);
        return true;
    }

    void TurnInProgress::GoToPauseMenu(bool disconnected)
    {
        // Stopping the match first also keeps any game event of this frame
        // from queuing a state after the menu.
        mGameView->SetUpdateGame(false);
        // A state already queued this frame is not replaced by the menu.
        if (!mGameView->IsStateQueued())
            mGameView->SetState(new PauseMenu(mGameView, disconnected));
    }
}
