#include "game_view/tutorial_pages.h"

#include "gui/widgets/wrapped_text_widget.h"

#include <fstream>

namespace
{
    bool IsSeparator(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }
}

void TutorialPages::Read(const std::string& fileName, int width, const Font* font, std::vector<std::string>& pages)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        return;
    std::string text;
    char buffer[4096];
    while (file.read(buffer, sizeof(buffer)) || file.gcount() > 0)
    {
        text.append(buffer, static_cast<size_t>(file.gcount()));
        if (text.size() > MAX_FILE_SIZE)
            return;
    }
    MakePages(text, width, font, pages);
}

void TutorialPages::SplitIntoSections(const std::string& text, std::vector<std::string>& sections)
{
    std::string section;
    std::string word;
    // The end of the text ends its last word and its last section.
    for (size_t i = 0; i <= text.size(); ++i)
    {
        if (i < text.size() && !IsSeparator(text[i]))
        {
            word += text[i];
            continue;
        }
        if (word == ">" || i == text.size())
        {
            if (word != ">" && !word.empty())
                section += word + " ";
            if (!section.empty())
                sections.push_back(section);
            section.clear();
        }
        else if (!word.empty())
        {
            section += word + " ";
        }
        word.clear();
    }
}

void TutorialPages::MakePages(const std::string& text, int width, const Font* font, std::vector<std::string>& pages)
{
    std::vector<std::string> sections;
    SplitIntoSections(text, sections);
    std::vector<std::string> lines;
    for (const std::string& section : sections)
    {
        WrappedTextWidget::BreakIntoLines(width, section, font, lines);
        for (size_t first = 0; first < lines.size(); first += LINES_PER_PAGE)
        {
            std::string page;
            for (size_t i = first; i < lines.size() && i < first + LINES_PER_PAGE; ++i)
                page += lines[i];
            pages.push_back(page);
        }
    }
}
