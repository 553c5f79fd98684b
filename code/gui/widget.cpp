/*
 * Provides the base widget: a rectangle with a position and a size, empty update, draw and input
 * hooks that report nothing as handled, and tooltip text. The tooltip can name another widget
 * whose area it must keep clear of. OnTooltip fills a TooltipSpot from these for the Gui's tooltip
 * placement.
 */
#include "gui/widget.h"

Widget::Widget(int x, int y, int sizeX, int sizeY)
    : mX(x), mY(y), mSizeX(sizeX), mSizeY(sizeY), mTooltipKeepClear(nullptr), mOwner(nullptr), mWaitingForDeletion(false)
{
}

Widget::~Widget() = default;

void Widget::Update(float)
{
}

void Widget::Render() const
{
}

bool Widget::IsOnlyAnimating() const
{
    // The base widget never claims to only animate, so Gui's IsOnlyAnimating holds only when every
    // top-level screen overrides this.
    return false;
}

int Widget::GetX() const
{
    return mX;
}

int Widget::GetY() const
{
    return mY;
}

int Widget::GetSizeX() const
{
    return mSizeX;
}

int Widget::GetSizeY() const
{
    return mSizeY;
}

void Widget::SetX(int x)
{
    mX = x;
}

void Widget::SetY(int y)
{
    mY = y;
}

void Widget::SetSizeX(int sizeX)
{
    mSizeX = sizeX;
}

void Widget::SetSizeY(int sizeY)
{
    mSizeY = sizeY;
}

bool Widget::IsPointInside(int x, int y) const
{
    // The stored fields, not the getters: widgets that forward their
    // geometry override this as well.
    return x >= mX && x < mX + mSizeX && y >= mY && y < mY + mSizeY;
}

bool Widget::CoversPoint(int, int) const
{
    return false;
}

bool Widget::OnMouseMove(int, int)
{
    return false;
}

bool Widget::OnMouseButtonDown(MouseButton, int, int)
{
    return false;
}

bool Widget::OnMouseButtonUp(MouseButton, int, int)
{
    return false;
}

bool Widget::OnMouseWheel(int, int, int)
{
    return false;
}

bool Widget::OnKeyDown(int, char)
{
    return false;
}

bool Widget::OnKeyUp(int, char)
{
    return false;
}

bool Widget::OnTooltip(int x, int y, TooltipSpot& spot)
{
    // With no text, or a point outside the rectangle, the spot is left untouched.
    if (mTooltip.empty() || !IsPointInside(x, y))
        return false;
    // Reset first, so no clear area from an earlier answer stays in the spot.
    spot = TooltipSpot();
    spot.text = mTooltip;
    spot.x = GetX();
    spot.y = GetY();
    spot.sizeX = GetSizeX();
    spot.sizeY = GetSizeY();
    // The keep-clear widget's area is read when asked, so its current position counts.
    if (mTooltipKeepClear)
    {
        spot.clearX = mTooltipKeepClear->GetX();
        spot.clearY = mTooltipKeepClear->GetY();
        spot.clearSizeX = mTooltipKeepClear->GetSizeX();
        spot.clearSizeY = mTooltipKeepClear->GetSizeY();
    }
    return true;
}

void Widget::SetTooltip(const std::string& text)
{
    mTooltip = text;
}

void Widget::ClearTooltip()
{
    mTooltip.clear();
}

const std::string& Widget::GetTooltip() const
{
    return mTooltip;
}

void Widget::SetTooltipKeepClear(const Widget* widget)
{
    // Only referenced, never deleted here; null removes it.
    mTooltipKeepClear = widget;
}
