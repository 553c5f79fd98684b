#include "campaign_view/states/letter.h"
#include "frontend/start_new_campaign_screen.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "rendering/font.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The letters written on the letter paper, in the shipped face at the size
// they use: the body, wrapped as the game wraps it, ends above the row of
// the "Ok" button, so the paper picture is tall enough for the longest
// letter.

namespace
{
    // How the letter screens lay a letter out, h being the line height.
    const int POINT_SIZE = 24;
    const int MARGIN = 16;          // the body starts at (16, 5 h + 16), paper width - 32 wide
    const int BODY_LINES_ABOVE = 5; // the heading and the commander's name above it
    const int OK_ROW_FROM_BOTTOM = 48;

    struct Letter
    {
        const char* name;
        std::string text;
    };

    // The new campaign's letter and the four story letters between missions.
    std::vector<Letter> Letters()
    {
        std::vector<Letter> letters = {{"the new campaign's letter", StartNewCampaignScreen::LETTER_TEXT}};
        for (const char* key : {"begin_france", "begin_uk", "final_mission", "ending"})
        {
            const char* text = CampaignViewStates::Letter::FindText(key);
            letters.push_back({key, text ? text : ""});
        }
        return letters;
    }

    class LetterTextsFit : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite() { ASSERT_EQ(0, TTF_Init()); }
        static void TearDownTestSuite() { TTF_Quit(); }

        void SetUp() override
        {
            // The game opens its faces by their data/ names.
            mFolder.reset(new ScopedWorkingFolder(TestPaths::Built("")));
            mFont.reset(Font::Create("typewriter", POINT_SIZE));
            ASSERT_NE(nullptr, mFont) << "data/fonts/typewriter.ttf";
            SDL_Surface* paper = IMG_Load(TestPaths::Built("data/gui/new_campaign_letter.png").c_str());
            ASSERT_NE(nullptr, paper) << "data/gui/new_campaign_letter.png";
            mPaperWidth = paper->w;
            mPaperHeight = paper->h;
            SDL_FreeSurface(paper);
        }

        std::unique_ptr<ScopedWorkingFolder> mFolder;
        std::unique_ptr<Font> mFont;
        int mPaperWidth = 0;
        int mPaperHeight = 0;
    };
}

TEST_F(LetterTextsFit, EveryLetterEndsAboveTheOkRow)
{
    const int lineHeight = mFont->GetHeight();
    const int wrapWidth = mPaperWidth - 2 * MARGIN;
    const int top = BODY_LINES_ABOVE * lineHeight + MARGIN;
    const int okRow = mPaperHeight - OK_ROW_FROM_BOTTOM;
    for (const Letter& letter : Letters())
    {
        SCOPED_TRACE(letter.name);
        ASSERT_FALSE(letter.text.empty());
        std::vector<std::string> lines;
        WrappedTextWidget::BreakIntoLines(wrapWidth, letter.text, mFont.get(), lines);
        // A line keeps the blank after its last word, which may stick out.
        for (const std::string& line : lines)
            EXPECT_LE(mFont->GetTextWidth(line), wrapWidth + mFont->GetTextWidth(" ")) << line;
        const int bottom = top + static_cast<int>(lines.size()) * lineHeight;
        EXPECT_LE(bottom, okRow) << lines.size() << " lines end at " << bottom << ", the \"Ok\" row is at " << okRow;
    }
}
