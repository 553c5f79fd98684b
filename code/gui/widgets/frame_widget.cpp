/*
 * Draws a nine-part frame. The inside and the four edges are tiled over the space the other parts
 * leave, and then the four corners are placed. Create loads the nine pictures from a folder by
 * fixed file names. Frame places and sizes the widget so that a given rectangle plus margins fits
 * inside the borders. Any picture may be null, which counts as zero size and is not drawn.
 */
#include "gui/widgets/frame_widget.h"

#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

namespace
{
    // A missing picture takes no room, so the neighbouring parts grow to fill it.
    int Width(const Image* image)
    {
        return image != nullptr ? image->GetSizeX() : 0;
    }

    int Height(const Image* image)
    {
        return image != nullptr ? image->GetSizeY() : 0;
    }

    // A part that gets no positive width or height, as when the widget is smaller than its
    // corners, is skipped.
    void Tile(const Image* image, int x, int y, int w, int h, const Colour& c)
    {
        if (image != nullptr && w > 0 && h > 0)
            image->RenderTiled(x, y, w, h, c.r, c.g, c.b, c.a);
    }

    void Place(const Image* image, int x, int y, const Colour& c)
    {
        if (image != nullptr && image->GetSizeX() > 0 && image->GetSizeY() > 0)
            image->Render(x, y, c.r, c.g, c.b, c.a, false);
    }
}

FrameWidget* FrameWidget::Create(int x, int y, int w, int h, const std::string& folder)
{
    ImageManager* images = RenderSys::GetSingleton()->GetImageManager();
    return new FrameWidget(x, y, w, h, images->GetImage(folder + "/inside.png"),
                           images->GetImage(folder + "/top_left.png"), images->GetImage(folder + "/top_right.png"),
                           images->GetImage(folder + "/bottom_left.png"),
                           images->GetImage(folder + "/bottom_right.png"), images->GetImage(folder + "/top.png"),
                           images->GetImage(folder + "/bottom.png"), images->GetImage(folder + "/left.png"),
                           images->GetImage(folder + "/right.png"));
}

FrameWidget::FrameWidget(int x, int y, int w, int h, const Image* inside, const Image* topLeft,
                         const Image* topRight, const Image* bottomLeft, const Image* bottomRight, const Image* top,
                         const Image* bottom, const Image* left, const Image* right)
    : Widget(x, y, w, h), mInside(inside), mTopLeft(topLeft), mTopRight(topRight), mBottomLeft(bottomLeft),
      mBottomRight(bottomRight), mTop(top), mBottom(bottom), mLeft(left), mRight(right), mVisible(true)
{
}

void FrameWidget::Render() const
{
    if (!mVisible)
        return;
    const int x = GetX();
    const int y = GetY();
    const int w = GetSizeX();
    const int h = GetSizeY();
    const Colour& c = mColour;
    // The inside lies within the edge strips and is measured by the left, right, top and bottom
    // pictures, not by the corners. For example, a width of 100 with 8-pixel sides tiles 84 pixels
    // starting 8 pixels in.
    Tile(mInside, x + Width(mLeft), y + Height(mTop), w - Width(mLeft) - Width(mRight),
         h - Height(mTop) - Height(mBottom), c);
    // Each edge runs between its two corners, so the strips use the corners' sizes and fill
    // exactly from one corner to the other.
    Tile(mTop, x + Width(mTopLeft), y, w - Width(mTopLeft) - Width(mTopRight), Height(mTop), c);
    Tile(mBottom, x + Width(mBottomLeft), y + h - Height(mBottom), w - Width(mBottomLeft) - Width(mBottomRight),
         Height(mBottom), c);
    Tile(mLeft, x, y + Height(mTopLeft), Width(mLeft), h - Height(mTopLeft) - Height(mBottomLeft), c);
    Tile(mRight, x + w - Width(mRight), y + Height(mTopRight), Width(mRight),
         h - Height(mTopRight) - Height(mBottomRight), c);
    // The corners come after the tiled parts.
    Place(mTopLeft, x, y, c);
    Place(mTopRight, x + w - Width(mTopRight), y, c);
    Place(mBottomLeft, x, y + h - Height(mBottomLeft), c);
    Place(mBottomRight, x + w - Width(mBottomRight), y + h - Height(mBottomRight), c);
}

void FrameWidget::Frame(int x, int y, int w, int h, int marginX, int marginY)
{
    const int left = Width(mLeft);
    const int right = Width(mRight);
    const int top = Height(mTop);
    const int bottom = Height(mBottom);
    // The frame grows outward: it starts one border plus one margin left of and above the framed
    // rectangle, and the margin is added on both sides. For example, x 100, width 50, 8-pixel
    // borders and a margin of 4 give x 88 and a width of 8+4+50+8+4 = 74.
    SetX(x - left - marginX);
    SetY(y - top - marginY);
    SetSizeX(left + marginX + w + right + marginX);
    SetSizeY(top + marginY + h + bottom + marginY);
}

void FrameWidget::Frame(const Widget* widget, int marginX, int marginY)
{
    // Uses the widget's place and size at the time of the call; later moves of the widget are not
    // followed.
    Frame(widget->GetX(), widget->GetY(), widget->GetSizeX(), widget->GetSizeY(), marginX, marginY);
}

void FrameWidget::SetColour(const Colour& colour)
{
    mColour = colour;
}

void FrameWidget::SetInsideImage(const Image* image)
{
    mInside = image;
}

void FrameWidget::SetVisible(bool visible)
{
    // A hidden frame makes Render return at once; nothing else here reads the flag.
    mVisible = visible;
}

bool FrameWidget::IsVisible() const
{
    return mVisible;
}
