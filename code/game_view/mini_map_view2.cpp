/*
 * Draws the small map of the whole battle map. When the picture cache holds a copy made for the
 * current key and widget size, and the widget lies wholly on the screen, that copy is drawn again.
 * Otherwise the black ground and the scaled-down map are painted afresh and copied into the cache.
 * The camera frame is drawn after either path.
 */
#include "game_view/mini_map_view2.h"

#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/mini_map_frame.h"
#include "rendering/screen_transform.h"

MiniMapView2::MiniMapView2(GameView* gameView, int sizeX, int sizeY)
    : MiniMapWidget(gameView, sizeX, sizeY,
                    MiniMapLayout::FitScaled(sizeX, sizeY, gameView->GetMapView()->GetSizeX(),
                                             gameView->GetMapView()->GetSizeY()))
{
}

void MiniMapView2::Render() const
{
    // Hidden: nothing is drawn, not even the camera frame.
    if (!mShown)
        return;
    const MapView* mapView = mGameView->GetMapView();
    const std::vector<long> key = mapView->GetMiniPictureKey(mFlash.IsDim());
    if (mCache.Holds(key, GetSizeX(), GetSizeY()) &&
        ScreenPictureCache::IsOnScreen(GetX(), GetY(), GetSizeX(), GetSizeY()))
        mCache.Draw(GetX(), GetY());
    else
        RenderMap(key);
    RenderCameraFrame();
}

void MiniMapView2::RenderMap(const std::vector<long>& key) const
{
    MiniMapFrame::FillBlack(GetX(), GetY(), GetSizeX(), GetSizeY());

    {
        // The map's drawing subtracts the camera's offsets; the transform
        // adds them back, so the whole map lands in the widget whatever the
        // view.
        const Camera* camera = mGameView->GetCamera();
        const float scale = mLayout.GetScale();
        // Example: a widget at x 836, a layout offset of 2, scale 0.1 and a camera scroll of 400
        // put the origin at 836 + 2 + 0.1 × 400 = 878.
        const ScreenTransform transform(
            static_cast<float>(GetX() + mLayout.GetOffsetX()) + scale * static_cast<float>(camera->GetScrollOffsetX()),
            static_cast<float>(GetY() + mLayout.GetOffsetY()) + scale * static_cast<float>(camera->GetScrollOffsetY()),
            scale);
        mGameView->GetMapView()->Render(true, mFlash.IsDim());
    }
    // Stored before RenderCameraFrame runs, so the moving frame is never part of the kept picture.
    mCache.Store(key, GetX(), GetY(), GetSizeX(), GetSizeY());
}
