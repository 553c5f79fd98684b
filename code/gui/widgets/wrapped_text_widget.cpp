/*
 * Lays out text as a stack of TextWidgets, one per wrapped line. BreakIntoLines splits the text
 * into words with SeparateIntoWords, then fills lines greedily against the width. SetText rebuilds
 * every child and the height on each call.
 */
#include "gui/widgets/wrapped_text_widget.h"

#include "gui/widgets/text_widget.h"
#include "gui/widgets/text_width.h"

WrappedTextWidget::WrappedTextWidget(int x, int y, int width, const std::string& text, const Font* font,
                                     Colour colour)
    : GroupWidget(x, y), mFont(font), mColour(colour)
{
    SetSizeX(width);
    SetText(text);
}

void WrappedTextWidget::SetText(const std::string& text)
{
    std::vector<std::string> lines;
    // The lines are built before the old children go, using the width set in the constructor.
    BreakIntoLines(GetSizeX(), text, mFont, lines);
    RemoveAllChildren();
    SetSizeY(0);
    for (const std::string& line : lines)
    {
        // Each line is placed directly below the previous one, because the height so far is its y
        // offset.
        TextWidget* lineWidget = new TextWidget(GetX(), GetY() + GetSizeY(), line, mFont, mColour);
        AddChild(lineWidget, ADD_AT_END);
        SetSizeY(GetSizeY() + lineWidget->GetSizeY());
    }
}

const Font* WrappedTextWidget::GetFont() const
{
    return mFont;
}

void WrappedTextWidget::BreakIntoLines(int width, const std::string& text, const Font* font,
                                       std::vector<std::string>& lines)
{
    // An empty text has no words, so it gives no lines and a height of 0.
    lines.clear();
    std::vector<std::string> words;
    SeparateIntoWords(text, words);
    const int spaceWidth = TextWidth(font, " ");
    std::string line;
    int lineWidth = 0;
    for (size_t i = 0; i < words.size(); ++i)
    {
        const std::string& word = words[i];
        const int wordWidth = TextWidth(font, word);
        // A line feed ends the current line, even an empty one.
        if (word == "\n")
        {
            lines.push_back(line);
            line.clear();
            lineWidth = 0;
        }
        else if (lineWidth + wordWidth > width)
        {
            lines.push_back(line);
            line = word + " ";
            lineWidth = wordWidth + spaceWidth;
        }
        else
        {
            line += word + " ";
            lineWidth += wordWidth + spaceWidth;
        }
        // The last word always flushes the line, so a text ending in a line feed ends with an
        // empty line.
        if (i + 1 == words.size())
        {
            lines.push_back(line);
            line.clear();
            lineWidth = 0;
        }
    }
}

void WrappedTextWidget::SeparateIntoWords(const std::string& text, std::vector<std::string>& words)
{
    std::string word;
    for (char c : text)
    {
        if (c == ' ')
        {
            words.push_back(word);
            word.clear();
        }
        else if (c == '\n')
        {
            words.push_back(word);
            words.push_back("\n");
            word.clear();
        }
        else
        {
            word += c;
        }
    }
    // A trailing space leaves no word behind, because only a non-empty final word is added.
    if (!word.empty())
        words.push_back(word);
}
