/*
 * Keeps two key-state tables and swaps which one is current on each Update, so edge tests compare
 * this snapshot with the one before it. The object is a single instance created and destroyed
 * through the static pair.
 */
#include "input/keyboard.h"

#include <SDL.h>
#include <cstring>

Keyboard* Keyboard::msSingleton = nullptr;

void Keyboard::CreateSingleton()
{
    if (!msSingleton)
        msSingleton = new Keyboard();
}

void Keyboard::DestroySingleton()
{
    delete msSingleton;
    msSingleton = nullptr;
}

Keyboard::Keyboard()
    : mTableA(new unsigned char[KEY_COUNT]()), mTableB(new unsigned char[KEY_COUNT]()), mCurrent(mTableA),
      mPrevious(mTableB)
{
}

Keyboard::~Keyboard()
{
    delete[] mTableA;
    delete[] mTableB;
}

void Keyboard::Update()
{
    // Swapping pointers instead of copying turns the current table into the previous one without
    // copying it. The stale table is then overwritten with SDL's key state.
    unsigned char* swap = mPrevious;
    mPrevious = mCurrent;
    mCurrent = swap;
    int keyCount = 0;
    const Uint8* state = SDL_GetKeyState(&keyCount);
    // The count SDL reports is capped to the table size so the copy cannot run past it.
    if (keyCount > KEY_COUNT)
        keyCount = KEY_COUNT;
    if (state && keyCount > 0)
        std::memcpy(mCurrent, state, static_cast<size_t>(keyCount));
}

bool Keyboard::IsHeld(const unsigned char* table, SDLKey key)
{
    const unsigned int index = static_cast<unsigned int>(key);
    // Keys outside the table count as not held.
    return index < static_cast<unsigned int>(KEY_COUNT) && table[index] != 0;
}

bool Keyboard::IsKeyDown(SDLKey key) const
{
    return IsHeld(mCurrent, key);
}

bool Keyboard::IsKeyUp(SDLKey key) const
{
    return !IsHeld(mCurrent, key);
}

bool Keyboard::IsKeyPressed(SDLKey key) const
{
    return IsHeld(mCurrent, key) && !IsHeld(mPrevious, key);
}

bool Keyboard::IsKeyReleased(SDLKey key) const
{
    return !IsHeld(mCurrent, key) && IsHeld(mPrevious, key);
}

void Keyboard::EnableKeyRepeat()
{
    SDL_EnableKeyRepeat(500, 30);
}

void Keyboard::DisableKeyRepeat()
{
    SDL_EnableKeyRepeat(0, 0);
}
