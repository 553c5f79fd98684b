#pragma once

#include "support/screen/screen_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

class Font;
class Image;

// The colours of the fixture pictures, each one distinct so that a probe
// tells which piece it sees.
namespace FixtureColour
{
    const Rgb CORNER = {200, 0, 0};
    const Rgb HORIZONTAL_EDGE = {0, 200, 0};
    const Rgb VERTICAL_EDGE = {0, 0, 200};
    const Rgb INSIDE = {200, 200, 0};
    const Rgb CHECKED = {255, 255, 255};
    const Rgb UNCHECKED = {128, 128, 128};
    const Rgb SELECTION = {0, 0, 255};
    const Rgb CURSOR = {255, 0, 255};
    const Rgb BAR = {100, 100, 100};
    const Rgb HANDLE = {255, 128, 0};
    const Rgb UP_ARROW = {255, 0, 0};
    const Rgb DOWN_ARROW = {0, 255, 0};
    // The wipe's cover picture, top to bottom third.
    const Rgb COVER_TOP = {255, 0, 0};
    const Rgb COVER_MIDDLE = {0, 255, 0};
    const Rgb COVER_BOTTOM = {0, 0, 255};
    const Rgb BLACK = {0, 0, 0};
    const Rgb WHITE = {255, 255, 255};
}

// Sizes of the fixture pictures: frames have 8-pixel side edges and
// 6-pixel top and bottom edges.
namespace FixtureSize
{
    const int EDGE_WIDTH = 8;
    const int EDGE_HEIGHT = 6;
    const int CHECKED = 16;
    const int UNCHECKED = 20;
    const int SLIDER_BAR_HEIGHT = 8;
    const int SLIDER_HANDLE_WIDTH = 10;
    const int SLIDER_HANDLE_HEIGHT = 20;
    const int ARROW = 16;
    const int SCROLL_BAR_WIDTH = 8;
    const int SCROLL_HANDLE_WIDTH = 12;
    const int SCROLL_HANDLE_HEIGHT = 20;
}

// The display, the GUI root and the keyboard and mouse snapshots, opened in
// a working folder whose data/ holds the fixture pictures (made once for the
// whole program, see widget_fixture.cpp) and a link to the shipped font. The
// display stays open from test to test; its caches key pictures by their
// "data/..." names, which never change their content here.
class WidgetTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static const Font* Typewriter(int pointSize);
    static const Image* GetImage(const std::string& path);

    // Clears to the colour, runs draw, shows the frame and returns it (top
    // row first), saved as screenshots/widgets-<name>.png to look at.
    static Picture DrawFrame(const std::string& name, const std::function<void()>& draw,
                             const Rgb& background = FixtureColour::BLACK);

    // Real input through the X server into SDL's key and button state, then
    // a keyboard and mouse snapshot, as the frame loop takes them. Keys are
    // xdotool's names ("shift", "ctrl", "alt").
    void HoldKeys(const std::vector<std::string>& keys);
    void ReleaseKeys(const std::vector<std::string>& keys);
    void HoldLeftButton();
    void ReleaseLeftButton();

private:
    // Drops the events SDL has queued meanwhile and takes new snapshots.
    static void TakeSnapshots();
    XInput mInput = InProcessDisplay::GetInput();
    std::set<std::string> mHeldKeys;
    bool mLeftButtonHeld = false;
};

// Reopens the display in a working folder with an empty data/ (no
// pictures, no font) for the life of the object, and back in the fixture
// folder after it.
class WithoutContent
{
public:
    WithoutContent();
    ~WithoutContent();
};

// The brightest value of each channel in the region: the colour a text
// line was drawn in, whatever its antialiasing.
Rgb BrightestIn(const Picture& picture, int x, int y, int w, int h);
