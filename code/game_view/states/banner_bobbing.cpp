/*
 * Helpers shared by the banner states: a sine bob offset and the key test that skips a banner.
 */
#include "game_view/states/banner_bobbing.h"

#include "input/keyboard.h"

#include <cmath>

int BannerBobbing::GetOffset(float time)
{
    // A period of about 0.9 s; the cast truncates toward zero.
    return static_cast<int>(std::sin(7.0f * time) * 3.0f);
}

bool BannerBobbing::IsSkipPressed()
{
    const Keyboard* keyboard = Keyboard::GetSingleton();
    return keyboard->IsKeyPressed(SDLK_ESCAPE) || keyboard->IsKeyPressed(SDLK_SPACE);
}
