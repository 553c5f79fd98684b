/*
 * Turns a tutorial text file into page strings. Read loads the whole file up to a size cap.
 * SplitIntoSections turns the words between whitespace into sections broken at ">" words.
 * MakePages wraps each section, cuts the lines into pages and checks each page against a second
 * wrap. Pages are appended to the caller's vector.
 */
#include "game_view/tutorial_pages.h"

#include "gui/widgets/wrapped_text_widget.h"

#include <algorithm>
#include <fstream>

namespace
{
    // The same six characters as isspace in the C locale, with no dependence on the current
    // locale.
    bool IsSeparator(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }

    // Lines are joined with nothing added between them.
    std::string JoinLines(const std::vector<std::string>& lines, size_t first, size_t count)
    {
        std::string joined;
        for (size_t i = first; i < first + count; ++i)
            joined += lines[i];
        return joined;
    }
}

void TutorialPages::Read(const std::string& fileName, int width, const Font* font, std::vector<std::string>& pages)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        return;
    std::string text;
    char buffer[4096];
    // The loop also runs for the last short read: read fails then, but gcount still gives the
    // bytes it got.
    while (file.read(buffer, sizeof(buffer)) || file.gcount() > 0)
    {
        text.append(buffer, static_cast<size_t>(file.gcount()));
        // Checked after each 4096-byte chunk; a file over the cap adds no page at all.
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
        // Reaching i == text.size() falls through as if on a separator, which ends the last word.
        if (i < text.size() && !IsSeparator(text[i]))
        {
            word += text[i];
            continue;
        }
        // Example: "a b > c" gives the sections "a b " and "c ". A second ">" in a row pushes
        // nothing, because the section is already empty.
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
    std::vector<std::string> shownLines;
    for (const std::string& section : sections)
    {
        // Each section is wrapped on its own, so a new section always starts a new page.
        WrappedTextWidget::BreakIntoLines(width, section, font, lines);
        size_t first = 0;
        while (first < lines.size())
        {
            // Example: twelve lines give pages of 5, 5 and 2 lines.
            size_t count = std::min(static_cast<size_t>(LINES_PER_PAGE), lines.size() - first);
            std::string page = JoinLines(lines, first, count);
            // The panel wraps the page again; a page that begins with a word
            // wider than the page gets an empty line above it there, which
            // takes the place of the page's last line.
            WrappedTextWidget::BreakIntoLines(width, page, font, shownLines);
            if (shownLines.size() > static_cast<size_t>(LINES_PER_PAGE))
            {
                // One line is dropped from this page, and it begins the next page.
                --count;
                page = JoinLines(lines, first, count);
            }
            pages.push_back(page);
            first += count;
        }
    }
}
