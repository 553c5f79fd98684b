#include "frontend_fixture.h"

#include "frontend/credits_screen.h"
#include "frontend/main_menu_screen.h"
#include "gui/gui.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"
#include "utils/decoration_random.h"
#include "utils/math.h"

#include <SDL.h>

#include <cmath>
#include <set>

namespace
{
    const float DT = 0.05f;
    // How far a moment may lie from its second: a step ends on the first
    // frame past its limit, and the next starts counting a frame later.
    const float SLACK = 2.5f * DT;

    class CreditsTest : public FrontendTest
    {
    protected:
        CreditsScreen* Open()
        {
            Gui::GetSingleton()->ShowMenuScene(MenuScene::SCENE_FRONTEND);
            CreditsScreen* credits = new CreditsScreen();
            Screens()->AddChild(credits);
            return credits;
        }

        static int SceneType()
        {
            const MenuScene* scene = Gui::GetSingleton()->GetMenuScene();
            return scene == nullptr ? -1 : scene->GetSceneType();
        }
    };

    // When, in seconds from the page's start, each thing happened.
    struct PageTimes
    {
        float headingShown = -1.0f;
        std::vector<float> lineStarted;
        std::vector<float> lineShown;
        float fadeStarted = -1.0f;
        float ended = -1.0f;
    };
}

TEST_F(CreditsTest, EachPageFadesInHeadingUnderlineAndLinesInTurn)
{
    CreditsScreen* credits = Open();
    EXPECT_EQ(MenuScene::SCENE_VICTORY, SceneType());

    const int lineHeight = RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 34)->GetHeight();
    for (int page = 0; page < CreditsScreen::PAGE_COUNT; ++page)
    {
        SCOPED_TRACE("page " + std::to_string(page));
        ASSERT_EQ(page, credits->GetPage());
        const TextWidget* heading = credits->GetHeading();
        const ImageWidget* underline = credits->GetUnderline();
        const std::vector<TextWidget*> lines = credits->GetLines();
        ASSERT_FALSE(lines.empty());

        // Laid out centred on x = 716, line n at (n + 0.5) line heights below
        // the heading, the whole centred in height.
        EXPECT_EQ(716 - heading->GetSizeX() / 2, heading->GetX());
        for (size_t n = 0; n < lines.size(); ++n)
        {
            EXPECT_EQ(716 - lines[n]->GetSizeX() / 2, lines[n]->GetX());
            EXPECT_EQ(heading->GetY() + static_cast<int>((n + 1.5f) * lineHeight), lines[n]->GetY());
        }
        EXPECT_EQ(heading->GetY() + heading->GetSizeY(), underline->GetY());
        EXPECT_EQ(1, underline->GetSizeY());
        EXPECT_EQ(heading->GetX(), underline->GetX());
        const int height = lines.back()->GetY() + lines.back()->GetSizeY() - heading->GetY();
        EXPECT_EQ((768 - height) / 2, heading->GetY());

        PageTimes times;
        times.lineStarted.assign(lines.size(), -1.0f);
        times.lineShown.assign(lines.size(), -1.0f);
        float t = 0.0f;
        float lastHeadingAlpha = 0.0f;
        while (times.ended < 0.0f)
        {
            Frame(DT);
            t += DT;
            ASSERT_LT(t, 30.0f);
            // The end of the last page deletes the screen in that frame.
            if (Find<CreditsScreen>() == nullptr || credits->GetPage() != page)
            {
                times.ended = t;
                break;
            }
            const float headingAlpha = heading->GetColour().a;
            if (times.fadeStarted < 0.0f && times.headingShown >= 0.0f && headingAlpha < 1.0f)
                times.fadeStarted = t;
            if (times.fadeStarted >= 0.0f)
            {
                // Everything fades out together.
                EXPECT_LE(headingAlpha, lastHeadingAlpha);
                for (const TextWidget* line : lines)
                    EXPECT_FLOAT_EQ(headingAlpha, line->GetColour().a);
            }
            else
            {
                // The underline grows with the heading, to exactly its width.
                EXPECT_GE(headingAlpha, lastHeadingAlpha);
                EXPECT_EQ(static_cast<int>(heading->GetSizeX() * headingAlpha), underline->GetSizeX());
                if (times.headingShown < 0.0f && headingAlpha >= 1.0f)
                    times.headingShown = t;
                int fading = 0;
                for (size_t n = 0; n < lines.size(); ++n)
                {
                    const float a = lines[n]->GetColour().a;
                    if (a > 0.0f && times.lineStarted[n] < 0.0f)
                        times.lineStarted[n] = t;
                    if (a >= 1.0f && times.lineShown[n] < 0.0f)
                        times.lineShown[n] = t;
                    if (a > 0.0f && a < 1.0f)
                        ++fading;
                }
                EXPECT_LE(fading, 1) << "at " << t;
            }
            lastHeadingAlpha = headingAlpha;
            if (page == 0 && std::abs(t - 3.0f) < DT / 2)
                Show("credits-page-0");
            if (page == 2 && std::abs(t - 12.0f) < DT / 2)
                Show("credits-page-2");
        }

        // A second's fade of the heading, half a second's pause, each line a
        // second's fade and a second's pause, three seconds' hold and a
        // second's fade-out.
        EXPECT_NEAR(1.0f, times.headingShown, SLACK);
        float previous = times.headingShown + 0.5f;
        for (size_t n = 0; n < lines.size(); ++n)
        {
            EXPECT_NEAR(previous, times.lineStarted[n], SLACK) << "line " << n;
            EXPECT_NEAR(1.0f, times.lineShown[n] - times.lineStarted[n], SLACK) << "line " << n;
            previous = times.lineShown[n] + 1.0f;
        }
        // The last line's pause, then the hold.
        EXPECT_NEAR(previous + 3.0f, times.fadeStarted, 2.0f * SLACK);
        EXPECT_NEAR(times.fadeStarted + 1.0f, times.ended, SLACK);
    }
    // The end of the last page opens the main menu over the front-end scene.
    EXPECT_EQ(nullptr, Find<CreditsScreen>());
    EXPECT_NE(nullptr, Find<MainMenuScreen>());
    EXPECT_EQ(MenuScene::SCENE_FRONTEND, SceneType());
}

