#pragma once

// The pointer position and the buttons held in this frame and in the
// previous one, snapshot once per frame like the keyboard. Positions are in
// logical screen pixels (0..1023, 0..767).
class Mouse
{
public:
    // SDL's button numbers.
    enum Button
    {
        LEFT = 1,
        MIDDLE = 2,
        RIGHT = 3
    };

    static void CreateSingleton();
    static Mouse* GetSingleton() { return msSingleton; }
    static void DestroySingleton();

    // Takes the next snapshot from SDL's mouse state.
    void Update();

    int GetX() const { return mX; }
    int GetY() const { return mY; }
    bool IsButtonDown(Button button) const;
    bool IsButtonUp(Button button) const;
    // Down now and up in the previous snapshot.
    bool IsButtonPressed(Button button) const;
    // Up now and down in the previous snapshot.
    bool IsButtonReleased(Button button) const;

private:
    Mouse();
    Mouse(const Mouse&) = delete;
    Mouse& operator=(const Mouse&) = delete;

    static bool IsHeld(unsigned char buttons, Button button);

    static Mouse* msSingleton;

    unsigned char mPreviousButtons;
    unsigned char mCurrentButtons;
    int mX;
    int mY;
};
