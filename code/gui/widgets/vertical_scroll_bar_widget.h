#pragma once

#include <string>

#include "gui/group_widget.h"

class Image;
class ImageWidget;

// A vertical bar with an up arrow, a down arrow and a draggable handle for
// an int from 0 to a maximum. Each arrow press moves the value by one; a
// press on the track jumps the handle to the pointer and starts a drag.
class VerticalScrollBarWidget : public GroupWidget
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void VerticalScrollBarWidget_ValueChanged(VerticalScrollBarWidget* bar, int value) = 0;
    };

    // folder + "/up_arrow.png", "/down_arrow.png", "/bar.png" and
    // "/handle.png" from the image cache.
    static VerticalScrollBarWidget* Create(int x, int y, int height, int maxValue, const std::string& folder);

    VerticalScrollBarWidget(int x, int y, int height, int maxValue, const Image* upArrow, const Image* downArrow,
                            const Image* bar, const Image* handle);

    bool OnMouseMove(int x, int y) override;
    bool OnMouseButtonDown(MouseButton button, int x, int y) override;
    bool OnMouseButtonUp(MouseButton button, int x, int y) override;

    void SetListener(Listener* listener);
    int GetValue() const;
    int GetMaxValue() const;
    // Tells the listener and moves the handle.
    void SetValue(int value);
    // Lowers the value to the new maximum when above it and tells the
    // listener; the handle stays until the next change.
    void SetMaxValue(int maxValue);
    void OnValueChanged();

    int GetValueForHandleY(int handleY) const;
    int GetHandleYForValue(int value) const;

private:
    bool TakesInput() const;
    int GetMinHandleY() const;
    int GetMaxHandleY() const;

    int mValue;
    int mMaxValue;
    Listener* mListener;
    ImageWidget* mUpArrow;
    ImageWidget* mDownArrow;
    ImageWidget* mBar;
    ImageWidget* mHandle;
    bool mDragging;
    int mGrabOffset;
};
