#include "game/card_factory.h"
#include "game/game_tables.h"
#include "support/test_paths.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

// Every file that the program opens by a name fixed in its code is in the
// data/ folder the program runs on and reads as the game reads it. (Files
// found by searching, such as maps, and content with tests of its own are
// checked elsewhere.)

namespace
{
    enum class Kind
    {
        Tables,
        CardTexts,
        Font,
        Picture
    };

    struct FixedFile
    {
        const char* path;
        Kind kind;
    };

    class FixedContentTest : public ::testing::TestWithParam<FixedFile>
    {
    };
}

TEST_P(FixedContentTest, ExistsAndReads)
{
    const std::string path = TestPaths::Built(GetParam().path);
    switch (GetParam().kind)
    {
    case Kind::Tables:
    {
        GameTables tables(path);
        EXPECT_EQ(GameTables::LOAD_COMPLETE, tables.GetLoadResult());
        break;
    }
    case Kind::CardTexts:
    {
        bool ok = false;
        CardFactory cards(path, ok);
        EXPECT_TRUE(ok);
        break;
    }
    case Kind::Font:
    {
        ASSERT_EQ(0, TTF_Init());
        TTF_Font* font = TTF_OpenFont(path.c_str(), 16);
        EXPECT_TRUE(font) << TTF_GetError();
        if (font)
            TTF_CloseFont(font);
        TTF_Quit();
        break;
    }
    case Kind::Picture:
    {
        SDL_Surface* picture = IMG_Load(path.c_str());
        ASSERT_TRUE(picture) << IMG_GetError();
        EXPECT_GT(picture->w, 0);
        EXPECT_GT(picture->h, 0);
        SDL_FreeSurface(picture);
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Program, FixedContentTest,
    ::testing::Values(FixedFile{"data/tables.txt", Kind::Tables}, FixedFile{"data/cards.txt", Kind::CardTexts},
                      // The debug text's face and every screen's.
                      FixedFile{"data/fonts/typewriter.ttf", Kind::Font},
                      // Shown while the pictures load; the pointer the GUI
                      // starts with.
                      FixedFile{"data/gui/loading.png", Kind::Picture},
                      FixedFile{"data/gui/mouse_pointers/default.png", Kind::Picture}),
    [](const ::testing::TestParamInfo<FixedFile>& info) {
        std::string name = info.param.path;
        for (char& c : name)
        {
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });
