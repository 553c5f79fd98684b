#pragma once

#include <string>
#include <vector>

#include "gui/group_widget.h"
#include "rendering/colour.h"

class Font;

// A block of text broken into lines at word boundaries (and at line feeds)
// for a fixed width, one TextWidget per line stacked downward. Its width is
// the wrap width; its height the sum of its lines'.
class WrappedTextWidget : public GroupWidget
{
public:
    WrappedTextWidget(int x, int y, int width, const std::string& text, const Font* font, Colour colour);

    // Lays the text out again for the current width.
    void SetText(const std::string& text);
    const Font* GetFont() const;

    // The greedy wrap of the text for width pixels. Every line that holds
    // words ends with one space; a word wider than the width stands alone
    // on its line, after an empty line when it would begin one. Without a
    // font every text measures 0 and only line feeds break.
    static void BreakIntoLines(int width, const std::string& text, const Font* font,
                               std::vector<std::string>& lines);
    // Appends the words between spaces and line feeds; a line feed is a
    // word of its own and two spaces in a row give an empty word.
    static void SeparateIntoWords(const std::string& text, std::vector<std::string>& words);

private:
    const Font* mFont;
    Colour mColour;
};
