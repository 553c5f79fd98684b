#pragma once

// What the host's waiting screen tells the screen that started it, which
// stays behind it, disabled, while it waits.
class WaitForConnectListener
{
public:
    virtual ~WaitForConnectListener() = default;

    // The battle has started; every screen has been taken off the GUI.
    virtual void WaitForConnect_Connected() = 0;
    // The wait ended without a match (cancelled, or failed and told); the
    // game handed to the waiting screen is gone.
    virtual void WaitForConnect_Cancel() = 0;
};
