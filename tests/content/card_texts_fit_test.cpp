#include "game/card.h"
#include "game/card_factory.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "rendering/font.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The card texts as the card picture shows them, in the shipped face at the
// sizes it uses: every description, wrapped as the game wraps it, fits on
// the card below the name.

namespace
{
    // How the card picture lays its texts out.
    const int NAME_POINT_SIZE = 26;
    const int DESCRIPTION_POINT_SIZE = 16;
    const int NAME_Y = 10;
    const int DESCRIPTION_MARGIN = 10;

    struct PictureSize
    {
        int width = 0;
        int height = 0;
    };

    PictureSize SizeOf(const std::string& path)
    {
        PictureSize size;
        SDL_Surface* surface = IMG_Load(path.c_str());
        if (surface != nullptr)
        {
            size.width = surface->w;
            size.height = surface->h;
            SDL_FreeSurface(surface);
        }
        return size;
    }

    // The names in the card file, in its order.
    std::vector<std::string> CardNames()
    {
        std::vector<std::string> names;
        std::istringstream lines(TestPaths::ReadWholeFile(TestPaths::Built("data/cards.txt")));
        std::string line;
        const std::string key = "name: \"";
        while (std::getline(lines, line))
        {
            if (line.compare(0, key.size(), key) == 0 && line.size() > key.size() && line.back() == '"')
                names.push_back(line.substr(key.size(), line.size() - key.size() - 1));
        }
        return names;
    }

    class CardTextsFit : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite() { ASSERT_EQ(0, TTF_Init()); }
        static void TearDownTestSuite() { TTF_Quit(); }

        void SetUp() override
        {
            // The game opens its faces by their data/ names.
            mFolder.reset(new ScopedWorkingFolder(TestPaths::Built("")));
            mNameFont.reset(Font::Create("typewriter", NAME_POINT_SIZE));
            mDescriptionFont.reset(Font::Create("typewriter", DESCRIPTION_POINT_SIZE));
            ASSERT_NE(nullptr, mNameFont) << "data/fonts/typewriter.ttf";
            ASSERT_NE(nullptr, mDescriptionFont);
            mCard = SizeOf(TestPaths::Built("data/gui/card.png"));
            ASSERT_GT(mCard.width, 0) << "data/gui/card.png";
            mNames = CardNames();
            ASSERT_FALSE(mNames.empty());
        }

        std::unique_ptr<ScopedWorkingFolder> mFolder;
        std::unique_ptr<Font> mNameFont;
        std::unique_ptr<Font> mDescriptionFont;
        PictureSize mCard;
        std::vector<std::string> mNames;
    };
}

TEST_F(CardTextsFit, DescriptionsFitOnTheCardBelowTheName)
{
    const int wrapWidth = mCard.width - 2 * DESCRIPTION_MARGIN;
    const int nameBottom = NAME_Y + mNameFont->GetHeight();
    for (const std::string& name : mNames)
    {
        std::unique_ptr<Card> card(CardFactory::GetSingleton()->CreateCard(name));
        ASSERT_NE(nullptr, card) << name;
        ASSERT_FALSE(card->GetDescription().empty()) << name;
        std::vector<std::string> lines;
        WrappedTextWidget::BreakIntoLines(wrapWidth, card->GetDescription(), mDescriptionFont.get(), lines);
        for (const std::string& line : lines)
            EXPECT_LE(mDescriptionFont->GetTextWidth(line), wrapWidth + mDescriptionFont->GetTextWidth(" ")) << name;
        // The card centres the description 10 pixels below its middle.
        const int height = static_cast<int>(lines.size()) * mDescriptionFont->GetHeight();
        const int top = NAME_Y + (mCard.height - height) / 2;
        EXPECT_GE(top, nameBottom) << name << ": " << lines.size() << " lines";
        EXPECT_LE(top + height, mCard.height - DESCRIPTION_MARGIN) << name << ": " << lines.size() << " lines";
    }
}

TEST_F(CardTextsFit, NamesFitOnTheCardAndInTheDeckList)
{
    // The card writes its name 15 px from the left edge; the deck list gives
    // every name 250 px, with its check box beside it.
    const int NAME_X = 15;
    const int LIST_NAME_WIDTH = 250;
    for (const std::string& name : mNames)
    {
        const int width = mNameFont->GetTextWidth(name);
        EXPECT_LE(NAME_X + width, mCard.width - NAME_X) << name << " is " << width << " pixels wide";
        EXPECT_LE(width, LIST_NAME_WIDTH) << name << " is " << width << " pixels wide";
    }
}
