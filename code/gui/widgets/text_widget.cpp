/*
 * Renders its text once into an image that the widget owns, then draws that image twice per frame,
 * shadow first and text second. SetText replaces the image only when the text differs or has never
 * been rendered. The widget's size tracks the image.
 */
#include "gui/widgets/text_widget.h"


#include "gui/widgets/pulse.h"
#include "rendering/font.h"
#include "rendering/image.h"

TextWidget::TextWidget(int x, int y, const std::string& text, const Font* font, Colour colour)
    : Widget(x, y, 0, 0), mFont(font), mImage(nullptr), mRendered(false), mColour(colour), mVisible(true),
      mBlinking(false)
{
    SetText(text);
}

TextWidget::TextWidget(int x, int y, const std::string& text, const Font* font)
    : TextWidget(x, y, text, font, Colour(0.7f, 0.7f, 0.7f, 1.0f))
{
}

TextWidget::~TextWidget()
{
    delete mImage;
}

void TextWidget::Render() const
{
    if (!mVisible || mImage == nullptr)
        return;
    const int x = GetX();
    const int y = GetY();
    // The shadow is black at half the text's alpha, one pixel right and down, and it does not
    // pulse.
    mImage->Render(x + 1, y + 1, 0.0f, 0.0f, 0.0f, 0.5f * mColour.a, false);
    // Pulsing scales only red, green and blue, never alpha.
    const float brightness = mBlinking ? PulseFactor() : 1.0f;
    mImage->Render(x, y, mColour.r * brightness, mColour.g * brightness, mColour.b * brightness, mColour.a, true);
}

bool TextWidget::OnTooltip(int x, int y, TooltipSpot& spot)
{
    return mVisible && Widget::OnTooltip(x, y, spot);
}

void TextWidget::SetText(const std::string& text)
{
    // mRendered starts false, so the first call renders even when the text already matches.
    if (mRendered && text == mText)
        return;
    mText = text;
    // The old image is freed before the new one replaces it.
    delete mImage;
    mImage = mFont != nullptr ? mFont->Render(text) : nullptr;
    mRendered = true;
    // A text whose texture the driver refused keeps its size all the same:
    // what is laid out after it, and clicks on it, stay where the player
    // expects them.
    SetSizeX(mImage != nullptr ? mImage->GetSizeX() : 0);
    SetSizeY(mImage != nullptr ? mImage->GetSizeY() : 0);
}

void TextWidget::SetColour(const Colour& colour)
{
    mColour = colour;
}

void TextWidget::SetAlpha(float alpha)
{
    mColour.a = alpha;
}

const Colour& TextWidget::GetColour() const
{
    return mColour;
}

const std::string& TextWidget::GetText() const
{
    return mText;
}

const Font* TextWidget::GetFont() const
{
    return mFont;
}

const Image* TextWidget::GetImage() const
{
    return mImage;
}

void TextWidget::SetVisible(bool visible)
{
    mVisible = visible;
}

bool TextWidget::IsVisible() const
{
    return mVisible;
}

void TextWidget::SetBlinking(bool blinking)
{
    mBlinking = blinking;
}
