#pragma once

#include <string>

#include "gui/group_widget.h"

class HorizontalSliderWidgetListener;
class Image;
class ImageWidget;

// A handle sliding along a bar that picks an int from 0 to a maximum. The
// bar is centred vertically on the y it is made at. The value shows as a
// tooltip over the handle while the pointer is on the slider and for the
// whole of a drag.
class HorizontalSliderWidget : public GroupWidget
{
public:
    // folder + "/bar.png" and folder + "/handle.png" from the image cache.
    static HorizontalSliderWidget* Create(int x, int y, int width, int maxValue, const std::string& folder);

    HorizontalSliderWidget(int x, int y, int width, int maxValue, const Image* bar, const Image* handle);

    bool OnMouseMove(int x, int y) override;
    bool OnMouseButtonDown(MouseButton button, int x, int y) override;
    bool OnMouseButtonUp(MouseButton button, int x, int y) override;
    bool OnTooltip(int x, int y, TooltipSpot& spot) override;

    void SetListener(HorizontalSliderWidgetListener* listener);
    int GetValue() const;
    int GetMaxValue() const;
    // Tells the listener and moves the handle.
    void SetValue(int value);
    // Lowers the value to the new maximum when above it and tells the
    // listener; the handle stays until the next change.
    void SetMaxValue(int maxValue);
    void OnValueChanged();

    int GetValueForHandleX(int handleX) const;
    int GetHandleXForValue(int value) const;

private:
    bool TakesInput() const;
    int GetMinHandleX() const;
    int GetMaxHandleX() const;

    int mValue;
    int mMaxValue;
    HorizontalSliderWidgetListener* mListener;
    ImageWidget* mBar;
    ImageWidget* mHandle;
    bool mDragging;
    int mGrabOffset;
    bool mChangedWhileDragging;
};
