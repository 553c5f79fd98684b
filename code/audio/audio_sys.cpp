/*
 * Keeps one player behind a static pointer, which Initialize keeps only when the constructor
 * reports that both the SDL audio subsystem and the mixer opened. Music changes take two steps:
 * PlayMusic starts a fade and records the waiting track, and Update starts that track through
 * PlayMusicNow once the mixer no longer fades. Loaded sound chunks stay cached by file name until
 * the destructor, which halts playback before freeing anything.
 */
#include "audio/audio_sys.h"

#include "utils/assert.h"

#include <SDL.h>
#include <SDL_mixer.h>

AudioSys* AudioSys::msSingleton = nullptr;

bool AudioSys::Initialize()
{
    if (msSingleton)
        return true;
    bool ok = false;
    msSingleton = new AudioSys(ok);
    // A half-opened player is deleted at once; its two flags let the destructor undo only the
    // steps that succeeded.
    if (!ok)
    {
        delete msSingleton;
        msSingleton = nullptr;
    }
    return ok;
}

void AudioSys::ShutDown()
{
    delete msSingleton;
    msSingleton = nullptr;
}

AudioSys::AudioSys(bool& ok)
    : mSoundVolume(MAX_VOLUME), mMusic(nullptr), mNextMusicLoops(false), mAudioStarted(false), mMixerOpen(false)
{
    ok = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0)
        return;
    mAudioStarted = true;
    // 44100 Hz, two channels, 2048-sample buffer.
    if (Mix_OpenAudio(44100, AUDIO_S16MSB, 2, 2048) < 0)
        return;
    mMixerOpen = true;
    Mix_AllocateChannels(CHANNEL_COUNT);
    SetMusicVolume(MAX_VOLUME);
    ok = true;
}

AudioSys::~AudioSys()
{
    if (mMixerOpen)
    {
        // Halting first keeps the mixer from playing a chunk or track while it is being freed.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    if (mMusic)
        Mix_FreeMusic(mMusic);
    for (auto& sound : mSounds)
    {
        if (sound.second)
            Mix_FreeChunk(sound.second);
    }
    if (mMixerOpen)
        Mix_CloseAudio();
    if (mAudioStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSys::PlayMusic(const std::string& file, bool loop)
{
    if (file == mCurrentMusicName)
        return;
    Mix_FadeOutMusic(500);
    mNextMusicName = file;
    mNextMusicLoops = loop;
}

void AudioSys::StopMusic()
{
    const int retcode = Mix_HaltMusic();
    ASSERT(retcode >= 0);
    mCurrentMusicName.clear();
    mNextMusicName.clear();
}

void AudioSys::PauseMusic()
{
    Mix_PauseMusic();
}

void AudioSys::UnpauseMusic()
{
    Mix_ResumeMusic();
}

void AudioSys::PlayMusicNow(const std::string& file, bool loop)
{
    if (mMusic)
    {
        Mix_FreeMusic(mMusic);
        mMusic = nullptr;
    }
    // A track that does not play is no current track: asking for the one
    // before it again must start that one, not be taken as playing already.
    mCurrentMusicName.clear();
    mMusic = Mix_LoadMUS(file.c_str());
    if (!mMusic)
        return;
    if (Mix_PlayMusic(mMusic, loop ? -1 : 1) < 0)
        return;
    // A new track never starts paused, whatever paused the last one.
    Mix_ResumeMusic();
    mCurrentMusicName = file;
}

int AudioSys::PlaySound(const std::string& file, bool loop)
{
    auto found = mSounds.find(file);
    if (found == mSounds.end())
        found = mSounds.emplace(file, Mix_LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1)).first;
    if (!found->second)
        return -1;
    // Loops -1 repeats until halted and 0 plays once; the last -1 sets no time limit.
    const int channel = Mix_PlayChannelTimed(-1, found->second, loop ? -1 : 0, -1);
    // The mixer's -1 here would set the volume of every channel.
    if (channel < 0)
        return -1;
    Mix_Volume(channel, mSoundVolume);
    ++mTimesStarted[file];
    return channel;
}

int AudioSys::GetTimesStarted(const std::string& file) const
{
    const auto found = mTimesStarted.find(file);
    return found == mTimesStarted.end() ? 0 : found->second;
}

bool AudioSys::IsPlayingSound(int channel, const std::string& file) const
{
    if (channel < 0 || channel >= CHANNEL_COUNT)
        return false;
    auto found = mSounds.find(file);
    // Comparing the chunk tells this sound apart from a later one that the mixer put on the same
    // channel.
    return found != mSounds.end() && found->second && Mix_Playing(channel) && Mix_GetChunk(channel) == found->second;
}

void AudioSys::QueueSound(const std::string& file, float delay)
{
    mDelayedSounds.push_back(DelayedSound{file, delay, 0.0f});
}

void AudioSys::StopChannel(int channel)
{
    if (channel >= 0)
        Mix_HaltChannel(channel);
}

void AudioSys::FadeOutChannel(int channel, int ms)
{
    if (channel >= 0)
        Mix_FadeOutChannel(channel, ms);
}

void AudioSys::Update(float dt)
{
    // A delay of 0.05 s with 0.016 s frames plays on the fourth update, at 0.064 s elapsed.
    for (auto sound = mDelayedSounds.begin(); sound != mDelayedSounds.end();)
    {
        sound->elapsed += dt;
        if (sound->elapsed >= sound->delay)
        {
            PlaySound(sound->name, false);
            sound = mDelayedSounds.erase(sound);
        }
        else
        {
            ++sound;
        }
    }
    // With no music playing there is no fade, so the waiting track starts at the next update; the
    // name is cleared before PlayMusicNow, so a track that fails is not retried every frame.
    if (!mNextMusicName.empty() && Mix_FadingMusic() != MIX_FADING_OUT)
    {
        const std::string next = mNextMusicName;
        mNextMusicName.clear();
        PlayMusicNow(next, mNextMusicLoops);
    }
}

void AudioSys::SetSoundVolume(int volume)
{
    ASSERT(volume >= 0 && volume <= MAX_VOLUME);
    mSoundVolume = volume;
}

int AudioSys::GetMusicVolume() const
{
    // -1 reads the volume without changing it.
    return Mix_VolumeMusic(-1);
}

void AudioSys::SetMusicVolume(int volume)
{
    ASSERT(volume >= 0 && volume <= MAX_VOLUME);
    Mix_VolumeMusic(volume);
}
