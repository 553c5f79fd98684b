/*
 * Owns the program's one Gui and turns SDL events into calls on the top-level widget group.
 * ProcessSDLEvent scales mouse positions from the video mode onto the logical screen. It passes
 * keys and the three main buttons to the group. After each mouse event it delivers, it asks the
 * group for a tooltip, which DoToolTip places with TooltipPlacement. Update and Render visit the
 * backdrop, the screens and the tooltip, and Render draws the pointer last. The Gui deletes the
 * group, the tooltip and the backdrop it holds when it is destroyed.
 */
#include "gui/gui.h"

#include "audio/audio_sys.h"
#include "gui/group_widget.h"
#include "gui/tooltip_placement.h"
#include "gui/widgets/tooltip_widget.h"
#include "input/mouse.h"
#include "menu_scene/menu_scene_config.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

#include <SDL.h>
#include <string>

Gui* Gui::msSingleton = nullptr;

char UnicodeToAscii(int unicode)
{
    // Any bit from 128 up to 0xFF80 set gives 0: 65 gives 'A', 233 gives 0.
    return (unicode & 0xFF80) == 0 ? static_cast<char>(unicode) : 0;
}

void Gui::CreateSingleton()
{
    // A second call keeps the existing Gui rather than making another.
    if (!msSingleton)
        msSingleton = new Gui();
}

void Gui::DestroySingleton()
{
    // Deleting null does nothing, so destroying twice or before creation is harmless, and the
    // pointer is reset so GetSingleton reports null.
    delete msSingleton;
    msSingleton = nullptr;
}

Gui::Gui()
    : mTopLevelGroup(nullptr), mMousePointerVisible(true), mMousePointerImage(nullptr), mQuit(false),
      mTooltip(nullptr), mMenuScene(nullptr), mPaused(false)
{
    mTopLevelGroup = new GroupWidget(0, 0);
    mTooltip = new TooltipWidget();
    // Without a render system yet, the pointer is left without a picture and Render draws none.
    SetMousePointerImage("default.png");
    // Keeps the mouse and keyboard within the window from the start; F1 toggles this.
    SDL_WM_GrabInput(SDL_GRAB_ON);
    // Key events then carry the typed character.
    SDL_EnableUNICODE(1);
}

Gui::~Gui()
{
    delete mTopLevelGroup;
    delete mTooltip;
    delete mMenuScene;
}

void Gui::ProcessSDLEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_ACTIVEEVENT:
        // Only input focus changes count; active events about other states fall through untouched.
        if (event.active.state & SDL_APPINPUTFOCUS)
        {
            // The audio system may not exist, so each music call is guarded, while the pause flag
            // changes either way.
            AudioSys* audio = AudioSys::GetSingleton();
            if (event.active.gain)
            {
                if (audio)
                    audio->UnpauseMusic();
                mPaused = false;
            }
            else
            {
                if (audio)
                    audio->PauseMusic();
                mPaused = true;
            }
        }
        break;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F1)
            SDL_WM_GrabInput(SDL_WM_GrabInput(SDL_GRAB_QUERY) == SDL_GRAB_ON ? SDL_GRAB_OFF : SDL_GRAB_ON);
        // F1 is not consumed here: the widgets receive it like any other key.
        mTopLevelGroup->OnKeyDown(event.key.keysym.sym, UnicodeToAscii(event.key.keysym.unicode));
        break;
    case SDL_KEYUP:
        mTopLevelGroup->OnKeyUp(event.key.keysym.sym, UnicodeToAscii(event.key.keysym.unicode));
        break;
    case SDL_MOUSEMOTION:
        // While the pointer is hidden, motion neither reaches the widgets nor changes the tooltip.
        if (mMousePointerVisible)
        {
            int x = event.motion.x;
            int y = event.motion.y;
            ConvertMouseCoords(x, y);
            mTopLevelGroup->OnMouseMove(x, y);
            DoToolTip(x, y);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // The wheel (buttons 4 and 5) and any further buttons reach nothing.
        if (mMousePointerVisible && event.button.button >= SDL_BUTTON_LEFT &&
            event.button.button <= SDL_BUTTON_RIGHT)
        {
            // SDL numbers left, middle and right as 1, 2 and 3, so this gives 0, 1 and 2 as the
            // MouseButton.
            const MouseButton button = static_cast<MouseButton>(event.button.button - SDL_BUTTON_LEFT);
            int x = event.button.x;
            int y = event.button.y;
            ConvertMouseCoords(x, y);
            if (event.type == SDL_MOUSEBUTTONDOWN)
                mTopLevelGroup->OnMouseButtonDown(button, x, y);
            else
                mTopLevelGroup->OnMouseButtonUp(button, x, y);
            DoToolTip(x, y);
        }
        break;
    default:
        break;
    }
}

