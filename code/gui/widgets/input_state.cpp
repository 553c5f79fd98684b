/*
 * Asks the Keyboard and Mouse singletons about the modifier keys and the left mouse button.
 */
#include "gui/widgets/input_state.h"

#include "input/keyboard.h"
#include "input/mouse.h"

namespace
{
    bool EitherDown(SDLKey left, SDLKey right)
    {
        const Keyboard* keyboard = Keyboard::GetSingleton();
        // With no keyboard, shortcuts that demand no modifiers still match.
        return keyboard != nullptr && (keyboard->IsKeyDown(left) || keyboard->IsKeyDown(right));
    }
}

bool IsShiftDown()
{
    return EitherDown(SDLK_LSHIFT, SDLK_RSHIFT);
}

bool IsCtrlDown()
{
    return EitherDown(SDLK_LCTRL, SDLK_RCTRL);
}

bool IsAltDown()
{
    return EitherDown(SDLK_LALT, SDLK_RALT);
}

bool IsLeftMouseButtonDown()
{
    const Mouse* mouse = Mouse::GetSingleton();
    return mouse != nullptr && mouse->IsButtonDown(Mouse::LEFT);
}
