/*
 * Plays a unit's move. OnEnter idles the unit's view, raises it to the top and, for a move not
 * ordered at this computer, aims the camera at the path's end. Update starts the walk and a
 * looping movement sound once the camera arrives, then calls DoneFollowingPath when the view stops
 * following the path; subclasses override that to choose a different next state. OnExit fades the
 * sound, tidies an ambushed unit and lets the match run again.
 */
#include "game_view/states/unit_moving.h"

#include "audio/audio_sys.h"
#include "game/game.h"
#include "game/unit.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/unit_ambushed.h"
#include "game_view/states/unit_selected.h"
#include "game_view/unit_view.h"

namespace GameViewStates
{
    UnitMoving::UnitMoving(GameView* gameView, UnitView* unitView, const Path& path, bool ambushed)
        : GameViewState(gameView), mUnitView(unitView), mStarted(false), mPath(path), mAmbushed(ambushed),
          mSoundChannel(-1)
    {
    }

    const char* UnitMoving::GetMovementSound(UnitType unitType)
    {
        // Tested in this order and the first match wins; every type that matches none of these and
        // is not the tank gets the ground vehicle sound.
        if (Unit::IsFootSoldier(unitType))
            return "data/sounds/movement/footsteps.wav";
        if (Unit::IsAir(unitType))
            return "data/sounds/movement/air_vehicle.wav";
        if (Unit::IsSea(unitType))
            return "data/sounds/movement/ship.wav";
        if (unitType == UNIT_TYPE_TANK)
            return "data/sounds/movement/tank.wav";
        return "data/sounds/movement/ground_vehicle.wav";
    }

    void UnitMoving::OnEnter()
    {
        mUnitView->DoAction(UnitView::ACTION_IDLE);
        mGameView->MoveUnitViewToTop(mUnitView);
        // The person who gave the order knows where the unit goes; the
        // other side's moves are brought into view.
        if (!mGameView->GetGame().IsCurrentTeamLocalUser())
        {
            int x = 0;
            int y = 0;
            mGameView->GetMapView()->GetTileCenter(mPath.GetEndX(), mPath.GetEndZ(), x, y);
            mGameView->GetCamera()->SetTarget(static_cast<float>(x), static_cast<float>(y), 0.0f, false);
        }
    }

    void UnitMoving::Update(float dt)
    {
        GameViewState::Update(dt);
        // mStarted keeps the path and the sound from starting twice; until the camera arrives
        // nothing happens.
        if (!mStarted)
        {
            if (!mGameView->GetCamera()->IsAtDest())
                return;
            mUnitView->FollowPath(mPath);
            mStarted = true;
            mSoundName = GetMovementSound(mUnitView->GetUnitType());
            mSoundChannel = AudioSys::GetSingleton()->PlaySound(mSoundName, true);
        }
        // Also checked in the starting frame, so a path the view finishes at once ends the state
        // in that frame.
        if (!mUnitView->IsFollowingPath())
            DoneFollowingPath();
    }

    void UnitMoving::DoneFollowingPath()
    {
        if (mAmbushed)
        {
            mGameView->SetState(new UnitAmbushed(mGameView, mPath.GetEndX(), mPath.GetEndZ()));
            return;
        }
        const Game& game = mGameView->GetGame();
        const Unit* unit = game.GetUnit(mUnitView->GetUnitId());
        // The unit keeps its selection only in a local player's turn, only if it still exists and
        // only while it has not finished its turn.
        if (game.IsCurrentTeamLocalUser() && unit && !unit->IsDoneTurn())
            mGameView->SetState(new UnitSelected(mGameView, mUnitView));
        else
            mGameView->SetState(new TurnInProgress(mGameView));
    }

    void UnitMoving::OnExit()
    {
        // Only a channel that still plays this sound is faded: the mixer
        // hands a channel on once its sound ends, and -1 would fade every
        // channel.
        AudioSys* audio = AudioSys::GetSingleton();
        if (mSoundChannel >= 0 && audio->IsPlayingSound(mSoundChannel, mSoundName))
            audio->FadeOutChannel(mSoundChannel, 150);
        if (mAmbushed)
        {
            // After an ambush the fog and the unit's view are brought up to the match's state, and
            // the unit returns to its idle animation at a random phase.
            mGameView->GetMapView()->UpdateFogOfWar();
            mUnitView->Refresh();
            mUnitView->DoAction(UnitView::ACTION_IDLE_RANDOM_PHASE);
        }
        // The match is resumed on every exit; UnitAmbushed stops it again when it is entered.
        mGameView->SetUpdateGame(true);
    }
}
