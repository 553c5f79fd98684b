/*
 * Turns mouse presses, drags and releases into an integer value and keeps the handle picture where
 * that value lies along the bar. A drag starts on the handle or anywhere on the bar, follows the
 * pointer through OnMouseMove and ends on any left release. Each change goes through
 * OnValueChanged, which tells the listener and refreshes the tooltip text. A release after a drag
 * that changed the value also sends the done-drag event. ValueTrack converts between handle
 * positions and values over the range from GetMinHandleX to GetMaxHandleX.
 */
#include "gui/widgets/horizontal_slider_widget.h"

#include "gui/widgets/horizontal_slider_widget_listener.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/value_track.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/math.h"

HorizontalSliderWidget* HorizontalSliderWidget::Create(int x, int y, int width, int maxValue,
                                                       const std::string& folder)
{
    ImageManager* images = RenderSys::GetSingleton()->GetImageManager();
    return new HorizontalSliderWidget(x, y, width, maxValue, images->GetImage(folder + "/bar.png"),
                                      images->GetImage(folder + "/handle.png"));
}

HorizontalSliderWidget::HorizontalSliderWidget(int x, int y, int width, int maxValue, const Image* bar,
                                               const Image* handle)
    : GroupWidget(x, y), mValue(0), mMaxValue(maxValue), mListener(nullptr), mBar(nullptr), mHandle(nullptr),
      mDragging(false), mGrabOffset(0), mChangedWhileDragging(false)
{
    mBar = new ImageWidget(x, y, bar, 1.0f, 1.0f, 1.0f, 1.0f);
    // Both pictures are centred on y, so a bar 10 high made at y 50 starts at 45. The slider's own
    // GetY stays at y, the centre line that OnMouseButtonDown tests presses against.
    mBar->SetY(y - mBar->GetSizeY() / 2);
    mBar->SetSizeX(width);
    mHandle = new ImageWidget(x, y, handle, 1.0f, 1.0f, 1.0f, 1.0f);
    mHandle->SetY(y - mHandle->GetSizeY() / 2);
    SetSizeX(width);
    SetSizeY(mBar->GetSizeY());
    AddChild(mBar, ADD_AT_END);
    AddChild(mHandle, ADD_AT_END);
    // The value is on show from the start, not only after the first change.
    SetTooltip(std::to_string(mValue));
}

bool HorizontalSliderWidget::TakesInput() const
{
    // This only gates starting and moving a drag. OnMouseButtonUp ends a drag even on a disabled
    // or hidden slider.
    return !IsDisabled() && IsVisible();
}

bool HorizontalSliderWidget::OnMouseMove(int x, int y)
{
    if (TakesInput() && mDragging)
    {
        // The grab offset keeps the pointer on the same spot of the handle. Example: with min 100,
        // max 280 and offset 10, a pointer at 300 gives 290, which is clamped to 280.
        const int handleX = Clamped(GetMinHandleX(), x - mGrabOffset, GetMaxHandleX());
        mHandle->SetX(handleX);
        const int value = GetValueForHandleX(handleX);
        // A move that leaves the value as it was sends no event.
        if (value != mValue)
        {
            mValue = value;
            OnValueChanged();
        }
    }
    return GroupWidget::OnMouseMove(x, y);
}

bool HorizontalSliderWidget::OnMouseButtonDown(MouseButton button, int x, int y)
{
    if (TakesInput() && button == MOUSE_BUTTON_LEFT)
    {
        if (mHandle->IsPointInside(x, y))
        {
            mDragging = true;
            // This records where on the handle it was grabbed, so the handle does not jump under
            // the pointer.
            mGrabOffset = x - mHandle->GetX();
            return true;
        }
        const int halfHandle = mHandle->GetSizeY() / 2;
        // The bar's hit box is as tall as the handle and centred on the slider's y. With a handle
        // 16 high at y 50, presses from 42 to 58 count.
        if (y >= GetY() - halfHandle && y <= GetY() + halfHandle && x >= GetX() && x <= GetX() + GetSizeX())
        {
            // A press on the bar brings the handle's middle under the pointer
            // and goes on as a drag.
            mDragging = true;
            mGrabOffset = mHandle->GetSizeX() / 2;
            const int handleX = Clamped(GetMinHandleX(), x - mGrabOffset, GetMaxHandleX());
            mHandle->SetX(handleX);
            // The value is set and announced even when unchanged. Because mDragging is already
            // true, this marks the drag as changed, so the release also sends the done-drag event.
            mValue = GetValueForHandleX(handleX);
            OnValueChanged();
            return true;
        }
    }
    return GroupWidget::OnMouseButtonDown(button, x, y);
}

bool HorizontalSliderWidget::OnMouseButtonUp(MouseButton button, int x, int y)
{
    if (button == MOUSE_BUTTON_LEFT)
    {
        // Any left release ends the drag, wherever the pointer is.
        mDragging = false;
        mGrabOffset = 0;
        if (mChangedWhileDragging && mListener != nullptr)
            mListener->HorizontalSliderWidget_DoneDragValueChanged(this, mValue);
        mChangedWhileDragging = false;
    }
    return GroupWidget::OnMouseButtonUp(button, x, y);
}

bool HorizontalSliderWidget::OnTooltip(int x, int y, TooltipSpot& spot)
{
    // While dragging, the tooltip stays up even with the pointer off the slider.
    if (!mDragging && !IsPointInside(x, y))
        return false;
    // The value belongs to the handle: the box stands beside it.
    spot = TooltipSpot();
    spot.text = GetTooltip();
    spot.x = mHandle->GetX();
    spot.y = GetY();
    spot.sizeX = mHandle->GetSizeX();
    spot.sizeY = GetSizeY();
    return true;
}

void HorizontalSliderWidget::SetListener(HorizontalSliderWidgetListener* listener)
{
    mListener = listener;
}

int HorizontalSliderWidget::GetValue() const
{
    return mValue;
}

int HorizontalSliderWidget::GetMaxValue() const
{
    return mMaxValue;
}

void HorizontalSliderWidget::SetValue(int value)
{
    mValue = value;
    OnValueChanged();
    mHandle->SetX(GetHandleXForValue(value));
}

void HorizontalSliderWidget::SetMaxValue(int maxValue)
{
    mMaxValue = maxValue;
    if (mValue > mMaxValue)
        mValue = mMaxValue;
    OnValueChanged();
}

void HorizontalSliderWidget::OnValueChanged()
{
    // Only changes made during a drag count for the done-drag event.
    if (mDragging)
        mChangedWhileDragging = true;
    if (mListener != nullptr)
        mListener->HorizontalSliderWidget_ValueChanged(this, mValue);
    SetTooltip(std::to_string(mValue));
}

int HorizontalSliderWidget::GetMinHandleX() const
{
    return GetX();
}

// Example: with x 100, width 200 and a handle 20 wide, the handle's left edge can go up to 280.
int HorizontalSliderWidget::GetMaxHandleX() const
{
    // Pictures larger than the track leave the handle no room: it stays at
    // the start.
    return Max(GetMinHandleX(), GetX() + GetSizeX() - mHandle->GetSizeX());
}

int HorizontalSliderWidget::GetValueForHandleX(int handleX) const
{
    return ValueTrack::ValueForPosition(handleX, GetMinHandleX(), GetMaxHandleX(), mMaxValue);
}

int HorizontalSliderWidget::GetHandleXForValue(int value) const
{
    return ValueTrack::PositionForValue(value, GetMinHandleX(), GetMaxHandleX(), mMaxValue);
}
