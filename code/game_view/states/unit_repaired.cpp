/*
 * Animates a repair or heal event. The constructor picks the heal or repair animation by unit
 * kind, and OnEnter sends the camera to the unit. Once the camera arrives, Update plays the
 * animation over the unit and adds one shown health point per repair step, each with a sound.
 * After the last point, or at once on a skip, it lets the match run again; OnExit subtracts the
 * event's cost from the money shown.
 */
#include "game_view/states/unit_repaired.h"

#include "audio/audio_sys.h"
#include "game/unit.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/banner_bobbing.h"
#include "game_view/states/battle_timing.h"
#include "game_view/turn_info_widget.h"
#include "game_view/unit_view.h"
#include "gui/widgets/image_widget.h"
#include "rendering/animation.h"
#include "rendering/animation_manager.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

namespace
{
    const char* const REPAIR_SOUND = "data/sounds/heal_repair.wav";
}

namespace GameViewStates
{
    UnitRepaired::UnitRepaired(GameView* gameView, const GameEvent::UnitRepaired& event)
        : GameViewState(gameView), mEvent(event), mUnitView(gameView->GetUnitView(event.GetUnitId())),
          // A repair with points shows its first point at once.
          mTime(event.GetHealthGained() > 0 ? 999.0f : 0.0f), mPointsLeft(event.GetHealthGained()),
          mImage(nullptr), mFirstFrame(true)
    {
        // The image starts empty and receives the animation's current frame in each Update.
        mImage = new ImageWidget(0, 0, nullptr, 1.0f, 1.0f, 1.0f, 1.0f);
        AddChild(mImage);
        // Without its animation the repair still counts its points.
        const std::string name = Unit::IsFootSoldier(mUnitView->GetUnitType()) ? "heal.anim" : "repair.anim";
        mAnimationPlayer.Play(RenderSys::GetSingleton()->GetAnimationManager()->GetAnimation("data/repair/" + name),
                              false);
    }

    void UnitRepaired::OnEnter()
    {
        mGameView->SetScrollingEnabled(false);
        const Vector3& position = mUnitView->GetWorldPos();
        mGameView->GetCamera()->SetTarget(position.GetX(), position.GetY(), position.GetZ(), false);
    }

    void UnitRepaired::Update(float dt)
    {
        GameViewState::Update(dt);
        if (!mGameView->GetCamera()->IsAtDest())
            return;
        mAnimationPlayer.Update(dt);
        const Animation* animation = mAnimationPlayer.GetAnimation();
        mImage->SetImage(animation ? RenderSys::GetSingleton()->GetImageManager()->GetImage(
                                         animation->GetFolderName() + "/" + mAnimationPlayer.GetImageName())
                                   : nullptr);
        int x = 0;
        int y = 0;
        mUnitView->GetScreenPos(x, y);
        mImage->SetX(x - mImage->GetSizeX() / 2);
        mImage->SetY(y - mImage->GetSizeY() / 2 + BannerBobbing::GetOffset(mTime));

        AudioSys* audio = AudioSys::GetSingleton();
        // A repair with no points still sounds once, on its first shown frame; with points, the
        // sound goes with each point instead.
        if (mFirstFrame && mPointsLeft == 0)
            audio->PlaySound(REPAIR_SOUND, false);
        mFirstFrame = false;
        mTime += dt;
        const bool skip = BannerBobbing::IsSkipPressed();
        if (skip)
        {
            // A skip adds every remaining point in one step and, falling through the time check,
            // lets the match go on in the same frame.
            mUnitView->SetDisplayHealth(mUnitView->GetDisplayHealth() + mPointsLeft);
            mPointsLeft = 0;
        }
        // Example with 3 points: the first frame passes this check because mTime starts at 999,
        // showing point 1; points 2 and 3 follow one repair step apart, and one more step later
        // the match resumes.
        if (mTime <= BattleTiming::GetRepairStep() && !skip)
            return;
        mTime = 0.0f;
        if (mPointsLeft > 0)
        {
            audio->PlaySound(REPAIR_SOUND, false);
            mUnitView->SetDisplayHealth(mUnitView->GetDisplayHealth() + 1);
            --mPointsLeft;
            return;
        }
        // The match goes on; its next event replaces the banner.
        mGameView->SetUpdateGame(true);
    }

    void UnitRepaired::OnExit()
    {
        // The cost is taken from the money display only on leaving, after the health has counted
        // up.
        mGameView->GetSideBarWidget()->GetTurnInfoWidget()->AdjustMoney(-mEvent.GetMoneyCost());
    }
}
