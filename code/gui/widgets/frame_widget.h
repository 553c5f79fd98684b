#pragma once

#include <string>

#include "gui/widget.h"
#include "rendering/colour.h"

class Image;

// A resizable box drawn from nine pictures of one folder: four corners,
// four edges and an optional inside. Edges and inside repeat their
// pictures along the box rather than stretch them. A piece missing from the
// folder counts as 0 x 0 and is not drawn.
class FrameWidget : public Widget
{
public:
    // folder + "/inside.png", "/top_left.png", "/top_right.png",
    // "/bottom_left.png", "/bottom_right.png", "/top.png", "/bottom.png",
    // "/left.png" and "/right.png" from the image cache. The caller owns the
    // new frame.
    static FrameWidget* Create(int x, int y, int w, int h, const std::string& folder);

    FrameWidget(int x, int y, int w, int h, const Image* inside, const Image* topLeft, const Image* topRight,
                const Image* bottomLeft, const Image* bottomRight, const Image* top, const Image* bottom,
                const Image* left, const Image* right);

    void Render() const override;

    // Places the frame so that the rectangle lies inside its border with
    // marginX pixels of room left and right and marginY above and below
    // (negative margins reach into the rectangle).
    void Frame(int x, int y, int w, int h, int marginX, int marginY);
    void Frame(const Widget* widget, int marginX, int marginY);

    void SetColour(const Colour& colour);
    // Null leaves the inside transparent.
    void SetInsideImage(const Image* image);
    void SetVisible(bool visible);
    bool IsVisible() const;

private:
    const Image* mInside;
    const Image* mTopLeft;
    const Image* mTopRight;
    const Image* mBottomLeft;
    const Image* mBottomRight;
    const Image* mTop;
    const Image* mBottom;
    const Image* mLeft;
    const Image* mRight;
    Colour mColour;
    bool mVisible;
};
