#pragma once

#include <SDL_keysym.h>

// The keys held in this frame and in the previous one, snapshot once per
// frame after the GUI has seen the frame's events. A key that goes down and
// up between two snapshots is never seen here; code that must not miss one
// follows the key events instead. Modifiers are keys like any other.
class Keyboard
{
public:
    static void CreateSingleton();
    static Keyboard* GetSingleton() { return msSingleton; }
    static void DestroySingleton();

    // Takes the next snapshot from SDL's key state.
    void Update();

    bool IsKeyDown(SDLKey key) const;
    bool IsKeyUp(SDLKey key) const;
    // Down now and up in the previous snapshot.
    bool IsKeyPressed(SDLKey key) const;
    // Up now and down in the previous snapshot.
    bool IsKeyReleased(SDLKey key) const;

    // Held keys repeat their key events: first after 500 ms, then every 30 ms.
    static void EnableKeyRepeat();
    static void DisableKeyRepeat();

private:
    static const int KEY_COUNT = 65536;

    Keyboard();
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    static bool IsHeld(const unsigned char* table, SDLKey key);

    static Keyboard* msSingleton;

    unsigned char* mTableA;
    unsigned char* mTableB;
    unsigned char* mCurrent;
    unsigned char* mPrevious;
};
