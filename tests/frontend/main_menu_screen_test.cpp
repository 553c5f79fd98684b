#include "frontend_fixture.h"

#include "audio/audio_sys.h"
#include "frontend/choose_versus_map_screen.h"
#include "frontend/credits_screen.h"
#include "frontend/main_menu_screen.h"
#include "frontend/settings_screen.h"
#include "frontend/versus_menu_screen.h"
#include "gui/gui.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "rendering/font.h"
#include "rendering/font_manager.h"
#include "rendering/gl_errors.h"
#include "rendering/render_sys.h"

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_mixer.h>

#include <functional>
#include <map>

namespace
{
    class MainMenuTest : public FrontendTest
    {
    protected:
        MainMenuScreen* Open()
        {
            return Put(new MainMenuScreen());
        }

        void ClickItem(const MainMenuScreen* menu, int id)
        {
            const ClickableTextWidget* item = menu->GetMenu()->GetItemWidget(id);
            ASSERT_NE(nullptr, item);
            const Spot spot = CentreOf(item);
            Click(spot.x, spot.y);
        }
    };

    struct Item
    {
        const char* text;
        int id;
    };
}

TEST_F(MainMenuTest, ShowsItsItemsInTheTypewriterFaceCentredUnderTheLogo)
{
    MainMenuScreen* menu = Open();
    const TextMenuWidget* items = menu->GetMenu();

    // The items shown now, top to bottom, with the ids the menu reports.
    const Item shown[] = {{"Tutorial", MainMenuScreen::TUTORIAL_ID},
                          {"Campaign", MainMenuScreen::CAMPAIGN_ID},
                          {"Versus", MainMenuScreen::VERSUS_ID},
                          {"Settings", MainMenuScreen::SETTINGS_ID},
                          {"Credits", MainMenuScreen::CREDITS_ID},
                          {"Exit", MainMenuScreen::EXIT_ID}};
    const int lineHeight = RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 36)->GetHeight();
    int y = items->GetY();
    for (const Item& item : shown)
    {
        const ClickableTextWidget* line = items->GetItemWidget(item.id);
        ASSERT_NE(nullptr, line) << item.text;
        EXPECT_EQ(item.text, line->GetText());
        EXPECT_EQ(y, line->GetY()) << item.text;
        EXPECT_EQ(lineHeight, line->GetSizeY()) << item.text;
        y += line->GetSizeY();
    }
    EXPECT_EQ(nullptr, items->GetItemWidget(MainMenuScreen::NEW_MAP_ID));

    // Inside the frame's border the menu has 30 pixels of room beside it and
    // 20 above and below, and the block is centred on the screen.
    const GroupWidget* block = menu->GetMenuGroup();
    const int left = items->GetX() - block->GetX();
    const int top = items->GetY() - block->GetY();
    EXPECT_EQ(left - 30, top - 20);
    EXPECT_EQ(block->GetSizeX(), items->GetSizeX() + 2 * left);
    EXPECT_EQ(block->GetSizeY(), items->GetSizeY() + 2 * top);
    EXPECT_EQ((1024 - block->GetSizeX()) / 2, block->GetX());
    EXPECT_EQ((768 - block->GetSizeY()) / 2, block->GetY());

    // The front-end backdrop and, repeating held keys, the menu music.
    ASSERT_NE(nullptr, Gui::GetSingleton()->GetMenuScene());
    EXPECT_EQ(MenuScene::SCENE_FRONTEND, Gui::GetSingleton()->GetMenuScene()->GetSceneType());
    int delay = 0;
    int interval = 0;
    SDL_GetKeyRepeat(&delay, &interval);
    EXPECT_EQ(500, delay);
    EXPECT_EQ(30, interval);
    EXPECT_EQ("data/music/british.mp3", AudioSys::GetSingleton()->GetCurrentMusicName());
    Show("main-menu");

    // Without the backdrop, the screen's own pixels.
    Gui::GetSingleton()->HideMenuScene();
    const Picture shot = Show("main-menu-alone");
    // The logo at (0, 20): drawn pixels there, none above it.
    EXPECT_TRUE(RegionNear(shot, 0, 0, 1024, 20, Rgb{0, 0, 0}, 8, 0.99));
    EXPECT_FALSE(RegionNear(shot, 0, 20, 1024, 150, Rgb{0, 0, 0}, 8, 0.9));
    // The metal frame behind the items, not the black screen.
    EXPECT_FALSE(RegionNear(shot, block->GetX() + 5, block->GetY() + 5, 10, 10, Rgb{0, 0, 0}, 8, 0.5));
    EXPECT_TRUE(RegionNear(shot, block->GetX() - 20, block->GetY(), 10, block->GetSizeY(), Rgb{0, 0, 0}, 8));
}

