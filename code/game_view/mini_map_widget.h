#pragma once

#include "game_view/marker_flash.h"
#include "game_view/mini_map_layout.h"
#include "gui/widget.h"

class GameView;

// What both mini maps share: the layout of the map inside the widget, the
// markers' flash, and clicks and drags that move the battle camera. A click
// does nothing while the battle screen disallows scrolling (during a battle,
// the pause menu, and always in a map preview).
class MiniMapWidget : public Widget
{
public:
    MiniMapWidget(GameView* gameView, int sizeX, int sizeY, const MiniMapLayout& layout);
    ~MiniMapWidget() override;

    void Update(float dt) override;
    bool OnMouseMove(int x, int y) override;
    bool OnMouseButtonDown(MouseButton button, int x, int y) override;
    bool OnMouseButtonUp(MouseButton button, int x, int y) override;

    void Show() { mShown = true; }
    void Hide();
    bool IsShown() const { return mShown; }
    void CancelDragging() { mDragging = false; }
    bool IsDragging() const { return mDragging; }
    // No camera frame; map previews.
    void SetFrontendMode() { mFrontendMode = true; }
    bool IsMarkerDim() const { return mFlash.IsDim(); }
    const MiniMapLayout& GetLayout() const { return mLayout; }

    // The camera jumps to the world point under (x, y).
    void ScrollTo(int x, int y);

protected:
    void RenderCameraFrame() const;

    GameView* mGameView;
    MiniMapLayout mLayout;
    MarkerFlash mFlash;
    bool mDragging;
    bool mShown;
    bool mFrontendMode;

private:
    bool MayScroll(int x, int y) const;
};
