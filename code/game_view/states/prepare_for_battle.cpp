/*
 * Plays the lead-in to one battle result. On entry it marks the attacker's and defender's tiles
 * and any surround tile, stops scrolling and idles both units. When the current team is not a
 * local user, it also sends the camera to the midpoint between the two units. Update waits for the
 * camera to arrive, then shows the state and flashes the two battle tiles until the flash time has
 * passed, and DoBattle then takes the same result. Leaving marks the battle tiles again and clears
 * the surround tile.
 */
#include "game_view/states/prepare_for_battle.h"

#include "game_view/camera.h"
#include "game/game.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/states/battle_timing.h"
#include "game_view/states/do_battle.h"
#include "game_view/unit_view.h"

#include <cmath>

namespace GameViewStates
{
    // The result's unit ids are turned into views once, here, and every method uses these views
    // without a check.
    PrepareForBattle::PrepareForBattle(GameView* gameView, const GameEvent::BattleResult& result)
        : GameViewState(gameView), mResult(result), mAttacker(gameView->GetUnitView(result.GetAttackerUnitId())),
          mDefender(gameView->GetUnitView(result.GetDefenderUnitId())), mTime(0.0f)
    {
        // Hidden until the camera has reached its target; Update shows it.
        SetVisible(false);
    }

    void PrepareForBattle::FillAttackHexes()
    {
        MapView* mapView = mGameView->GetMapView();
        int tileX = 0;
        int tileY = 0;
        // An attacker firing from cover is not given away.
        mAttacker->GetTile(tileX, tileY);
        if (!mapView->GetFogOfWar(tileX, tileY))
            mapView->SetActionIndicator(tileX, tileY, MapView::ACTION_INDICATOR_BATTLE);
        mDefender->GetTile(tileX, tileY);
        mapView->SetActionIndicator(tileX, tileY, MapView::ACTION_INDICATOR_BATTLE);
    }

    // Clears both tiles whatever FillAttackHexes marked, including a fogged attacker tile that was
    // never marked.
    void PrepareForBattle::ClearAttackHexes()
    {
        MapView* mapView = mGameView->GetMapView();
        int tileX = 0;
        int tileY = 0;
        mAttacker->GetTile(tileX, tileY);
        mapView->ClearActionIndicator(tileX, tileY);
        mDefender->GetTile(tileX, tileY);
        mapView->ClearActionIndicator(tileX, tileY);
    }

    void PrepareForBattle::FillSurroundHex()
    {
        if (!mResult.WasSurrounded())
            return;
        int tileX = 0;
        int tileY = 0;
        mResult.GetSurroundPos(tileX, tileY);
        mGameView->GetMapView()->SetActionIndicator(tileX, tileY, MapView::ACTION_INDICATOR_SURROUND);
    }

    void PrepareForBattle::ClearSurroundHex()
    {
        if (!mResult.WasSurrounded())
            return;
        int tileX = 0;
        int tileY = 0;
        mResult.GetSurroundPos(tileX, tileY);
        mGameView->GetMapView()->ClearActionIndicator(tileX, tileY);
    }

    void PrepareForBattle::OnEnter()
    {
        // Marked on entry, not when made: the state that is left clears
        // every mark as it goes, and the surround tile is not marked again
        // by the flashing.
        FillAttackHexes();
        FillSurroundHex();
        mGameView->SetScrollingEnabled(false);
        mAttacker->DoAction(UnitView::ACTION_IDLE_RANDOM_PHASE);
        mDefender->DoAction(UnitView::ACTION_IDLE_RANDOM_PHASE);
        // Only a battle of a side not played locally moves the camera.
        if (mGameView->GetGame().IsCurrentTeamLocalUser())
            return;
        const MapView* mapView = mGameView->GetMapView();
        int attackerX = 0;
        int attackerY = 0;
        int defenderX = 0;
        int defenderY = 0;
        int tileX = 0;
        int tileY = 0;
        mAttacker->GetTile(tileX, tileY);
        mapView->GetTileCenter(tileX, tileY, attackerX, attackerY);
        mDefender->GetTile(tileX, tileY);
        mapView->GetTileCenter(tileX, tileY, defenderX, defenderY);
        // The target is the midpoint of the two tile centres. For example, centres (100,40) and
        // (160,80) give (130,60).
        mGameView->GetCamera()->SetTarget((attackerX + defenderX) / 2.0f, (attackerY + defenderY) / 2.0f, 0.0f,
                                          false);
    }

    void PrepareForBattle::Update(float dt)
    {
        GameViewState::Update(dt);
        // No time is counted while the camera moves, so the flashing starts only once it has
        // arrived.
        if (!mGameView->GetCamera()->IsAtDest())
            return;
        SetVisible(true);
        mTime += dt;
        // floor(4 * mTime / flashTime) counts quarters of the flash time: even quarters mark the
        // tiles, odd ones clear them. With a flash time of 1.0, 0.1 gives 0 (marked), 0.3 gives 1
        // (cleared), 0.6 gives 2 (marked) and 0.8 gives 3 (cleared).
        const float flashTime = BattleTiming::GetFlashTime();
        // Two flashes in the flash time.
        if (static_cast<int>(std::floor(4.0f * mTime / flashTime)) % 2 == 0)
            FillAttackHexes();
        else
            ClearAttackHexes();
        // The last frame may have left the tiles cleared; OnExit marks them again.
        if (mTime >= flashTime)
            Exit();
    }

    void PrepareForBattle::Exit()
    {
        // The battle result passes unchanged to the shots.
        mGameView->SetState(new DoBattle(mGameView, mResult));
    }

    void PrepareForBattle::OnExit()
    {
        // The tiles stay marked through the shots.
        FillAttackHexes();
        ClearSurroundHex();
    }
}
