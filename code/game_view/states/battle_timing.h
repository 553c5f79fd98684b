#pragma once

// How long the battle screen's animations and banners hold, from the game
// speed of the settings (0 to 100, default 50): the faster the game, the
// shorter each. Worked out in single precision, as the hold is compared with
// a sum of float frame steps.
class BattleTiming
{
public:
    // The turn banner, the capture and the ambush banners: 3 s at speed 0,
    // 2 s at 50, 1 s at 100.
    static float GetBannerHold();
    // Each health point of a repair: 1.5 s at speed 0, 0.5 s at 100.
    static float GetRepairStep();
    // The flashing of the two battle tiles before the shots: 1.5 s at speed
    // 0, 0.5 s at 100.
    static float GetFlashTime();
    // One stroke of a battle (the attack, then the counter-attack): 1 s at
    // speed 0, 0.5 s at 100.
    static float GetStrokeTime();

private:
    static float GetSpeed();
};