TEST_F(MainMenuTest, KeysDoNothing)
{
    MainMenuScreen* menu = Open();
    const int keys[] = {SDLK_ESCAPE, SDLK_RETURN, SDLK_SPACE, SDLK_a, SDLK_e, SDLK_F1, SDLK_DOWN};
    for (int key : keys)
    {
        Key(key, key < 128 ? key : 0);
        Frame();
        ASSERT_EQ(1u, CountScreens()) << "key " << key;
        EXPECT_EQ(menu, Find<MainMenuScreen>());
        EXPECT_TRUE(menu->GetMenuGroup()->IsVisible());
        EXPECT_FALSE(menu->IsDisabled());
    }
}

TEST_F(MainMenuTest, ExitAsksAndNoRestoresTheMenuExactly)
{
    MainMenuScreen* menu = Open();
    // The backdrop moves on between two pictures; the screen must not.
    Gui::GetSingleton()->HideMenuScene();
    const Picture before = Show("main-menu-before-exit");

    ClickItem(menu, MainMenuScreen::EXIT_ID);
    Frame();
    ASSERT_NE(nullptr, Find<PopupWidget>());
    EXPECT_TRUE(menu->IsDisabled());
    EXPECT_FALSE(menu->GetMenuGroup()->IsVisible());
    const Picture asking = Show("main-menu-exit-question");
    // The question stands where the menu stood; the logo stays.
    EXPECT_FALSE(RegionNear(asking, 0, 20, 1024, 150, Rgb{0, 0, 0}, 8, 0.9));

    // Clicks on the logo and the backdrop do nothing meanwhile.
    Click(300, 80);
    Click(50, 700);
    Frame();
    EXPECT_NE(nullptr, Find<PopupWidget>());
    EXPECT_FALSE(Gui::GetSingleton()->GetQuit());

    ASSERT_EQ("Exit game?", PopupText());
    ASSERT_TRUE(AnswerPopup("No"));
    Frame();
    EXPECT_EQ(nullptr, Find<PopupWidget>());
    ASSERT_EQ(1u, CountScreens());
    EXPECT_FALSE(menu->IsDisabled());
    EXPECT_TRUE(menu->GetMenuGroup()->IsVisible());
    EXPECT_FALSE(Gui::GetSingleton()->GetQuit());
    // The pointer rests on "No" where "Exit" was; move it off as before.
    MouseMove(0, 0);
    const Picture after = Show("main-menu-after-no");
    for (int y = 0; y < 768; y += 16)
    {
        for (int x = 0; x < 1024; x += 16)
        {
            // The pointer sits in the top-left corner in both.
            if (x < 40 && y < 40)
                continue;
            ASSERT_TRUE(after.IsNear(x, y, before.GetRgb(x, y), 24)) << x << ", " << y;
        }
    }

    ClickItem(menu, MainMenuScreen::EXIT_ID);
    Frame();
    ASSERT_TRUE(AnswerPopup("Yes"));
    EXPECT_TRUE(Gui::GetSingleton()->GetQuit());
    Frame();
    EXPECT_EQ(0u, CountScreens());
}

