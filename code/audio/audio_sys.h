#pragma once

#include "game/game_settings.h"

#include <list>
#include <map>
#include <string>

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

// The program-wide music and sound player. One music track plays at a time;
// a change of track fades the old one out over 500 ms first. Sound effects
// play on the first free of 32 channels, each file loaded once, at the sound
// volume of the moment they start. It receives the player's stored volumes
// as the settings' volume sink.
class AudioSys : public VolumeSink
{
public:
    static constexpr int MAX_VOLUME = 128;
    static constexpr int CHANNEL_COUNT = 32;

    // Opens the audio device unless it is open; false when it cannot be.
    static bool Initialize();
    // Stops everything, frees the music and the sounds and closes the device.
    static void ShutDown();
    static AudioSys* GetSingleton() { return msSingleton; }

    // Nothing when the file is the current track; otherwise the playing
    // track fades out and this one starts (forever when loop) at the first
    // update after the fade. Asking again before then replaces the waiting
    // track. A track that cannot be loaded or started leaves the music
    // silent and no track current.
    void PlayMusic(const std::string& file, bool loop);
    // Halts the music at once and drops a waiting track.
    void StopMusic();
    void PauseMusic();
    void UnpauseMusic();

    // Plays the sound once, or until stopped when loop, on the first free
    // channel at the sound volume. The channel, or -1 when nothing plays:
    // the file cannot be loaded (it is not tried again) or every channel is
    // busy.
    int PlaySound(const std::string& file, bool loop);
    // Plays the sound once when delay seconds of updates have passed.
    void QueueSound(const std::string& file, float delay);
    // Both take the channel that PlaySound gave; a negative channel (from a
    // sound that did not play) is ignored, never taken as every channel.
    void StopChannel(int channel);
    void FadeOutChannel(int channel, int ms);
    // True while the channel still plays this file's sound: once a sound
    // ends, the mixer hands its channel to the next sound, so whoever
    // started it asks before stopping it. False for a negative channel.
    bool IsPlayingSound(int channel, const std::string& file) const;
    // How many times this file's sound has started since the audio opened:
    // what was asked to be heard, whatever the mixer, which plays in real
    // time beside the frames, has played of it by now.
    int GetTimesStarted(const std::string& file) const;

    // Once per frame: plays the delayed sounds that are due, in the order
    // they were queued, and starts a waiting track once the fade has ended.
    void Update(float dt);

    int GetSoundVolume() const { return mSoundVolume; }
    // 0..MAX_VOLUME, for sounds started from now on.
    void SetSoundVolume(int volume) override;
    int GetMusicVolume() const;
    // 0..MAX_VOLUME, at once.
    void SetMusicVolume(int volume) override;

    // The track last started successfully; empty when none.
    const std::string& GetCurrentMusicName() const { return mCurrentMusicName; }

private:
    struct DelayedSound
    {
        std::string name;
        float delay;
        float elapsed;
    };

    explicit AudioSys(bool& ok);
    ~AudioSys() override;
    AudioSys(const AudioSys&) = delete;
    AudioSys& operator=(const AudioSys&) = delete;

    void PlayMusicNow(const std::string& file, bool loop);

    static AudioSys* msSingleton;

    int mSoundVolume;
    Mix_Music* mMusic;
    std::string mCurrentMusicName;
    std::string mNextMusicName;
    bool mNextMusicLoops;
    std::map<std::string, Mix_Chunk*> mSounds;
    std::map<std::string, int> mTimesStarted;
    std::list<DelayedSound> mDelayedSounds;
    bool mAudioStarted;
    bool mMixerOpen;
};
