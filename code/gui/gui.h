#pragma once

#include <SDL_events.h>

class Image;

// The one object between SDL's events and the screens: it keeps the quit
// flag that ends the program, the pause flag that stops the frame loop
// while the program has lost the input focus, and the pointer, which it
// draws itself (the system pointer is hidden).
class Gui
{
public:
    static void CreateSingleton();
    // Null before creation and after destruction.
    static Gui* GetSingleton() { return msSingleton; }
    static void DestroySingleton();

    // Routes one event. Losing the input focus pauses the frame loop and the
    // music, regaining it resumes both; F1 toggles the mouse and keyboard
    // grab.
    void ProcessSDLEvent(const SDL_Event& event);
    void Update(float dt);
    // Draws the pointer centred on the position of this frame's mouse
    // snapshot, while it is shown and its picture exists.
    void Render() const;

    void ShowMousePointer(bool show);
    bool IsMousePointerVisible() const { return mMousePointerVisible; }
    // The picture "data/gui/mouse_pointers/" + name; a missing one draws
    // no pointer.
    void SetMousePointerImage(const char* name);

    // Maps a position in the video mode's pixels onto the logical screen.
    static void ConvertMouseCoords(int& x, int& y);

    // Ends the program at the frame loop's next test; never cleared.
    void SetQuit() { mQuit = true; }
    bool GetQuit() const { return mQuit; }
    bool IsPaused() const { return mPaused; }

private:
    Gui();
    ~Gui();
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    static Gui* msSingleton;

    bool mMousePointerVisible;
    const Image* mMousePointerImage;
    bool mQuit;
    bool mPaused;
};

// The character itself when it is below 128; 0 for anything else (the game
// types only plain ASCII).
char UnicodeToAscii(int unicode);
