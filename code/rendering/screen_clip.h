#pragma once

// While it lives, drawing reaches only the screen's rows above `bottom`
// (logical screen rows): what an opaque panel will cover below them is not
// filled at all, which the software renderer would otherwise pay for pixel
// by pixel. A bottom at or below the screen's edge clips nothing.
class ScreenClip
{
public:
    explicit ScreenClip(int bottom);
    ~ScreenClip();

private:
    ScreenClip(const ScreenClip&) = delete;
    ScreenClip& operator=(const ScreenClip&) = delete;

    bool mClipping;
};
