/*
 * Shows one capture step on a building. OnEnter turns scrolling off, sends the camera to the
 * building and sets the new owner at once when the building's health fell below 1. It then builds
 * the banner image and the count text hidden, and marks the tile as being captured. Update waits
 * for the camera, then each frame places both widgets over the tile's screen position with the bob
 * offset. After the hold or a skip key, it lets the match update again. mTime counts the shown
 * time and goes back to zero at each release.
 */
#include "game_view/states/building_captured.h"

#include "audio/audio_sys.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/states/banner_bobbing.h"
#include "game_view/states/battle_timing.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

#include <string>

namespace GameViewStates
{
    BuildingCaptured::BuildingCaptured(GameView* gameView, const GameEvent::BuildingCaptured& event)
        : GameViewState(gameView), mEvent(event), mTime(0.0f), mImage(nullptr), mText(nullptr)
    {
    }

    std::string BuildingCaptured::GetCaptureText(int newHealth, int maxHealth)
    {
        // Example: health 8 of 20 gives "12/20" with no pad, while one-digit counts get a leading
        // space to keep two characters.
        const int captured = maxHealth - newHealth;
        return (captured < 10 ? " " : "") + std::to_string(captured) + "/" + std::to_string(maxHealth);
    }

    void BuildingCaptured::OnEnter()
    {
        // Scrolling stays off so the player cannot pull the camera away from the building while it
        // moves there.
        mGameView->SetScrollingEnabled(false);
        MapView* mapView = mGameView->GetMapView();
        const int tileX = mEvent.GetTileX();
        const int tileY = mEvent.GetTileY();
        int x = 0;
        int y = 0;
        mapView->GetTileCenter(tileX, tileY, x, y);
        mGameView->GetCamera()->SetTarget(static_cast<float>(x), static_cast<float>(y), 0.0f, false);

        // Health below 1 means the building changed hands; the owner is set before the banner
        // appears.
        const bool changedHands = mEvent.GetNewHealth() < 1;
        if (changedHands)
            mapView->SetOwner(tileX, tileY, mEvent.GetCapturer(), false);
        RenderSys* render = RenderSys::GetSingleton();
        mImage = new ImageWidget(0, 0,
                                 render->GetImageManager()->GetImage(changedHands ? "data/capturing/captured.png"
                                                                                  : "data/capturing/capturing.png"),
                                 1.0f, 1.0f, 1.0f, 1.0f);
        mImage->SetVisible(false);
        AddChild(mImage);
        mText = new TextWidget(0, 0, GetCaptureText(mEvent.GetNewHealth(), mEvent.GetMaxHealth()),
                               render->GetFontManager()->GetFont("typewriter", 24), Colour(0.0f, 0.0f, 0.0f, 1.0f));
        mText->SetVisible(false);
        AddChild(mText);
        mapView->SetCapturing(tileX, tileY, mEvent.GetCapturer());
    }

    void BuildingCaptured::Update(float dt)
    {
        GameViewState::Update(dt);
        // Nothing is placed or timed while the camera travels, so the hold starts only once the
        // building is in view.
        if (!mGameView->GetCamera()->IsAtDest())
            return;
        // The widgets turn visible further down, so this holds only on the first frame after
        // arrival and the sound plays once.
        if (!mImage->IsVisible())
        {
            AudioSys::GetSingleton()->PlaySound(
                mEvent.GetNewHealth() < 1 ? "data/sounds/captured.wav" : "data/sounds/capturing.wav", false);
        }
        int x = 0;
        int y = 0;
        // Placed every frame, as the bob offset changes with mTime and the screen position follows
        // the camera.
        mGameView->GetMapView()->GetTileCenterScreenCoords(mEvent.GetTileX(), mEvent.GetTileY(), x, y);
        mImage->SetX(x - mImage->GetSizeX() / 2);
        mImage->SetY(y - mImage->GetSizeY() / 2 + BannerBobbing::GetOffset(mTime));
        mText->SetX(mImage->GetX() + 74);
        mText->SetY(mImage->GetY() + 26);
        mImage->SetVisible(true);
        mText->SetVisible(true);
        mTime += dt;
        // With mTime reset below, the banner keeps bobbing and the match is released again after
        // each further hold, as long as no event replaces this state.
        if (mTime > BattleTiming::GetBannerHold() || BannerBobbing::IsSkipPressed())
        {
            // The match goes on with the turn's start; its next event
            // replaces the banner.
            mTime = 0.0f;
            mGameView->SetUpdateGame(true);
        }
    }
}
