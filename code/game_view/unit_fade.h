#pragma once

// How bright and how opaque a unit's picture is: greyed to half brightness
// while the unit is done for the turn, and fading out after it was destroyed
// (first to black, then to nothing).
class UnitFade
{
public:
    static constexpr float DISABLED_BRIGHTNESS = 0.5f;
    static constexpr float DARKEN_PER_SECOND = 3.0f;
    static constexpr float VANISH_PER_SECOND = 8.0f;

    UnitFade();

    void StartDying() { mDying = true; }
    bool IsDying() const { return mDying; }
    // Dying, and nothing of the picture is left.
    bool IsDead() const;

    void Update(float dt, bool disabled);

    float GetBrightness() const { return mBrightness; }
    float GetAlpha() const { return mAlpha; }

private:
    bool mDying;
    float mBrightness;
    float mAlpha;
};
