#include "game_view/mini_map_widget.h"

#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/mini_map_frame.h"
#include "input/mouse.h"

MiniMapWidget::MiniMapWidget(GameView* gameView, int sizeX, int sizeY, const MiniMapLayout& layout)
    : Widget(0, 0, sizeX, sizeY), mGameView(gameView), mLayout(layout), mDragging(false), mShown(true),
      mFrontendMode(false)
{
}

MiniMapWidget::~MiniMapWidget()
{
}

void MiniMapWidget::Update(float dt)
{
    // A window over the mini map keeps a release that falls on it from the
    // map: the drag ends once the button is seen up, wherever it was let go.
    const Mouse* mouse = Mouse::GetSingleton();
    if (mDragging && mouse && !mouse->IsButtonDown(Mouse::LEFT))
        mDragging = false;
    mFlash.Update(dt);
}

void MiniMapWidget::Hide()
{
    mShown = false;
    mDragging = false;
}

bool MiniMapWidget::MayScroll(int x, int y) const
{
    return mShown && IsPointInside(x, y) && mGameView->IsScrollingEnabled();
}

bool MiniMapWidget::OnMouseButtonDown(MouseButton button, int x, int y)
{
    if (button == MOUSE_BUTTON_LEFT && MayScroll(x, y))
    {
        mDragging = true;
        ScrollTo(x, y);
        return true;
    }
    return Widget::OnMouseButtonDown(button, x, y);
}

bool MiniMapWidget::OnMouseButtonUp(MouseButton button, int x, int y)
{
    if (button == MOUSE_BUTTON_LEFT)
        mDragging = false;
    return Widget::OnMouseButtonUp(button, x, y);
}

bool MiniMapWidget::OnMouseMove(int x, int y)
{
    // Dragging out of the widget pauses the camera; back in, it follows again.
    if (mDragging && MayScroll(x, y))
        ScrollTo(x, y);
    return Widget::OnMouseMove(x, y);
}

void MiniMapWidget::ScrollTo(int x, int y)
{
    int worldX = 0;
    int worldY = 0;
    mLayout.ToWorld(x - GetX(), y - GetY(), worldX, worldY);
    mGameView->GetCamera()->SetTarget(static_cast<float>(worldX), static_cast<float>(worldY), 0.0f, true);
}

void MiniMapWidget::RenderCameraFrame() const
{
    if (!mFrontendMode)
        MiniMapFrame::DrawCameraFrame(mLayout, *mGameView->GetCamera(), GetX(), GetY());
}
