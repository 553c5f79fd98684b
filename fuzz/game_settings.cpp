// The player's settings file: any bytes must leave four settings within
// their ranges, either as the file gives them or as they were, and hand the
// audio only volumes it can take.
#include "game/game_settings.h"
#include "support/fuzz_file.h"
#include "support/fuzz_require.h"

#include <cstddef>
#include <cstdint>

namespace
{
    class VolumeCheck : public VolumeSink
    {
    public:
        void SetMusicVolume(int volume) override { FUZZ_REQUIRE(volume >= 0 && volume <= GameSettings::MAX_VOLUME); }
        void SetSoundVolume(int volume) override { FUZZ_REQUIRE(volume >= 0 && volume <= GameSettings::MAX_VOLUME); }
    };

    bool IsInRange(const GameSettings& settings)
    {
        return settings.GetMusicVolume() >= 0 && settings.GetMusicVolume() <= GameSettings::MAX_VOLUME &&
               settings.GetSfxVolume() >= 0 && settings.GetSfxVolume() <= GameSettings::MAX_VOLUME &&
               settings.GetGameSpeed() >= 0 && settings.GetGameSpeed() <= GameSettings::MAX_GAME_SPEED &&
               settings.GetDifficulty() >= 0 && settings.GetDifficulty() < GameSettings::DIFFICULTY_COUNT;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file("settings");
    if (!file.Write(data, size))
        return 0;

    VolumeCheck volumes;
    GameSettings settings;
    settings.SetVolumeSink(&volumes);
    settings.SetMusicVolume(1);
    settings.SetSfxVolume(2);
    settings.SetGameSpeed(3);
    settings.SetDifficulty(GameSettings::DIFFICULTY_INSANE);
    settings.Load(file.GetPath());
    FUZZ_REQUIRE(IsInRange(settings));
    return 0;
}
