// The tutorial text reader: any file must give pages or none, without a
// crash or a hang, and the pages must hold the file's words in order, never
// an empty page and never more lines than a page has room for.
#include "game_view/tutorial_pages.h"
#include "game_view/tutorial_widget.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "rendering/font.h"
#include "support/fuzz_file.h"
#include "support/fuzz_harness.h"
#include "support/fuzz_require.h"
#include "support/shipped_content.h"

#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
    // The page text's own face, so that the wrap meets real widths.
    const Font* PageFont()
    {
        static const Font* font = [] {
            ShippedContent::EnterScratchContentFolder();
            std::error_code error;
            std::filesystem::create_directories("data/fonts", error);
            std::filesystem::create_symlink(ShippedContent::Path("data/fonts/typewriter.ttf"),
                                            "data/fonts/typewriter.ttf", error);
            Font* opened = TTF_Init() == 0 ? Font::Create("typewriter", 20) : nullptr;
            if (!opened)
                FuzzHarness::Fail("the shipped typewriter face cannot be opened");
            return opened;
        }();
        return font;
    }

    bool IsSeparator(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }

    // The words of a text, ">" left out: what the pages must hold.
    std::vector<std::string> Words(const std::string& text, bool dropMarks)
    {
        std::vector<std::string> words;
        std::string word;
        for (size_t i = 0; i <= text.size(); ++i)
        {
            if (i < text.size() && !IsSeparator(text[i]))
            {
                word += text[i];
                continue;
            }
            if (!word.empty() && !(dropMarks && word == ">"))
                words.push_back(word);
            word.clear();
        }
        return words;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Font* font = PageFont();
    static FuzzFile file("tutorial_text");
    if (!file.Write(data, size))
        return 0;
    std::vector<std::string> pages;
    TutorialPages::Read(file.GetPath(), TutorialWidget::PAGE_WIDTH, font, pages);

    const std::string text(reinterpret_cast<const char*>(data), size);
    if (size > TutorialPages::MAX_FILE_SIZE)
    {
        FUZZ_REQUIRE(pages.empty());
        return 0;
    }
    std::vector<std::string> pageWords;
    std::vector<std::string> lines;
    for (const std::string& page : pages)
    {
        const std::vector<std::string> words = Words(page, false);
        FUZZ_REQUIRE(!words.empty());
        pageWords.insert(pageWords.end(), words.begin(), words.end());
        WrappedTextWidget::BreakIntoLines(TutorialWidget::PAGE_WIDTH, page, font, lines);
        FUZZ_REQUIRE(lines.size() <= static_cast<size_t>(TutorialPages::LINES_PER_PAGE));
    }
    FUZZ_REQUIRE(pageWords == Words(text, true));
    return 0;
}
