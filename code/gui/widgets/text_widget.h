#pragma once

#include <string>

#include "gui/widget.h"
#include "rendering/colour.h"

class Font;
class Image;

// One line of text in one font and colour, drawn with a one-pixel drop
// shadow and optionally pulsing. Its size is always that of the rendered
// text, which grows to the right and downward from its position, drawn or
// not (the driver may refuse its texture).
class TextWidget : public Widget
{
public:
    TextWidget(int x, int y, const std::string& text, const Font* font, Colour colour);
    // In the toolkit's usual grey.
    TextWidget(int x, int y, const std::string& text, const Font* font);
    ~TextWidget() override;

    void Render() const override;
    bool OnTooltip(int x, int y, TooltipSpot& spot) override;

    // Renders the text anew unless it is the one shown already.
    virtual void SetText(const std::string& text);
    virtual void SetColour(const Colour& colour);
    virtual void SetAlpha(float alpha);
    virtual const Colour& GetColour() const;

    const std::string& GetText() const;
    const Font* GetFont() const;
    // The rendered text; null when there is none.
    const Image* GetImage() const;
    void SetVisible(bool visible);
    bool IsVisible() const;
    void SetBlinking(bool blinking);

private:
    TextWidget(const TextWidget&) = delete;
    TextWidget& operator=(const TextWidget&) = delete;

    std::string mText;
    const Font* mFont;
    // Null without a font or when the text fits no image: the widget is
    // then 0 x 0 and draws nothing. Refused when the driver refused its
    // texture: the widget keeps the text's size and draws nothing.
    Image* mImage;
    // Whether mText has been rendered, so that a text that gives no image is
    // not tried again every time the same text is set.
    bool mRendered;
    Colour mColour;
    bool mVisible;
    bool mBlinking;
};
