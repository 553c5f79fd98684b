#pragma once

#include "gui/widget.h"

class Image;

// A tinted picture from the image cache. Sized to the picture; made larger
// with SetSizeX or SetSizeY it tiles the picture over its rectangle.
class ImageWidget : public Widget
{
public:
    ImageWidget(int x, int y, const Image* image, float r, float g, float b, float a);

    void Update(float dt) override;
    void Render() const override;
    bool OnTooltip(int x, int y, TooltipSpot& spot) override;

    // The widget takes the picture's size, 0 x 0 without one.
    void SetImage(const Image* image);
    const Image* GetImage() const;
    void SetColour(float r, float g, float b);
    void SetAlpha(float a);
    void SetVisible(bool visible);
    bool IsVisible() const;
    // Drawn, it hides everything below its rectangle: shown, at full
    // alpha, an opaque picture at its own size.
    bool IsOpaque() const;

private:
    const Image* mImage;
    float mRed;
    float mGreen;
    float mBlue;
    float mAlpha;
    bool mVisible;
};
