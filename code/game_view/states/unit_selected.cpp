/*
 * Runs the selection of one unit. SetActionIndicators marks where the unit can move and which
 * tiles it can attack, merge into, load into, select or buy at, and a left click turns the mark
 * under the pointer into a command or the next state. A move order waits for the match's answer
 * with mOrderSent set, which blocks further clicks and Escape's cancel; attacks, loads and merges
 * leave for another state at once. CommitMove ends a moved unit's turn with Wait before the
 * selection passes to another unit or to buying.
 */
#include "game_view/states/unit_selected.h"

#include "game/game.h"
#include "game/map.h"
#include "game_view/game_view.h"
#include "game_view/states/buy_unit.h"
#include "game_view/states/confirm_merge.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/unit_view.h"
#include "gui/gui.h"

#include <SDL_keysym.h>

namespace GameViewStates
{
    UnitSelected::UnitSelected(GameView* gameView, UnitView* selected)
        : GameViewState(gameView), mSelected(selected), mOrderSent(false), mAttackRange(gameView)
    {
    }

    const Unit* UnitSelected::GetUnit() const
    {
        // Looked up by id on every call, so it returns null once the match no longer has the unit,
        // and callers check for that.
        return mGameView->GetGame().GetUnit(mSelected->GetUnitId());
    }

    void UnitSelected::OnEnter()
    {
        SetActionIndicators();
        SideBarWidget* sideBar = mGameView->GetSideBarWidget();
        if (const Unit* unit = GetUnit())
        {
            sideBar->ShowUnitInfo(unit);
            sideBar->ShowTerrainInfo(unit->GetTileX(), unit->GetTileY());
        }
        sideBar->EnableEndTurnButton();
        // Passing this state lets the side bar reach OnCycleUnit when the player cycles units.
        sideBar->EnableCycleUnitButtons(mSelected->GetUnitId(), this);
        sideBar->EnableToggleGridButton();
    }

    void UnitSelected::OnExit()
    {
        mGameView->GetMapView()->ClearAllActionIndicators();
        SideBarWidget* sideBar = mGameView->GetSideBarWidget();
        sideBar->HideUnitInfo();
        sideBar->HideTerrainInfo();
        sideBar->HideExpectedBattleResult();
        sideBar->DisableEndTurnButton();
        sideBar->DisableMenuButton();
        sideBar->DisableCycleUnitButtons();
        sideBar->DisableToggleGridButton();
        // Leaving always restores the default pointer image.
        Gui::GetSingleton()->SetMousePointerImage("default.png");
    }

    void UnitSelected::SetActionIndicators()
    {
        MapView* mapView = mGameView->GetMapView();
        mapView->ClearAllActionIndicators();
        // mReachableTiles is refilled from scratch, so a new call never keeps old tiles.
        mReachableTiles.clear();
        const Unit* selected = GetUnit();
        // A unit that no longer exists leaves the map unmarked.
        if (!selected)
            return;
        const Game& game = mGameView->GetGame();
        game.GetListOfTilesThatUnitCanMoveTo(selected, mReachableTiles, nullptr);
        // Move marks go first; the tile loop below can replace any of them, and the unit's own
        // tile is marked last of all.
        for (const Tile& tile : mReachableTiles)
            mapView->SetActionIndicator(tile.x, tile.y, MapView::ACTION_INDICATOR_MOVE);

        const UnitId id = selected->GetUnitId();
        const Team viewTeam = mGameView->GetViewTeam();
        const Map* map = game.GetMap();
        for (int y = 0; y < map->GetTileCountY(); ++y)
        {
            for (int x = 0; x < map->GetTileCountX(); ++x)
            {
                const Unit* other = game.GetUnit(x, y);
                // A fogged unit counts as absent, so no mark gives it away.
                if (other && game.IsInFogOfWar(x, y, viewTeam))
                    other = nullptr;
                // The chain gives one mark per tile, in this priority: attack, merge, load, an own
                // unit not yet done, then, only after the selected unit has moved, buying at an
                // own production tile without a visible unit.
                if (other && game.CanAttackUnit(GameCommand::Attack(id, other->GetUnitId()), false))
                    mapView->SetActionIndicator(x, y, MapView::ACTION_INDICATOR_ATTACK);
                else if (other && game.CanMergeUnits(GameCommand::MergeUnits(id, other->GetUnitId()), nullptr))
                    mapView->SetActionIndicator(x, y, MapView::ACTION_INDICATOR_MERGE);
                else if (other &&
                         game.CanLoadUnitForTransport(GameCommand::LoadUnitForTransport(id, other->GetUnitId()),
                                                      nullptr))
                    mapView->SetActionIndicator(x, y, MapView::ACTION_INDICATOR_LOAD);
                else if (other && other->GetTeam() == selected->GetTeam() && !other->IsDoneTurn())
                    mapView->SetActionIndicator(x, y, MapView::ACTION_INDICATOR_SELECT);
                else if (selected->HasMovedThisTurn() && map->GetOwner(x, y) == selected->GetTeam() &&
                         Map::CanBuyUnitAt(map->GetTerrainType(x, y)))
                    mapView->SetActionIndicator(x, y, MapView::ACTION_INDICATOR_BUY);
            }
        }
        // After moving, the unit's own tile offers waiting; before moving, it shows the selection.
        mapView->SetActionIndicator(selected->GetTileX(), selected->GetTileY(),
                                    selected->HasMovedThisTurn() ? MapView::ACTION_INDICATOR_WAIT
                                                                 : MapView::ACTION_INDICATOR_SELECTED);
    }

