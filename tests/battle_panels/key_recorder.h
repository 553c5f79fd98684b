#pragma once

#include "gui/widget.h"

#include <vector>

// Sits on top of the GUI and notes every key press and left click before
// the screens get them, passing each on: tests wait on it to know that
// their real input has been delivered.
class KeyRecorder : public Widget
{
public:
    KeyRecorder() : Widget(0, 0, 0, 0) {}

    bool OnKeyDown(int key, char) override
    {
        mKeys.push_back(key);
        return false;
    }
    bool OnMouseButtonDown(MouseButton button, int, int) override
    {
        if (button == MOUSE_BUTTON_LEFT)
            ++mClicks;
        return false;
    }

    int GetCount() const { return static_cast<int>(mKeys.size()); }
    int GetClickCount() const { return mClicks; }
    const std::vector<int>& GetKeys() const { return mKeys; }

private:
    std::vector<int> mKeys;
    int mClicks = 0;
};
