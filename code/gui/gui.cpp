#include "gui/gui.h"

#include "audio/audio_sys.h"
#include "input/mouse.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

#include <SDL.h>
#include <string>

Gui* Gui::msSingleton = nullptr;

char UnicodeToAscii(int unicode)
{
    return (unicode & 0xFF80) == 0 ? static_cast<char>(unicode) : 0;
}

void Gui::CreateSingleton()
{
    if (!msSingleton)
        msSingleton = new Gui();
}

void Gui::DestroySingleton()
{
    delete msSingleton;
    msSingleton = nullptr;
}

Gui::Gui() : mMousePointerVisible(true), mMousePointerImage(nullptr), mQuit(false), mPaused(false)
{
    SetMousePointerImage("default.png");
    SDL_WM_GrabInput(SDL_GRAB_ON);
    // Key events then carry the typed character.
    SDL_EnableUNICODE(1);
}

Gui::~Gui()
{
}

void Gui::ProcessSDLEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_ACTIVEEVENT:
        if (event.active.state & SDL_APPINPUTFOCUS)
        {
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
        break;
    default:
        break;
    }
}

void Gui::Update(float)
{
}

void Gui::Render() const
{
    const Mouse* mouse = Mouse::GetSingleton();
    if (!mMousePointerVisible || !mMousePointerImage || !mouse)
        return;
    mMousePointerImage->Render(mouse->GetX() - mMousePointerImage->GetSizeX() / 2,
                               mouse->GetY() - mMousePointerImage->GetSizeY() / 2, 1.0f, 1.0f, 1.0f, 1.0f, false);
}

void Gui::ShowMousePointer(bool show)
{
    mMousePointerVisible = show;
}

void Gui::SetMousePointerImage(const char* name)
{
    RenderSys* render = RenderSys::GetSingleton();
    mMousePointerImage =
        render ? render->GetImageManager()->GetImage(std::string("data/gui/mouse_pointers/") + name) : nullptr;
}

void Gui::ConvertMouseCoords(int& x, int& y)
{
    const RenderSys* render = RenderSys::GetSingleton();
    if (!render)
        return;
    x = x * render->GetScreenSizeX() / render->GetActualScreenSizeX();
    y = y * render->GetScreenSizeY() / render->GetActualScreenSizeY();
}