    MapView::ActionIndicator UnitSelected::GetContextSensitiveAction(int x, int y, int& tileX, int& tileY) const
    {
        const MapView* mapView = mGameView->GetMapView();
        // A miss returns NONE, and tileX and tileY then keep whatever Pick left in them.
        if (!mapView->Pick(x, y, tileX, tileY))
            return MapView::ACTION_INDICATOR_NONE;
        return mapView->GetActionIndicator(tileX, tileY);
    }

    bool UnitSelected::OnMouseMove(int x, int y)
    {
        SideBarWidget* sideBar = mGameView->GetSideBarWidget();
        sideBar->HideTerrainInfo();
        const Unit* selected = GetUnit();
        // The side bar keeps showing the selected unit, not the hovered one; the hovered tile only
        // adds its terrain.
        if (selected)
            sideBar->ShowUnitInfo(selected);
        int tileX = 0;
        int tileY = 0;
        const MapView::ActionIndicator action = GetContextSensitiveAction(x, y, tileX, tileY);
        // Guarded because after a miss the coordinates need not name a map tile.
        if (mGameView->GetGame().GetMap()->IsOnMap(tileX, tileY))
            sideBar->ShowTerrainInfo(tileX, tileY);
        const Unit* target = mGameView->GetGame().GetUnit(tileX, tileY);
        // The battle forecast appears only over an attack mark and is hidden everywhere else.
        if (action == MapView::ACTION_INDICATOR_ATTACK && selected && target)
            sideBar->ShowExpectedBattleResult(selected, target);
        else
            sideBar->HideExpectedBattleResult();
        return false;
    }

