#pragma once

// The event banners bob up and down by 3 px while they show, so that the
// eye finds them on a busy map.
class BannerBobbing
{
public:
    // The offset in pixels after `time` seconds of showing.
    static int GetOffset(float time);
    // Escape or Space this frame: the player cuts the banner short.
    static bool IsSkipPressed();
};
