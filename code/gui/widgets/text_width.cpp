/*
 * Measures a text's width or a font's line height through the font, giving 0 when there is no
 * font.
 */
#include "gui/widgets/text_width.h"

#include "rendering/font.h"

int TextWidth(const Font* font, const std::string& text)
{
    return font != nullptr ? font->GetTextWidth(text) : 0;
}

int TextHeight(const Font* font)
{
    return font != nullptr ? font->GetHeight() : 0;
}
