/*
 * Owns a TextWidget and forwards place, size, hit testing, updates and drawing to it, so the text
 * is what is shown and tested. Mouse moves and presses update the hover flag, and a left press on
 * the text tells the listener. Every state change ends in RefreshColour. When blinking is on,
 * Update scales the colour that RefreshColour chose by a pulse factor on every frame.
 */
#include "gui/widgets/clickable_text_widget.h"

#include "gui/widgets/button_widget_listener.h"
#include "gui/widgets/pulse.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/text_width.h"

// The base rectangle starts at the origin with no width. The real place lives in the text, and
// SetText then copies the text's size into the base.
ClickableTextWidget::ClickableTextWidget(int x, int y, const std::string& text, const Font* font)
    : ButtonWidget(0, 0, 0, TextHeight(font)), mText(new TextWidget(x, y, text, font)), mMouseOver(false),
      mStuckDown(false), mDisabled(false), mNormalColour(0.7f, 0.7f, 0.7f, 1.0f),
      mMouseOverColour(1.0f, 1.0f, 1.0f, 1.0f), mStuckDownColour(1.0f, 0.9f, 0.0f, 1.0f),
      mDisabledColour(0.4f, 0.4f, 0.4f, 1.0f), mBlink(false), mListener(nullptr)
{
    SetText(text);
    RefreshColour();
}

ClickableTextWidget::~ClickableTextWidget()
{
    delete mText;
}

void ClickableTextWidget::Update(float dt)
{
    mText->Update(dt);
    if (!mBlink)
        return;
    // The state colour is restored before scaling, or each frame would scale the previous frame's
    // dimmed colour again. For example, with a factor of 0.5 the normal grey 0.7 shows as 0.35,
    // and the next frame starts again from 0.7.
    RefreshColour();
    const float factor = PulseFactor();
    Colour colour = mText->GetColour();
    colour.Set(colour.r * factor, colour.g * factor, colour.b * factor);
    mText->SetColour(colour);
}

void ClickableTextWidget::Render() const
{
    mText->Render();
}

int ClickableTextWidget::GetX() const
{
    return mText->GetX();
}

int ClickableTextWidget::GetY() const
{
    return mText->GetY();
}

int ClickableTextWidget::GetSizeX() const
{
    return mText->GetSizeX();
}

int ClickableTextWidget::GetSizeY() const
{
    return mText->GetSizeY();
}

void ClickableTextWidget::SetX(int x)
{
    mText->SetX(x);
}

void ClickableTextWidget::SetY(int y)
{
    mText->SetY(y);
}

void ClickableTextWidget::SetSizeX(int sizeX)
{
    mText->SetSizeX(sizeX);
}

void ClickableTextWidget::SetSizeY(int sizeY)
{
    mText->SetSizeY(sizeY);
}

bool ClickableTextWidget::IsPointInside(int x, int y) const
{
    return mText->IsPointInside(x, y);
}

bool ClickableTextWidget::OnMouseMove(int x, int y)
{
    // A move is never consumed, so widgets beneath still receive it.
    mMouseOver = IsPointInside(x, y);
    RefreshColour();
    return false;
}

bool ClickableTextWidget::OnMouseButtonDown(MouseButton button, int x, int y)
{
    // The hover flag is refreshed on a press too, because a press may come without a move before
    // it.
    mMouseOver = IsPointInside(x, y);
    RefreshColour();
    if (button != MOUSE_BUTTON_LEFT)
        return false;
    // A disabled line still swallows the click, so nothing beneath it reacts.
    if (mMouseOver && !mDisabled && mListener != nullptr)
        mListener->ButtonWidget_Activated(this);
    // Any left press on the text is consumed, whether or not a listener is set.
    return mMouseOver;
}

// Releases are never consumed, since activation happens on the press.
bool ClickableTextWidget::OnMouseButtonUp(MouseButton, int, int)
{
    return false;
}

// The line takes no keyboard input.
bool ClickableTextWidget::OnKeyDown(int, char)
{
    return false;
}

bool ClickableTextWidget::OnKeyUp(int, char)
{
    return false;
}

bool ClickableTextWidget::IsDisabled() const
{
    return mDisabled;
}

void ClickableTextWidget::SetDisabled(bool disabled)
{
    mDisabled = disabled;
    RefreshColour();
}

bool ClickableTextWidget::IsStuckDown() const
{
    return mStuckDown;
}

void ClickableTextWidget::SetStuckDown(bool stuckDown)
{
    mStuckDown = stuckDown;
    RefreshColour();
}

void ClickableTextWidget::SetListener(ButtonWidgetListener* listener)
{
    mListener = listener;
}

void ClickableTextWidget::SetText(const std::string& text)
{
    mText->SetText(text);
    // Only the base's size follows the text. Its x and y stay where the constructor put them,
    // while the getters read the text instead.
    Widget::SetSizeX(mText->GetSizeX());
    Widget::SetSizeY(mText->GetSizeY());
}

const std::string& ClickableTextWidget::GetText() const
{
    return mText->GetText();
}

// Each colour setter takes effect at once if its state is the current one.
void ClickableTextWidget::SetNormalColour(float r, float g, float b)
{
    mNormalColour.Set(r, g, b);
    RefreshColour();
}

void ClickableTextWidget::SetMouseOverColour(float r, float g, float b)
{
    mMouseOverColour.Set(r, g, b);
    RefreshColour();
}

void ClickableTextWidget::SetStuckDownColour(float r, float g, float b)
{
    mStuckDownColour.Set(r, g, b);
    RefreshColour();
}

void ClickableTextWidget::SetDisabledColour(float r, float g, float b)
{
    mDisabledColour.Set(r, g, b);
    RefreshColour();
}

void ClickableTextWidget::SetBlink(bool blink)
{
    mBlink = blink;
}

// With blinking on, Update calls this every frame, so the colour chosen here is the base that the
// pulse scales.
void ClickableTextWidget::RefreshColour()
{
    if (mDisabled)
        mText->SetColour(mDisabledColour);
    else if (mStuckDown)
        mText->SetColour(mStuckDownColour);
    else if (mMouseOver)
        mText->SetColour(mMouseOverColour);
    else
        mText->SetColour(mNormalColour);
}
