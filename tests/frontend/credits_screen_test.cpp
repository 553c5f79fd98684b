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

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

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

// The backdrop's flag fills the screen behind the credits: no credit is
// written over its emblem, the one busy place on it, nor across the light
// rules along its band, which would run through the white letters. The flag
// hangs 850 units in front of a 45-degree view, so its picture shows
// 384 / (850 tan 22.5 degrees) times its size about the screen's centre,
// and its waves bring it up to 25 units nearer or further.
TEST_F(CreditsTest, NoCreditIsWrittenOverTheFlagsEmblemOrRules)
{
    const Picture flag = Picture::LoadPng(PathOf("data/flags/allies.png"));
    ASSERT_FALSE(flag.IsEmpty());
    // The emblem's dark outline runs round all of it; the rules are rows
    // light from edge to edge.
    int left = flag.GetWidth();
    int right = -1;
    int top = flag.GetHeight();
    int bottom = -1;
    std::vector<int> ruleRows;
    for (int y = 0; y < flag.GetHeight(); ++y)
    {
        int light = 0;
        for (int x = 0; x < flag.GetWidth(); ++x)
        {
            const Rgb colour = flag.GetRgb(x, y);
            if (std::max({colour.r, colour.g, colour.b}) < 48)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            light += std::min({colour.r, colour.g, colour.b}) > 200 ? 1 : 0;
        }
        if (light > flag.GetWidth() * 3 / 4)
            ruleRows.push_back(y);
    }
    ASSERT_GE(right, 0) << "no emblem on the flag";
    ASSERT_FALSE(ruleRows.empty()) << "no rules on the flag";

    // Where a stretch of the picture may show on the screen, along one axis.
    const double halfView = std::tan(22.5 * 3.14159265358979 / 180.0);
    auto shown = [&](double from, double to, double centre, double& screenFrom, double& screenTo) {
        screenFrom = 1e9;
        screenTo = -1e9;
        for (double distance : {850.0 - 25.0, 850.0 + 25.0})
        {
            const double scale = 384.0 / (distance * halfView);
            screenFrom = std::min(screenFrom, centre + (from - centre) * scale);
            screenTo = std::max(screenTo, centre + (to - centre) * scale);
        }
    };
    double emblemLeft = 0;
    double emblemRight = 0;
    double emblemTop = 0;
    double emblemBottom = 0;
    shown(left, right + 1, 512, emblemLeft, emblemRight);
    shown(top, bottom + 1, 384, emblemTop, emblemBottom);
    // Blank pixels kept between a credit and the emblem or a rule.
    const int gap = 8;
    auto clear = [&](const Widget* widget) {
        const Box box = BoxOf(widget);
        if (!(box.x + box.w + gap <= emblemLeft || box.x >= emblemRight + gap || box.y + box.h + gap <= emblemTop ||
              box.y >= emblemBottom + gap))
            return ::testing::AssertionFailure() << "over the emblem";
        for (int row : ruleRows)
        {
            double ruleTop = 0;
            double ruleBottom = 0;
            shown(row, row + 1, 384, ruleTop, ruleBottom);
            if (!(box.y + box.h + gap <= ruleTop || box.y >= ruleBottom + gap))
                return ::testing::AssertionFailure() << "across the rule of row " << row;
        }
        return ::testing::AssertionSuccess();
    };

    CreditsScreen* credits = Open();
    std::set<std::string> inMemory;
    for (int page = 0; page < CreditsScreen::PAGE_COUNT; ++page)
        // Page 3 draws one of two names: until both have been seen.
        for (unsigned seed = 0; seed < 64 && (page != 3 || inMemory.size() < 2); ++seed)
        {
            SeedDecorationRandom(seed);
            credits->SetUpPage(page);
            for (const TextWidget* text : credits->GetLines())
            {
                EXPECT_TRUE(clear(text)) << text->GetText();
                if (page == 3)
                    inMemory.insert(text->GetText());
            }
            EXPECT_TRUE(clear(credits->GetHeading())) << credits->GetHeading()->GetText();
            if (page != 3)
                break;
        }
    EXPECT_EQ(2u, inMemory.size());
    // The longest page over the flag as the player sees it.
    credits->SetUpPage(2);
    Frames(static_cast<int>(12.0f / DT), DT);
    Show("credits-clear-of-the-emblem");
}
