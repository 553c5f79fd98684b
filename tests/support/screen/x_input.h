#pragma once

#include <string>

// Real input for a program on an X server, through xdotool (the XTEST
// extension), so that SDL sees it exactly as it sees a player: events and
// the key and button state both. (SDL_PushEvent changes neither SDL's key
// state nor its mouse state, so it cannot stand in for this.)
//
// Keys are X key names as xdotool takes them: "Escape", "Return", "F1",
// "a", "shift", "ctrl", "alt". Buttons: 1 left, 2 middle, 3 right, 4 and 5
// the wheel. Each call returns once xdotool is done; false when it failed.
class XInput
{
public:
    explicit XInput(const std::string& display);

    bool MouseMove(int x, int y);
    bool MouseDown(int button);
    bool MouseUp(int button);
    bool Click(int button);
    // Moves, then clicks there.
    bool ClickAt(int x, int y, int button = 1);
    bool KeyDown(const std::string& key);
    bool KeyUp(const std::string& key);
    // Down and up at once.
    bool Key(const std::string& key);
    bool Type(const std::string& text);

private:
    bool Run(const std::string& command, const std::string& argument1, const std::string& argument2 = "");

    std::string mDisplay;
};
