/*
 * Builds a scroll bar from four image widgets and turns left presses, drags and releases into an
 * integer value from 0 to mMaxValue. The handle's y and the value are kept in step through
 * ValueTrack, whose travel runs from just below the up arrow to the lowest y that keeps the handle
 * above the down arrow. A press on an arrow steps the value, and a press on the handle or its
 * column starts a drag that mouse moves follow until the left button comes up. Value changes reach
 * the listener through OnValueChanged.
 */
#include "gui/widgets/vertical_scroll_bar_widget.h"

#include "gui/widgets/image_widget.h"
#include "gui/widgets/value_track.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/math.h"

VerticalScrollBarWidget* VerticalScrollBarWidget::Create(int x, int y, int height, int maxValue,
                                                         const std::string& folder)
{
    ImageManager* images = RenderSys::GetSingleton()->GetImageManager();
    return new VerticalScrollBarWidget(x, y, height, maxValue, images->GetImage(folder + "/up_arrow.png"),
                                       images->GetImage(folder + "/down_arrow.png"),
                                       images->GetImage(folder + "/bar.png"), images->GetImage(folder + "/handle.png"));
}

VerticalScrollBarWidget::VerticalScrollBarWidget(int x, int y, int height, int maxValue, const Image* upArrow,
                                                 const Image* downArrow, const Image* bar, const Image* handle)
    : GroupWidget(x, y), mValue(0), mMaxValue(maxValue), mListener(nullptr), mDragging(false), mGrabOffset(0)
{
    mUpArrow = new ImageWidget(x, y, upArrow, 1.0f, 1.0f, 1.0f, 1.0f);
    mDownArrow = new ImageWidget(x, y, downArrow, 1.0f, 1.0f, 1.0f, 1.0f);
    mBar = new ImageWidget(x, y, bar, 1.0f, 1.0f, 1.0f, 1.0f);
    mHandle = new ImageWidget(x, y, handle, 1.0f, 1.0f, 1.0f, 1.0f);
    // The whole bar is as wide as the track picture, and its height is the one asked for.
    SetSizeX(mBar->GetSizeX());
    SetSizeY(height);
    const int upWidth = mUpArrow->GetSizeX();
    const int upHeight = mUpArrow->GetSizeY();
    // The down arrow sits flush with the bottom of the bar.
    mDownArrow->SetY(y + height - mDownArrow->GetSizeY());
    // Track and handle are centred on the up arrow's middle.
    mBar->SetX(x + upWidth / 2 - mBar->GetSizeX() / 2);
    mBar->SetY(y + upHeight);
    // The track fills the room between the arrows: for a height of 200 and arrows 16 pixels high,
    // it is 168 high.
    mBar->SetSizeY(height - upHeight - mDownArrow->GetSizeY());
    mHandle->SetX(x + upWidth / 2 - mHandle->GetSizeX() / 2);
    // The handle starts at the top of its travel, which is where value 0 belongs.
    mHandle->SetY(y + upHeight);
    AddChild(mBar, ADD_AT_END);
    AddChild(mHandle, ADD_AT_END);
    AddChild(mUpArrow, ADD_AT_END);
    AddChild(mDownArrow, ADD_AT_END);
}

bool VerticalScrollBarWidget::TakesInput() const
{
    // Disabled or hidden bars ignore presses and drags, but a button-up still ends a drag.
    return !IsDisabled() && IsVisible();
}

bool VerticalScrollBarWidget::OnMouseMove(int x, int y)
{
    if (TakesInput() && mDragging)
    {
        // Subtracting the grab offset keeps the grabbed point of the handle under the pointer, and
        // the clamp holds the handle inside its travel.
        const int handleY = Clamped(GetMinHandleY(), y - mGrabOffset, GetMaxHandleY());
        mHandle->SetY(handleY);
        mValue = GetValueForHandleY(handleY);
        // Every movement is told, also one that stays within a step.
        OnValueChanged();
    }
    // The move is always passed on to the group as well.
    return GroupWidget::OnMouseMove(x, y);
}