TEST_F(CreditsTest, EscapeAtAnyMomentOpensTheMainMenu)
{
    // Frames into the credits: mid-fade of the heading, in the pause, mid
    // line, in the hold, mid fade-out, on a later page.
    const int moments[] = {0, 10, 25, 50, 180, 215, 225, 300};
    for (int frames : moments)
    {
        Open();
        Frames(frames, DT);
        ASSERT_NE(nullptr, Find<CreditsScreen>());
        Key(SDLK_ESCAPE, 27);
        Frame(DT);
        EXPECT_EQ(nullptr, Find<CreditsScreen>()) << frames;
        ASSERT_EQ(1u, CountScreens());
        EXPECT_NE(nullptr, Find<MainMenuScreen>()) << frames;
        EXPECT_EQ(MenuScene::SCENE_FRONTEND, SceneType()) << frames;
        Screens()->RemoveAllChildren();
        Frame(DT);
    }
}

TEST_F(CreditsTest, OtherKeysAndClicksDoNothing)
{
    CreditsScreen* credits = Open();
    Frames(10, DT);
    Key(SDLK_RETURN, '\r');
    Key(SDLK_SPACE, ' ');
    Click(716, 384);
    Frame(DT);
    EXPECT_EQ(credits, Find<CreditsScreen>());
    EXPECT_EQ(0, credits->GetPage());
}

TEST_F(CreditsTest, InMemoryPageNamesOneOfTwoFromTheDecorationsGenerator)
{
    CreditsScreen* credits = Open();
    std::set<std::string> names;
    SeedRandom(9);
    const int matchDraw = Random();
    SeedRandom(9);
    for (unsigned seed = 0; seed < 64; ++seed)
    {
        SeedDecorationRandom(seed);
        credits->SetUpPage(3);
        ASSERT_EQ(1u, credits->GetLines().size());
        names.insert(credits->GetLines()[0]->GetText());
        EXPECT_EQ("In Memory Of", credits->GetHeading()->GetText());
    }
    EXPECT_EQ(2u, names.size());
    EXPECT_EQ(matchDraw, Random());
}
