/*
 * Shows the ambush banner. OnEnter stops the match and scrolling and sends the camera to the tile
 * where the move ended. Update waits for the camera, then plays the sound once, bobs the image
 * over the tile, and after the banner hold or a skip queues TurnInProgress. OnExit lets the match
 * run again.
 */
#include "game_view/states/unit_ambushed.h"

#include "audio/audio_sys.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/states/banner_bobbing.h"
#include "game_view/states/battle_timing.h"
#include "game_view/states/turn_in_progress.h"
#include "gui/widgets/image_widget.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

namespace GameViewStates
{
    UnitAmbushed::UnitAmbushed(GameView* gameView, int tileX, int tileY)
        : GameViewState(gameView), mTileX(tileX), mTileY(tileY), mTime(0.0f), mImage(nullptr)
    {
    }

    void UnitAmbushed::OnEnter()
    {
        // The move's state let the match go on as it left.
        mGameView->SetUpdateGame(false);
        mGameView->SetScrollingEnabled(false);
        int x = 0;
        int y = 0;
        mGameView->GetMapView()->GetTileCenter(mTileX, mTileY, x, y);
        mGameView->GetCamera()->SetTarget(static_cast<float>(x), static_cast<float>(y), 0.0f, false);
        // The image starts hidden, and its first showing in Update is what plays the sound, once.
        mImage = new ImageWidget(
            0, 0, RenderSys::GetSingleton()->GetImageManager()->GetImage("data/ambushed/ambushed.png"), 1.0f, 1.0f,
            1.0f, 1.0f);
        mImage->SetVisible(false);
        AddChild(mImage);
    }

    void UnitAmbushed::Update(float dt)
    {
        GameViewState::Update(dt);
        if (!mGameView->GetCamera()->IsAtDest())
            return;
        if (!mImage->IsVisible())
            AudioSys::GetSingleton()->PlaySound("data/sounds/ambushed.wav", false);
        int x = 0;
        int y = 0;
        // Placed anew on each frame from the tile's current screen position, centred and shifted
        // by the bobbing offset.
        mGameView->GetMapView()->GetTileCenterScreenCoords(mTileX, mTileY, x, y);
        mImage->SetX(x - mImage->GetSizeX() / 2);
        mImage->SetY(y - mImage->GetSizeY() / 2 + BannerBobbing::GetOffset(mTime));
        mImage->SetVisible(true);
        // Time counts only from the camera's arrival, so the hold is measured from when the banner
        // first shows.
        mTime += dt;
        if (mTime > BattleTiming::GetBannerHold() || BannerBobbing::IsSkipPressed())
            mGameView->SetState(new TurnInProgress(mGameView));
    }

    void UnitAmbushed::OnExit()
    {
        mGameView->SetUpdateGame(true);
    }
}
