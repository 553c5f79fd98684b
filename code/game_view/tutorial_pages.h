#pragma once

#include <string>
#include <vector>

class Font;

// The pages of a tutorial text file. The file is a stream of words between
// spaces, tabs and line breaks; a word that is just ">" ends a section. Each
// section is wrapped to the page width and cut into pages of at most
// LINES_PER_PAGE lines, a new section always starting a new page.
namespace TutorialPages
{
    const int LINES_PER_PAGE = 5;
    // Longer files are not tutorial texts; reading one would only stall the
    // battle's start.
    const size_t MAX_FILE_SIZE = 64 * 1024;

    // Appends the pages of the file; nothing when it cannot be opened, is
    // larger than MAX_FILE_SIZE or holds no word.
    void Read(const std::string& fileName, int width, const Font* font, std::vector<std::string>& pages);

    // The sections of a text: its words in order, each followed by one space.
    // Sections without words are left out.
    void SplitIntoSections(const std::string& text, std::vector<std::string>& sections);

    // Appends the pages of the text, wrapped for width pixels in the font.
    void MakePages(const std::string& text, int width, const Font* font, std::vector<std::string>& pages);
}