void Gui::DoToolTip(int x, int y)
{
    TooltipSpot spot;
    // A widget that answers with empty text counts as giving no tooltip.
    if (!mTopLevelGroup->OnTooltip(x, y, spot) || spot.text.empty())
    {
        mTooltip->SetVisible(false);
        return;
    }
    mTooltip->SetText(spot.text);
    const RenderSys* renderSys = RenderSys::GetSingleton();
    int boxX = 0;
    int boxY = 0;
    // Placement works in logical screen pixels, the same space ConvertMouseCoords maps the mouse
    // into.
    TooltipPlacement::Place(spot, mTooltip->GetSizeX(), mTooltip->GetSizeY(), renderSys->GetScreenSizeX(),
                            renderSys->GetScreenSizeY(), boxX, boxY);
    mTooltip->SetX(boxX);
    mTooltip->SetY(boxY);
    mTooltip->SetVisible(true);
}

void Gui::Update(float dt)
{
    mTopLevelGroup->Update(dt);
    mTooltip->Update(dt);
    if (mMenuScene)
        mMenuScene->Update(dt);
}

void Gui::Render() const
{
    // The backdrop goes first so the screens draw over it and the tooltip over them.
    if (mMenuScene)
        mMenuScene->Render();
    mTopLevelGroup->Render();
    mTooltip->Render();
    const Mouse* mouse = Mouse::GetSingleton();
    if (!mMousePointerVisible || !mMousePointerImage || !mouse)
        return;
    // Centres the picture on the mouse: a 32 by 32 pointer at mouse 100, 50 is drawn from 84, 34.
    mMousePointerImage->Render(mouse->GetX() - mMousePointerImage->GetSizeX() / 2,
                               mouse->GetY() - mMousePointerImage->GetSizeY() / 2, 1.0f, 1.0f, 1.0f, 1.0f, false);
}

bool Gui::IsOnlyAnimating() const
{
    // A shown backdrop always counts as moving, so the frame must be drawn.
    if (mMenuScene)
        return false;
    // Only the group's direct children are asked.
    for (unsigned i = 0; i < mTopLevelGroup->GetChildCount(); ++i)
    {
        if (!mTopLevelGroup->GetChild(i)->IsOnlyAnimating())
            return false;
    }
    return true;
}

void Gui::ShowMousePointer(bool show)
{
    mMousePointerVisible = show;
    // Showing it again does not bring the tooltip back; the next motion's DoToolTip does.
    if (!show)
        mTooltip->SetVisible(false);
}

void Gui::ShowMenuScene(MenuScene::SceneType type)
{
    MenuSceneConfig config;
    // Without the file the defaults stand.
    config.Load("config.txt");
    ShowMenuScene(config, type);
}

void Gui::ShowMenuScene(const MenuSceneConfig& config, MenuScene::SceneType type)
{
    // A backdrop already shown stays as it is, whatever its kind.
    if (!mMenuScene)
        mMenuScene = new MenuScene(config, type);
}

void Gui::HideMenuScene()
{
    delete mMenuScene;
    mMenuScene = nullptr;
}

void Gui::SetMousePointerImage(const char* name)
{
    RenderSys* render = RenderSys::GetSingleton();
    // A missing render system or picture leaves null, and Render then skips the pointer.
    mMousePointerImage =
        render ? render->GetImageManager()->GetImage(std::string("data/gui/mouse_pointers/") + name) : nullptr;
}

void Gui::ConvertMouseCoords(int& x, int& y)
{
    const RenderSys* render = RenderSys::GetSingleton();
    if (!render)
        return;
    // Multiplies before dividing so the truncation comes last: with an actual width of 1600 and a
    // logical width of 800, x 401 gives 200.
    x = x * render->GetScreenSizeX() / render->GetActualScreenSizeX();
    y = y * render->GetScreenSizeY() / render->GetActualScreenSizeY();
}
