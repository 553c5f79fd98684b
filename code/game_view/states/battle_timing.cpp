/*
 * Turns the settings' game speed into hold times, each falling linearly as the speed rises.
 */
#include "game_view/states/battle_timing.h"

#include "game/game_settings.h"

float BattleTiming::GetSpeed()
{
    return static_cast<float>(GameSettings::GetSingleton()->GetGameSpeed());
}

float BattleTiming::GetBannerHold()
{
    return 3.0f - 2.0f * GetSpeed() / 100.0f;
}

float BattleTiming::GetRepairStep()
{
    return 1.5f - GetSpeed() / 100.0f;
}

float BattleTiming::GetFlashTime()
{
    return 1.5f - GetSpeed() / 100.0f;
}

float BattleTiming::GetStrokeTime()
{
    // Halves over the full speed range, while the others fall to a third.
    return 1.0f - 0.5f * GetSpeed() / 100.0f;
}
