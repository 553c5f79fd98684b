/*
 * Tracks whether the pointer is over the picture, shades the picture to match, and turns left
 * presses and the keyboard shortcut into ButtonWidget_Activated on the listener. The hover state
 * in mMouseOver is updated on moves, presses and releases, and is cleared by SetStuckDown(false)
 * and SetVisible(false). Enter and exit events fire only when it flips. Only an activating press
 * or shortcut consumes input.
 */
#include "gui/widgets/image_button_widget.h"

#include "gui/widgets/button_widget_listener.h"
#include "gui/widgets/input_state.h"
#include "rendering/image.h"

ImageButtonWidget::ImageButtonWidget(int x, int y, const Image* image)
    : ButtonWidget(x, y, 0, 0), mImage(nullptr), mMouseOver(false), mStuckDown(false), mDisabled(false),
      mListener(nullptr), mShortcutKey(-1), mShortcutShift(false), mShortcutCtrl(false), mShortcutAlt(false),
      mVisible(true)
{
    SetImage(image);
}

void ImageButtonWidget::Update(float)
{
}

void ImageButtonWidget::Render() const
{
    if (mImage == nullptr || !mVisible)
        return;
    float grey = 0.7f;
    // Disabled wins over hover and stuck down.
    if (mDisabled)
        grey = 0.5f;
    else if (mMouseOver || mStuckDown)
        grey = 1.0f;
    mImage->Render(GetX(), GetY(), grey, grey, grey, 1.0f, false);
}

bool ImageButtonWidget::OnMouseMove(int x, int y)
{
    // A drag that started elsewhere does not light buttons up on its way.
    if (IsLeftMouseButtonDown() || !mVisible)
        return false;
    // Enter and exit go out only on a change, so a pointer moving within the button sends nothing.
    const bool wasOver = mMouseOver;
    mMouseOver = IsPointInside(x, y);
    if (mListener != nullptr && !wasOver && mMouseOver)
        mListener->ButtonWidget_MouseEnter(this, x, y);
    if (mListener != nullptr && wasOver && !mMouseOver)
        mListener->ButtonWidget_MouseExit(this, x, y);
    // Moves are never consumed, so widgets beneath still see them.
    return false;
}

bool ImageButtonWidget::OnMouseButtonDown(MouseButton button, int x, int y)
{
    if (!mVisible)
        return false;
    mMouseOver = IsPointInside(x, y);
    // A disabled button lets the press through to what lies beneath.
    if (button != MOUSE_BUTTON_LEFT || !mMouseOver || mDisabled)
        return false;
    // After activating, the button drops its hover look until the next move finds the pointer over
    // it again.
    mMouseOver = false;
    if (mListener != nullptr)
        mListener->ButtonWidget_Activated(this);
    return true;
}

bool ImageButtonWidget::OnMouseButtonUp(MouseButton, int x, int y)
{
    // A hidden button never counts as hovered.
    mMouseOver = mVisible && IsPointInside(x, y);
    return false;
}

bool ImageButtonWidget::OnKeyDown(int key, char)
{
    if (mDisabled || !mVisible || mShortcutKey < 0 || key != mShortcutKey)
        return false;
    // Modifiers must match exactly. A Ctrl shortcut does not fire with Ctrl and Shift held, and a
    // plain one does not fire with Ctrl held.
    if (IsShiftDown() != mShortcutShift || IsCtrlDown() != mShortcutCtrl || IsAltDown() != mShortcutAlt)
        return false;
    if (mListener != nullptr)
        mListener->ButtonWidget_Activated(this);
    return true;
}

bool ImageButtonWidget::OnKeyUp(int, char)
{
    return false;
}

bool ImageButtonWidget::OnTooltip(int x, int y, TooltipSpot& spot)
{
    return mVisible && ButtonWidget::OnTooltip(x, y, spot);
}

bool ImageButtonWidget::IsDisabled() const
{
    return mDisabled;
}

void ImageButtonWidget::SetDisabled(bool disabled)
{
    mDisabled = disabled;
}

bool ImageButtonWidget::IsStuckDown() const
{
    return mStuckDown;
}

void ImageButtonWidget::SetStuckDown(bool stuckDown)
{
    mStuckDown = stuckDown;
    if (!stuckDown)
        mMouseOver = false;
}

void ImageButtonWidget::SetListener(ButtonWidgetListener* listener)
{
    mListener = listener;
}

const Image* ImageButtonWidget::GetImage() const
{
    return mImage;
}

void ImageButtonWidget::SetImage(const Image* image)
{
    mImage = image;
    // A null picture returns here and leaves the previous size in place.
    if (image == nullptr)
        return;
    SetSizeX(image->GetSizeX());
    SetSizeY(image->GetSizeY());
}

void ImageButtonWidget::SetKeyboardShortcut(int key, bool shift, bool ctrl, bool alt)
{
    mShortcutKey = key;
    mShortcutShift = shift;
    mShortcutCtrl = ctrl;
    mShortcutAlt = alt;
}

void ImageButtonWidget::SetVisible(bool visible)
{
    mVisible = visible;
    // Hiding drops the hover look, so the button does not come back lit.
    if (!visible)
        mMouseOver = false;
}

bool ImageButtonWidget::IsVisible() const
{
    return mVisible;
}
