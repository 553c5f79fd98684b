#pragma once

// While it lives, drawing reaches only part of the screen, within whatever
// clip was in force already; the clip before comes back when it goes.
class ScreenClip
{
public:
    // The screen's rows above `bottom` (logical screen rows): what an
    // opaque panel will cover below them is not filled at all, which the
    // software renderer would otherwise pay for pixel by pixel. A bottom at
    // or below the screen's edge clips nothing.
    explicit ScreenClip(int bottom);
    // The rectangle from (left, top) up to, not including, (right, bottom)
    // in logical screen pixels; a window pixel partly inside is kept.
    ScreenClip(int left, int top, int right, int bottom);
    ~ScreenClip();

    // Nothing drawn while it lives can show.
    bool IsEmpty() const;

    // What drawing reaches now, in window pixels: left, bottom row (counted
    // from the window's bottom), width, height. All of the window when
    // nothing clips.
    static void GetArea(int area[4]);

private:
    ScreenClip(const ScreenClip&) = delete;
    ScreenClip& operator=(const ScreenClip&) = delete;

    // Clips to the window rectangle within the area in force.
    void Begin(int left, int bottomRow, int width, int height);

    bool mClipping;
    bool mWasClipping;
    int mPrevious[4];
    int mArea[4];
};
