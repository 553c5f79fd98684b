#pragma once

// Told when the player closes a settings screen that a host placed inside
// its own screen (the pause menu of a battle). The host then saves the
// settings and removes the screen itself.
class SettingsScreenListener
{
public:
    virtual ~SettingsScreenListener() = default;
    virtual void SettingsScreenListener_Done() = 0;
};