    bool UnitSelected::OnMouseButtonDown(MouseButton button, int x, int y)
    {
        const Game& game = mGameView->GetGame();
        const Unit* selected = GetUnit();
        // Clicks are ignored while an order awaits the match's answer, so one selection never
        // sends two orders.
        if (!game.IsCurrentTeamLocalUser() || button != MOUSE_BUTTON_LEFT || !selected || mOrderSent)
            return false;
        int tileX = 0;
        int tileY = 0;
        const MapView::ActionIndicator action = GetContextSensitiveAction(x, y, tileX, tileY);
        const UnitId id = selected->GetUnitId();
        const Unit* target = game.GetUnit(tileX, tileY);
        GameControl control = mGameView->GetGameControl();
        switch (action)
        {
        case MapView::ACTION_INDICATOR_NONE:
            // A click off the marks cancels the selection, or undoes a move, yet returns false and
            // leaves the click unhandled.
            Cancel();
            return false;
        case MapView::ACTION_INDICATOR_MOVE:
        {
            // The marks were made when the unit was selected; the match may
            // have changed since. A move it would refuse is not given (the
            // state would wait for it for good): the marks are made anew.
            const GameCommand::MoveUnit move(id, tileX, tileY);
            if (!game.CanMoveUnit(move))
            {
                SetActionIndicators();
                return true;
            }
            // Added without flushing; the state stays, with clicks blocked, until the match's
            // answer replaces it.
            control.AddCommand(move);
            mOrderSent = true;
            return true;
        }
        case MapView::ACTION_INDICATOR_SELECT:
        {
            UnitView* targetView = target ? mGameView->GetUnitView(target->GetUnitId()) : nullptr;
            if (!targetView)
                return false;
            // CommitMove sends Wait for a moved unit first; if that queues a state, it is kept
            // instead of the new selection.
            CommitMove();
            if (!mGameView->IsStateQueued())
                mGameView->SetState(new UnitSelected(mGameView, targetView));
            return true;
        }
        case MapView::ACTION_INDICATOR_ATTACK:
            if (!target)
                return false;
            control.AddCommand(GameCommand::Attack(id, target->GetUnitId()));
            // Unlike a move, the attack does not wait here: TurnInProgress is queued at once.
            mGameView->SetState(new TurnInProgress(mGameView));
            return true;
        case MapView::ACTION_INDICATOR_WAIT:
            Wait();
            return true;
        case MapView::ACTION_INDICATOR_MERGE:
            if (!target)
                return false;
            // Nothing is sent yet; ConfirmMerge receives the command so the merge can be confirmed
            // first.
            mGameView->SetState(new ConfirmMerge(mGameView, GameCommand::MergeUnits(id, target->GetUnitId())));
            return true;
        case MapView::ACTION_INDICATOR_LOAD:
            if (!target)
                return false;
            // Like an attack, the load command is added unflushed and the selection ends at once.
            control.AddCommand(GameCommand::LoadUnitForTransport(id, target->GetUnitId()));
            mGameView->SetState(new TurnInProgress(mGameView));
            return true;
        case MapView::ACTION_INDICATOR_BUY:
            // As with selecting, a moved unit is committed before buying at the tile.
            CommitMove();
            if (!mGameView->IsStateQueued())
                mGameView->SetState(new BuyUnit(mGameView, tileX, tileY));
            return true;
        default:
            return false;
        }
    }

    bool UnitSelected::OnKeyDown(int key, char)
    {
        if (key != SDLK_ESCAPE)
            return false;
        // Escape is consumed even while an order is pending, but cancels only when there is none.
        if (!mOrderSent)
            Cancel();
        return true;
    }

    void UnitSelected::Cancel()
    {
        const Unit* selected = GetUnit();
        // A unit that has not moved, or that is gone, just drops the selection.
        if (!selected || !selected->HasMovedThisTurn())
        {
            mGameView->SetState(new TurnInProgress(mGameView));
            return;
        }
        // The match answers with the undone move, on which the screen puts
        // the unit back and returns to the turn.
        if (mGameView->GetGame().CanUndoMove(selected->GetUnitId()))
        {
            // Sent only when the match allows the undo; when it does not, Escape leaves the moved
            // unit selected.
            mGameView->GetGameControl().AddCommand(GameCommand::UndoMove());
            mOrderSent = true;
        }
    }

    void UnitSelected::Wait()
    {
        GameControl control = mGameView->GetGameControl();
        // Wait is flushed at once, so the unit is done by the time TurnInProgress sets its marks.
        if (control.GetGame().CanUnitWait(mSelected->GetUnitId()))
        {
            control.AddCommand(GameCommand::Wait(mSelected->GetUnitId()));
            control.FlushCommands();
        }
        // Skipped if the flush already queued a state.
        if (!mGameView->IsStateQueued())
            mGameView->SetState(new TurnInProgress(mGameView));
    }

    void UnitSelected::CommitMove()
    {
        const Unit* selected = GetUnit();
        // Only a moved unit that can still wait is committed; an unmoved unit keeps all its
        // options.
        if (!selected || !selected->HasMovedThisTurn() || !mGameView->GetGame().CanUnitWait(selected->GetUnitId()))
            return;
        GameControl control = mGameView->GetGameControl();
        control.AddCommand(GameCommand::Wait(selected->GetUnitId()));
        control.FlushCommands();
    }

    void UnitSelected::OnCycleUnit()
    {
        // Before the side bar cycles to another unit, the turn of a moved selected unit is closed.
        CommitMove();
    }

    void UnitSelected::Update(float dt)
    {
        GameViewState::Update(dt);
        mGameView->GetMapView()->UpdateFogOfWar();
        // The marks are rebuilt whenever mAttackRange.Update reports true, as in TurnInProgress.
        if (mAttackRange.Update())
            SetActionIndicators();
    }
}
