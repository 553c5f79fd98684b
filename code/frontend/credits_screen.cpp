/*
 * Plays the credits as a timeline for each page. SetUpPage builds the heading, the underline and
 * the lines fully transparent and resets the timer. Each Update then advances one state by
 * comparing mTimer with the step lengths, resetting it at each change. The states run through the
 * heading's fade and a pause, each line's fade and pause in turn, a hold and a fade-out. After
 * that the next page is built or, after the last page, the main menu replaces the screen; Escape
 * reaches the same exit at any point.
 */
#include "frontend/credits_screen.h"

#include <SDL_keysym.h>
#include <string>

#include "frontend/main_menu_screen.h"
#include "frontend/screen_destination.h"
#include "gui/gui.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font.h"
#include "rendering/font_manager.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/decoration_random.h"
#include "utils/math.h"

namespace
{
    // Seconds of each step.
    const float FADE_SECONDS = 1.0f;
    const float PAUSE_AFTER_HEADING_SECONDS = 0.5f;
    const float PAUSE_AFTER_LINE_SECONDS = 1.0f;
    const float HOLD_SECONDS = 3.0f;

    // A page's heading and its fixed lines; an empty list is filled in at set-up.
    struct Page
    {
        const char* heading;
        std::vector<const char*> lines;
    };

    // Page 3's line is one of these two, drawn each time the page comes up.
    const char* const IN_MEMORY_OF[] = {"Rosalind Ashcombe", "Augustin Verhoeven"};
    const int IN_MEMORY_OF_PAGE = 3;

    const Page PAGES[CreditsScreen::PAGE_COUNT] = {
        {"Edmund Halloway", {"Programming", "Game Design", "Music and SFX"}},
        {"Ingrid Solberg", {"Pixel Art", "Animation"}},
        {"Additional Play Testing", {"Tomasz Wierzbicki", "Colette Marchand", "Hamish Dunmore", "Priya Ramaswamy"}},
        {"In Memory Of", {}},
        {"Special Thanks", {"Our family and friends", "All indie gamers!"}},
    };
}

CreditsScreen::CreditsScreen()
    : GroupWidget(0, 0), mPage(0), mState(STATE_HEADING), mTimer(0.0f), mHeading(nullptr), mUnderline(nullptr),
      mLineIndex(0)
{
    Gui* gui = Gui::GetSingleton();
    gui->HideMenuScene();
    // The credits stand over the victory backdrop, which Exit hides again.
    gui->ShowMenuScene(MenuScene::SCENE_VICTORY);
    SetUpPage(0);
}

void CreditsScreen::SetUpPage(int page)
{
    mPage = page;
    // Each page starts from no widgets and a fresh STATE_HEADING timeline, so the previous page's
    // widget pointers are cleared along with them.
    RemoveAllChildren();
    mHeading = nullptr;
    mUnderline = nullptr;
    mLines.clear();
    mTimer = 0.0f;
    mLineIndex = 0;
    mState = STATE_HEADING;

    RenderSys* renderSys = RenderSys::GetSingleton();
    FontManager* fonts = renderSys->GetFontManager();
    const Font* headingFont = fonts->GetFont("typewriter", 40);
    const Font* lineFont = fonts->GetFont("typewriter", 34);
    const Colour transparentWhite(1.0f, 1.0f, 1.0f, 0.0f);

    mHeading = new TextWidget(0, 0, "", headingFont, transparentWhite);
    AddChild(mHeading, ADD_AT_END);
    mUnderline = new ImageWidget(0, 0, renderSys->GetImageManager()->GetImage("data/gui/white_dot.png"), 1.0f,
                                 1.0f, 1.0f, 1.0f);
    AddChild(mUnderline, ADD_AT_END);

    mHeading->SetText(PAGES[page].heading);
    std::vector<std::string> lines(PAGES[page].lines.begin(), PAGES[page].lines.end());
    // Looks only: the decorations' generator, so that the credits never
    // move the match's generator.
    if (page == IN_MEMORY_OF_PAGE)
        lines.push_back(IN_MEMORY_OF[DecorationRandomBetween(0, 99) < 50 ? 0 : 1]);

    const int lineHeight = lineFont->GetHeight();
    for (size_t i = 0; i < lines.size(); ++i)
    {
        TextWidget* line = new TextWidget(0, 0, lines[i], lineFont, transparentWhite);
        mLines.push_back(line);
        AddChild(line, ADD_AT_END);
        line->SetX(CENTRE_X - line->GetSizeX() / 2);
        // Lines start one and a half line heights below the heading's top: with a 40 pixel face
        // the first sits at 60 and the second at 100.
        line->SetY(static_cast<int>((static_cast<float>(i + 1) + 0.5f) * static_cast<float>(lineHeight)));
    }

    mHeading->SetX(CENTRE_X - mHeading->GetSizeX() / 2);
    mHeading->SetY(0);
    // The underline grows from nothing to the heading's width.
    mUnderline->SetX(mHeading->GetX());
    mUnderline->SetY(mHeading->GetY() + mHeading->GetSizeY());
    // Zero width at first; Update widens it in step with the heading's alpha.
    mUnderline->SetSizeX(0);
    mUnderline->SetSizeY(1);

    // Only the height is centred: the credits keep to the right of the
    // screen's middle, clear of the flag.
    SnapToChildren();
    // Centred vertically again for each page, since a page's height depends on its line count.
    SetY((renderSys->GetScreenSizeY() - GetSizeY()) / 2);
}

