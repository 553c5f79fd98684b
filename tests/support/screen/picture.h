#pragma once

#include "support/screen/widget_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A colour of 8-bit channels, for probes.
struct Rgb
{
    int r;
    int g;
    int b;
};

std::ostream& operator<<(std::ostream& out, const Rgb& colour);

// An RGBA picture, top row first: a screenshot to probe, or a fixture
// picture that a test makes and saves as PNG for the program to load.
class Picture
{
public:
    Picture();
    // Transparent black.
    Picture(int width, int height);

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    bool IsEmpty() const { return mWidth == 0 || mHeight == 0; }

    bool Contains(int x, int y) const;
    // Black for a point outside.
    Rgb GetRgb(int x, int y) const;
    // 0 for a point outside.
    int GetAlpha(int x, int y) const;
    void SetPixel(int x, int y, int r, int g, int b, int a = 255);
    // Clipped to the picture.
    void FillRect(int x, int y, int w, int h, int r, int g, int b, int a = 255);

    // Each channel within tolerance of the colour.
    bool IsNear(int x, int y, const Rgb& colour, int tolerance) const;
    // The share (0..1) of the region's pixels near the colour; the region is
    // clipped to the picture, and an empty one gives 0.
    double ShareNear(int x, int y, int w, int h, const Rgb& colour, int tolerance) const;

    // The smallest rectangle that holds every texel of alpha above the
    // given one: what a picture with soft, faint edges draws to the eye.
    // Width and height 0 when there is none.
    Box InkBox(int alphaAbove) const;

    // 8-bit RGBA PNG; false when it cannot be written.
    bool SavePng(const std::string& path) const;
    // Empty when the file cannot be read.
    static Picture LoadPng(const std::string& path);

    // Raw bytes, 4 per pixel, rows top first.
    const std::vector<unsigned char>& GetBytes() const { return mBytes; }
    std::vector<unsigned char>& GetBytes() { return mBytes; }

private:
    int mWidth;
    int mHeight;
    std::vector<unsigned char> mBytes;
};

// gtest checks with a message that names the colour found:
//   EXPECT_TRUE(PixelNear(shot, 584, 400, {255, 255, 255}, 8));
//   EXPECT_TRUE(RegionNear(shot, 0, 0, 100, 20, {0, 0, 0}, 8, 0.99));
::testing::AssertionResult PixelNear(const Picture& picture, int x, int y, const Rgb& colour, int tolerance);
::testing::AssertionResult RegionNear(const Picture& picture, int x, int y, int w, int h, const Rgb& colour,
                                      int tolerance, double share = 1.0);

// The share (0..1) of the region's pixels in which the two pictures agree
// within the tolerance: a screen of the program against the same screen
// drawn in the test's own process.
double ShareAlike(const Picture& a, const Picture& b, int x, int y, int w, int h, int tolerance);

// Where a test keeps a screenshot to look at: <build>/screenshots/<name>.png
// (the folder is made).
std::string ScreenshotPath(const std::string& name);