TEST_F(MainMenuTest, MenuMusicPlaysOnBackFromSettingsAndCredits)
{
    MainMenuScreen* menu = Open();
    Frames(5);
    ASSERT_EQ("data/music/british.mp3", AudioSys::GetSingleton()->GetCurrentMusicName());
    ASSERT_TRUE(Mix_PlayingMusic());

    // Whatever happens, the music neither fades out nor changes track.
    auto playsOn = [&] {
        Frame();
        ASSERT_EQ("data/music/british.mp3", AudioSys::GetSingleton()->GetCurrentMusicName());
        ASSERT_TRUE(Mix_PlayingMusic());
        ASSERT_EQ(MIX_NO_FADING, Mix_FadingMusic());
    };

    ClickItem(menu, MainMenuScreen::SETTINGS_ID);
    playsOn();
    ASSERT_NE(nullptr, Find<SettingsScreen>());
    Key(SDLK_ESCAPE, 27);
    playsOn();
    menu = Find<MainMenuScreen>();
    ASSERT_NE(nullptr, menu);

    ClickItem(menu, MainMenuScreen::CREDITS_ID);
    playsOn();
    ASSERT_NE(nullptr, Find<CreditsScreen>());
    Key(SDLK_ESCAPE, 27);
    playsOn();
    ASSERT_NE(nullptr, Find<MainMenuScreen>());
    for (int i = 0; i < 10; ++i)
        playsOn();
}

// The driver may refuse the texture of a line's text (out of video memory):
// the line is not drawn, but it keeps its place and its click area, and the
// lines below it stay where the player sees them.
TEST_F(MainMenuTest, ALineWhoseTextTheDriverRefusesKeepsItsPlaceAndItsClick)
{
    const struct
    {
        const char* clicked;
        int id;
        std::function<bool()> opened;
    } CASES[] = {
        {"Versus", MainMenuScreen::VERSUS_ID, [&] { return Find<VersusMenuScreen>() != nullptr; }},
        {"Tutorial, not drawn", MainMenuScreen::TUTORIAL_ID, [&] { return Find<ChooseVersusMapScreen>() != nullptr; }},
    };
    const int ids[] = {MainMenuScreen::TUTORIAL_ID, MainMenuScreen::CAMPAIGN_ID, MainMenuScreen::VERSUS_ID,
                       MainMenuScreen::SETTINGS_ID, MainMenuScreen::CREDITS_ID, MainMenuScreen::EXIT_ID};
    for (const auto& c : CASES)
    {
        SCOPED_TRACE(c.clicked);
        // The menu as drawn whole; it leaves its pictures in the image cache,
        // so that the next menu's first text is the first texture it makes.
        MainMenuScreen* whole = Open();
        std::map<int, Box> places;
        for (int id : ids)
            places[id] = BoxOf(whole->GetMenu()->GetItemWidget(id));
        Gui::GetSingleton()->HideMenuScene();
        const Picture wholeShot = Show("main-menu-whole");
        Screens()->RemoveChild(whole);
        Frame();

        GLErrors::ForgetReportsForTest();
        testing::internal::CaptureStderr();
        GLErrors::InjectForTest(GL_OUT_OF_MEMORY);
        MainMenuScreen* menu = Open();
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, reported.find("OpenGL error 0x0505 at picture upload\n")) << reported;
        for (int id : ids)
        {
            const Box box = BoxOf(menu->GetMenu()->GetItemWidget(id));
            EXPECT_EQ(places[id].x, box.x) << id;
            EXPECT_EQ(places[id].y, box.y) << id;
            EXPECT_EQ(places[id].w, box.w) << id;
            EXPECT_EQ(places[id].h, box.h) << id;
        }
        // "Tutorial" is left out; the other lines are drawn as before.
        Gui::GetSingleton()->HideMenuScene();
        const Picture shot = Show("main-menu-first-text-refused");
        const Box tutorial = places[MainMenuScreen::TUTORIAL_ID];
        EXPECT_LT(ShareAlike(wholeShot, shot, tutorial.x, tutorial.y, tutorial.w, tutorial.h, 24), 0.9);
        const Box below = places[MainMenuScreen::CAMPAIGN_ID];
        EXPECT_EQ(1.0, ShareAlike(wholeShot, shot, below.x, below.y, below.w, 5 * below.h, 24));

        const Box clicked = places[c.id];
        Click(clicked.x + clicked.w / 2, clicked.y + clicked.h / 2);
        Frame();
        EXPECT_TRUE(c.opened());
        Screens()->RemoveAllChildren();
        Frame();
    }
}