void CreditsScreen::Update(float dt)
{
    GroupWidget::Update(dt);
    switch (mState)
    {
    case STATE_HEADING:
    {
        // Alpha rises linearly over one second, and the underline's width follows it: half a
        // second in, the underline covers half the heading.
        const float a = Clamped(0.0f, mTimer / FADE_SECONDS, 1.0f);
        mHeading->SetAlpha(a);
        mUnderline->SetSizeX(static_cast<int>(static_cast<float>(mHeading->GetSizeX()) * a));
        if (a >= 1.0f)
        {
            mState = STATE_PAUSE_AFTER_HEADING;
            mTimer = 0.0f;
        }
        break;
    }
    case STATE_PAUSE_AFTER_HEADING:
        if (mTimer >= PAUSE_AFTER_HEADING_SECONDS)
        {
            mState = STATE_LINE;
            mTimer = 0.0f;
            mLineIndex = 0;
        }
        break;
    case STATE_LINE:
        // Once every line has shown, the page moves to its hold; a page with three lines takes
        // about 1 + 0.5 + 3 × 2 + 3 + 1 = 11.5 seconds in all.
        if (mLineIndex < static_cast<int>(mLines.size()))
        {
            const float a = Clamped(0.0f, mTimer / FADE_SECONDS, 1.0f);
            mLines[mLineIndex]->SetAlpha(a);
            if (a >= 1.0f)
            {
                mState = STATE_PAUSE_AFTER_LINE;
                mTimer = 0.0f;
            }
        }
        else
        {
            mState = STATE_HOLD;
            mTimer = 0.0f;
        }
        break;
    case STATE_PAUSE_AFTER_LINE:
        if (mTimer >= PAUSE_AFTER_LINE_SECONDS)
        {
            mState = STATE_LINE;
            mTimer = 0.0f;
            ++mLineIndex;
        }
        break;
    case STATE_HOLD:
        if (mTimer >= HOLD_SECONDS)
        {
            mState = STATE_FADE_OUT;
            mTimer = 0.0f;
        }
        break;
    case STATE_FADE_OUT:
    {
        const float a = Clamped(0.0f, mTimer / FADE_SECONDS, 1.0f);
        // Heading, underline and lines fade out together.
        SetPageAlpha(1.0f - a);
        if (a >= 1.0f)
        {
            if (mPage + 1 < PAGE_COUNT)
                SetUpPage(mPage + 1);
            else
                Exit();
        }
        break;
    }
    }
    // The timer advances after the state's step, so a state just entered starts from this frame's
    // dt.
    mTimer += dt;
}

void CreditsScreen::SetPageAlpha(float alpha)
{
    mHeading->SetAlpha(alpha);
    mUnderline->SetAlpha(alpha);
    for (TextWidget* line : mLines)
        line->SetAlpha(alpha);
}

bool CreditsScreen::OnKeyDown(int key, char ascii)
{
    // Escape skips the rest of the credits; other keys go to the group as usual.
    if (key == SDLK_ESCAPE)
    {
        Exit();
        return true;
    }
    return GroupWidget::OnKeyDown(key, ascii);
}

void CreditsScreen::Exit()
{
    Gui::GetSingleton()->HideMenuScene();
    ReplaceScreen(this, new MainMenuScreen());
}
