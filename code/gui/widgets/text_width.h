#pragma once

#include <string>

class Font;

// The text's width in the font; 0 without a font, so that a face that could
// not be opened makes texts that take no room instead of stopping the game.
int TextWidth(const Font* font, const std::string& text);
// The font's line height, 0 without a font.
int TextHeight(const Font* font);
