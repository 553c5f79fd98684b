/*
 * Snapshots the pointer and SDL's button mask once per Update, keeping the previous mask so press
 * and release edges can be told apart.
 */
#include "input/mouse.h"

#include "gui/gui.h"

#include <SDL.h>

Mouse* Mouse::msSingleton = nullptr;

void Mouse::CreateSingleton()
{
    if (!msSingleton)
        msSingleton = new Mouse();
}

void Mouse::DestroySingleton()
{
    delete msSingleton;
    msSingleton = nullptr;
}

Mouse::Mouse() : mPreviousButtons(0), mCurrentButtons(0), mX(0), mY(0)
{
}

void Mouse::Update()
{
    // The previous mask must be saved before SDL's call overwrites the current one.
    mPreviousButtons = mCurrentButtons;
    mCurrentButtons = SDL_GetMouseState(&mX, &mY);
    // SDL's window coordinates are converted in place to the GUI's coordinates.
    Gui::ConvertMouseCoords(mX, mY);
}

bool Mouse::IsHeld(unsigned char buttons, Button button)
{
    // SDL sets bit button-1 for each button, so RIGHT (3) tests 1<<2 = 4. Numbers outside
    // LEFT..RIGHT are never held.
    return button >= LEFT && button <= RIGHT && (buttons & (1u << (button - 1))) != 0;
}

bool Mouse::IsButtonDown(Button button) const
{
    return IsHeld(mCurrentButtons, button);
}

bool Mouse::IsButtonUp(Button button) const
{
    return !IsHeld(mCurrentButtons, button);
}

bool Mouse::IsButtonPressed(Button button) const
{
    return IsHeld(mCurrentButtons, button) && !IsHeld(mPreviousButtons, button);
}

bool Mouse::IsButtonReleased(Button button) const
{
    return !IsHeld(mCurrentButtons, button) && IsHeld(mPreviousButtons, button);
}
