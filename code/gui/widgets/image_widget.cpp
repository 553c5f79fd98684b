/*
 * Draws a picture at its own size, or tiles it when its rectangle was resized, tinted by the
 * stored colour and alpha.
 */
#include "gui/widgets/image_widget.h"

#include "rendering/image.h"

ImageWidget::ImageWidget(int x, int y, const Image* image, float r, float g, float b, float a)
    : Widget(x, y, 0, 0), mImage(nullptr), mRed(r), mGreen(g), mBlue(b), mAlpha(a), mVisible(true)
{
    SetImage(image);
}

void ImageWidget::Update(float)
{
}

void ImageWidget::Render() const
{
    if (!mVisible || mImage == nullptr)
        return;
    // A size that matches the picture draws it once; any other size tiles it over the rectangle.
    if (GetSizeX() == mImage->GetSizeX() && GetSizeY() == mImage->GetSizeY())
        mImage->Render(GetX(), GetY(), false, false, mRed, mGreen, mBlue, mAlpha, false);
    else
        mImage->RenderTiled(GetX(), GetY(), GetSizeX(), GetSizeY(), mRed, mGreen, mBlue, mAlpha);
}

bool ImageWidget::OnTooltip(int x, int y, TooltipSpot& spot)
{
    return mVisible && Widget::OnTooltip(x, y, spot);
}

void ImageWidget::SetImage(const Image* image)
{
    mImage = image;
    // The size always follows the new picture, overwriting any size set before.
    SetSizeX(image != nullptr ? image->GetSizeX() : 0);
    SetSizeY(image != nullptr ? image->GetSizeY() : 0);
}

const Image* ImageWidget::GetImage() const
{
    return mImage;
}

void ImageWidget::SetColour(float r, float g, float b)
{
    mRed = r;
    mGreen = g;
    mBlue = b;
}

void ImageWidget::SetAlpha(float a)
{
    mAlpha = a;
}

void ImageWidget::SetVisible(bool visible)
{
    mVisible = visible;
}

bool ImageWidget::IsVisible() const
{
    return mVisible;
}

bool ImageWidget::IsOpaque() const
{
    // A tiled picture does not count as opaque, even when the picture itself is.
    return mVisible && mImage && mImage->IsOpaque() && mAlpha >= 1.0f && GetSizeX() == mImage->GetSizeX() &&
           GetSizeY() == mImage->GetSizeY();
}