bool VerticalScrollBarWidget::OnMouseButtonDown(MouseButton button, int x, int y)
{
    if (TakesInput() && button == MOUSE_BUTTON_LEFT)
    {
        // The arrows are tested before the handle and the column, so a press where they overlap
        // steps the value.
        if (mUpArrow->IsPointInside(x, y))
        {
            if (mValue > 0)
            {
                --mValue;
                OnValueChanged();
            }
            // The handle is placed again even when the value is already at its limit and nothing
            // changed.
            mHandle->SetY(GetHandleYForValue(mValue));
            return true;
        }
        if (mDownArrow->IsPointInside(x, y))
        {
            if (mValue < mMaxValue)
            {
                ++mValue;
                OnValueChanged();
            }
            mHandle->SetY(GetHandleYForValue(mValue));
            return true;
        }
        if (mHandle->IsPointInside(x, y))
        {
            mDragging = true;
            // This is the distance from the handle's top to the pointer, kept for the drag.
            mGrabOffset = y - mHandle->GetY();
            return true;
        }
        // This is the left edge of the column the handle travels in, which spans the bar's full
        // height.
        const int columnLeft = GetX() + mUpArrow->GetSizeX() / 2 - mHandle->GetSizeX() / 2;
        if (x >= columnLeft && x <= columnLeft + mHandle->GetSizeX() && y >= GetY() && y <= GetY() + GetSizeY())
        {
            mDragging = true;
            // The handle's middle jumps to the pointer. For a handle 20 high and a press at y 150,
            // its top goes to 140 before the clamp.
            mGrabOffset = mHandle->GetSizeY() / 2;
            const int handleY = Clamped(GetMinHandleY(), y - mGrabOffset, GetMaxHandleY());
            mHandle->SetY(handleY);
            mValue = GetValueForHandleY(handleY);
            OnValueChanged();
            return true;
        }
    }
    // Presses the bar does not use go on to the group.
    return GroupWidget::OnMouseButtonDown(button, x, y);
}

bool VerticalScrollBarWidget::OnMouseButtonUp(MouseButton button, int x, int y)
{
    if (button == MOUSE_BUTTON_LEFT)
    {
        // TakesInput is not checked here, so a drag ends even if the bar was hidden or disabled
        // during it.
        mDragging = false;
        mGrabOffset = 0;
    }
    return GroupWidget::OnMouseButtonUp(button, x, y);
}

void VerticalScrollBarWidget::SetListener(Listener* listener)
{
    mListener = listener;
}

int VerticalScrollBarWidget::GetValue() const
{
    return mValue;
}

int VerticalScrollBarWidget::GetMaxValue() const
{
    return mMaxValue;
}

// The listener is told before the handle moves to the new value's position.
void VerticalScrollBarWidget::SetValue(int value)
{
    mValue = value;
    OnValueChanged();
    mHandle->SetY(GetHandleYForValue(value));
}

void VerticalScrollBarWidget::SetMaxValue(int maxValue)
{
    mMaxValue = maxValue;
    // Only a value above the new maximum changes; the listener is told either way.
    if (mValue > mMaxValue)
        mValue = mMaxValue;
    OnValueChanged();
}

void VerticalScrollBarWidget::OnValueChanged()
{
    if (mListener != nullptr)
        mListener->VerticalScrollBarWidget_ValueChanged(this, mValue);
}

int VerticalScrollBarWidget::GetMinHandleY() const
{
    // The top of the handle's travel is just below the up arrow.
    return GetY() + mUpArrow->GetSizeY();
}

int VerticalScrollBarWidget::GetMaxHandleY() const
{
    // Pictures larger than the track leave the handle no room: it stays at
    // the start.
    return Max(GetMinHandleY(), GetY() + GetSizeY() - mHandle->GetSizeY() - mDownArrow->GetSizeY());
}

int VerticalScrollBarWidget::GetValueForHandleY(int handleY) const
{
    // A y at or above the travel's top gives 0, and one at or below its bottom gives mMaxValue.
    return ValueTrack::ValueForPosition(handleY, GetMinHandleY(), GetMaxHandleY(), mMaxValue);
}

int VerticalScrollBarWidget::GetHandleYForValue(int value) const
{
    return ValueTrack::PositionForValue(value, GetMinHandleY(), GetMaxHandleY(), mMaxValue);
}
