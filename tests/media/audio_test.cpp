#include "audio/audio_sys.h"
#include "game/game_settings.h"
#include "support/screen/wait_until.h"
#include "support/test_paths.h"
#include "test_sounds.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

namespace
{
    const int DEADLINE_MS = 20000;

    class AudioTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
            mFolder = TestPaths::MakeScratchFolder(std::string("audio-") + info->name());
            ASSERT_TRUE(AudioSys::Initialize());
            mAudio = AudioSys::GetSingleton();
        }

        void TearDown() override { AudioSys::ShutDown(); }

        std::string Sound(const std::string& name, float seconds, short value = 1000)
        {
            const std::string path = mFolder + "/" + name;
            WriteConstantWav(path, seconds, value);
            return path;
        }

        // Runs frames of 16 ms until the condition holds.
        bool UpdateUntil(const std::function<bool()>& condition)
        {
            return WaitUntil(
                [&] {
                    mAudio->Update(0.016f);
                    return condition();
                },
                DEADLINE_MS, 16);
        }

        std::string mFolder;
        AudioSys* mAudio = nullptr;
    };
}

TEST(AudioSysTest, StartsAndStopsSeveralTimes)
{
    const std::string folder = TestPaths::MakeScratchFolder("audio-restart");
    const std::string sound = folder + "/loop.wav";
    WriteConstantWav(sound, 0.1f, 1000);
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_TRUE(AudioSys::Initialize()) << round;
        AudioSys* audio = AudioSys::GetSingleton();
        EXPECT_TRUE(AudioSys::Initialize());
        EXPECT_EQ(audio, AudioSys::GetSingleton());
        EXPECT_EQ(AudioSys::MAX_VOLUME, audio->GetSoundVolume());
        EXPECT_EQ(AudioSys::MAX_VOLUME, audio->GetMusicVolume());
        EXPECT_EQ(AudioSys::CHANNEL_COUNT, Mix_AllocateChannels(-1));
        const int channel = audio->PlaySound(sound, true);
        ASSERT_GE(channel, 0);
        EXPECT_TRUE(Mix_Playing(channel));
        AudioSys::ShutDown();
        EXPECT_EQ(nullptr, AudioSys::GetSingleton());
        // The mixer is closed, with every sound freed (the sanitizer build
        // reports a chunk left behind).
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        EXPECT_EQ(0, Mix_QuerySpec(&frequency, &format, &channels));
        EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
    }
}

TEST_F(AudioTest, TheSettingsHandTheirVolumesOn)
{
    GameSettings settings;
    settings.SetVolumeSink(mAudio);
    const std::string file = mFolder + "/settings.dat";
    // Music 7, sounds 9, speed 50, difficulty 1, big-endian.
    TestPaths::WriteWholeFile(file, std::string("\0\0\0\x07\0\0\0\x09\0\0\0\x32\0\0\0\x01", 16));
    settings.Load(file);
    EXPECT_EQ(7, mAudio->GetMusicVolume());
    EXPECT_EQ(9, mAudio->GetSoundVolume());
    settings.SetMusicVolume(100);
    EXPECT_EQ(100, Mix_VolumeMusic(-1));
}

TEST_F(AudioTest, ASoundStartsAtTheVolumeOfTheMoment)
{
    const std::string sound = Sound("long.wav", 2.0f);
    mAudio->SetSoundVolume(50);
    const int first = mAudio->PlaySound(sound, false);
    ASSERT_GE(first, 0);
    EXPECT_EQ(50, Mix_Volume(first, -1));
    mAudio->SetSoundVolume(0);
    const int second = mAudio->PlaySound(sound, false);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(0, Mix_Volume(second, -1));
    // What already plays keeps its volume.
    EXPECT_EQ(50, Mix_Volume(first, -1));
    // Both starts are counted, for the file that was played only.
    EXPECT_EQ(2, mAudio->GetTimesStarted(sound));
    EXPECT_EQ(0, mAudio->GetTimesStarted(mFolder + "/other.wav"));
}

TEST_F(AudioTest, AMissingSoundPlaysNothingAndIsTriedOnce)
{
    const std::string missing = mFolder + "/late.wav";
    EXPECT_EQ(-1, mAudio->PlaySound(missing, false));
    WriteConstantWav(missing, 1.0f, 1000);
    EXPECT_EQ(-1, mAudio->PlaySound(missing, false));
    EXPECT_EQ(0, Mix_Playing(-1));
    EXPECT_EQ(0, mAudio->GetTimesStarted(missing));
}

TEST_F(AudioTest, WithEveryChannelBusyNothingChanges)
{
    const std::string sound = Sound("loop.wav", 0.2f);
    mAudio->SetSoundVolume(100);
    std::set<int> channels;
    for (int i = 0; i < AudioSys::CHANNEL_COUNT; ++i)
        channels.insert(mAudio->PlaySound(sound, true));
    EXPECT_EQ(static_cast<size_t>(AudioSys::CHANNEL_COUNT), channels.size());
    EXPECT_EQ(0, *channels.begin());
    EXPECT_EQ(AudioSys::CHANNEL_COUNT - 1, *channels.rbegin());

    mAudio->SetSoundVolume(10);
    EXPECT_EQ(-1, mAudio->PlaySound(sound, false));
    // The failed play set no channel's volume.
    for (int channel = 0; channel < AudioSys::CHANNEL_COUNT; ++channel)
        EXPECT_EQ(100, Mix_Volume(channel, -1)) << channel;
    EXPECT_EQ(AudioSys::CHANNEL_COUNT, Mix_Playing(-1));
    // A sound that found no channel did not start.
    EXPECT_EQ(AudioSys::CHANNEL_COUNT, mAudio->GetTimesStarted(sound));
}

TEST_F(AudioTest, TheChannelOfASoundThatDidNotPlayStopsNothing)
{
    const std::string sound = Sound("loop.wav", 0.2f);
    const int channel = mAudio->PlaySound(sound, true);
    ASSERT_GE(channel, 0);
    const int failed = mAudio->PlaySound(mFolder + "/missing.wav", false);
    mAudio->StopChannel(failed);
    mAudio->FadeOutChannel(failed, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(Mix_Playing(channel));
    mAudio->StopChannel(channel);
    EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(AudioTest, ALoopedSoundRepeatsUntilStopped)
{
    const int looped = mAudio->PlaySound(Sound("short-loop.wav", 0.02f), true);
    const int once = mAudio->PlaySound(Sound("short-once.wav", 0.02f), false);
    ASSERT_GE(looped, 0);
    ASSERT_GE(once, 0);
    EXPECT_TRUE(WaitUntil([&] { return !Mix_Playing(once); }, DEADLINE_MS));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(Mix_Playing(looped));
    mAudio->FadeOutChannel(looped, 50);
    EXPECT_TRUE(WaitUntil([&] { return !Mix_Playing(looped); }, DEADLINE_MS));
}

TEST_F(AudioTest, AQueuedSoundPlaysOnceItsDelayHasPassed)
{
    const std::string sound = Sound("long.wav", 5.0f);
    mAudio->QueueSound(sound, 0.5f);
    // 31 frames of 16 ms make 0.496 s; the 32nd reaches 0.5.
    for (int frame = 1; frame <= 31; ++frame)
    {
        mAudio->Update(0.016f);
        ASSERT_EQ(0, Mix_Playing(-1)) << frame;
    }
    mAudio->Update(0.016f);
    EXPECT_EQ(1, Mix_Playing(-1));
    // Played once: the queue is empty now.
    for (int frame = 0; frame < 40; ++frame)
        mAudio->Update(0.016f);
    EXPECT_EQ(1, mAudio->GetTimesStarted(sound));
}

TEST_F(AudioTest, SoundsDueTogetherPlayInQueueOrder)
{
    const std::string first = Sound("first.wav", 5.0f);
    const std::string second = Sound("second.wav", 5.0f);
    mAudio->QueueSound(first, 0.1f);
    mAudio->QueueSound(second, 0.05f);
    mAudio->QueueSound(second, 0.0f);
    // A delay of 0 waits for the next update.
    EXPECT_EQ(0, Mix_Playing(-1));
    mAudio->Update(0.2f);
    ASSERT_EQ(3, Mix_Playing(-1));
    const int again = mAudio->PlaySound(first, false);
    ASSERT_EQ(3, again);
    EXPECT_EQ(Mix_GetChunk(again), Mix_GetChunk(0));
    EXPECT_NE(Mix_GetChunk(again), Mix_GetChunk(1));
    EXPECT_EQ(Mix_GetChunk(1), Mix_GetChunk(2));
}

TEST_F(AudioTest, ATrackStartsAtTheNextUpdateWhenNothingPlays)
{
    const std::string a = Sound("a.wav", 3.0f);
    mAudio->PlayMusic(a, true);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ("", mAudio->GetCurrentMusicName());
    mAudio->Update(0.016f);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(a, mAudio->GetCurrentMusicName());
    // Asking for the playing track changes nothing.
    mAudio->PlayMusic(a, false);
    EXPECT_EQ(MIX_NO_FADING, Mix_FadingMusic());
    mAudio->Update(0.016f);
    EXPECT_EQ(a, mAudio->GetCurrentMusicName());
}

TEST_F(AudioTest, AnotherTrackFollowsTheFadeOut)
{
    const std::string a = Sound("a.wav", 3.0f);
    const std::string b = Sound("b.wav", 3.0f);
    mAudio->PlayMusic(a, true);
    mAudio->Update(0.016f);
    ASSERT_EQ(a, mAudio->GetCurrentMusicName());

    const auto asked = std::chrono::steady_clock::now();
    mAudio->PlayMusic(b, false);
    EXPECT_EQ(MIX_FADING_OUT, Mix_FadingMusic());
    mAudio->Update(0.016f);
    EXPECT_EQ(a, mAudio->GetCurrentMusicName());
    // Asking for the fading track again does not keep it: b still follows.
    mAudio->PlayMusic(a, true);
    EXPECT_TRUE(UpdateUntil([&] { return mAudio->GetCurrentMusicName() == b; }));
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(400));
    EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(AudioTest, AStoppedTrackStartsAgainWhenAskedFor)
{
    const std::string a = Sound("a.wav", 3.0f);
    mAudio->PlayMusic(a, true);
    mAudio->Update(0.016f);
    // Paused and then stopped: the next track must not start paused.
    mAudio->PauseMusic();
    EXPECT_TRUE(Mix_PausedMusic());
    mAudio->StopMusic();
    EXPECT_EQ("", mAudio->GetCurrentMusicName());
    EXPECT_FALSE(Mix_PlayingMusic());
    mAudio->PlayMusic(a, true);
    mAudio->Update(0.016f);
    EXPECT_EQ(a, mAudio->GetCurrentMusicName());
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_FALSE(Mix_PausedMusic());
}

TEST_F(AudioTest, AfterAMissingTrackTheOneBeforeStartsAgain)
{
    // The menu's music, then a mission whose music is missing, then the
    // menu again: the menu must not stay silent.
    const std::string menu = Sound("menu.wav", 3.0f);
    mAudio->PlayMusic(menu, true);
    mAudio->Update(0.016f);
    mAudio->PlayMusic(mFolder + "/missing.mp3", true);
    EXPECT_TRUE(UpdateUntil([&] { return !Mix_PlayingMusic(); }));
    mAudio->Update(0.016f);
    EXPECT_EQ("", mAudio->GetCurrentMusicName());

    mAudio->PlayMusic(menu, true);
    mAudio->Update(0.016f);
    EXPECT_EQ(menu, mAudio->GetCurrentMusicName());
    EXPECT_TRUE(Mix_PlayingMusic());
}

namespace
{
    // Runs the mixer with SDL's disk driver, which writes the mix to a file,
    // and returns a quarter of a second of what it wrote once play had run
    // (16-bit big-endian stereo, as the mixer opens the device).
    std::vector<short> RecordMix(const std::string& folder, const std::function<void(AudioSys&)>& play)
    {
        const std::string file = folder + "/mix.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        // Faster than real time; the mix is the same.
        setenv("SDL_DISKAUDIODELAY", "10", 1);
        const bool started = AudioSys::Initialize();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EXPECT_TRUE(started);
        if (!started)
            return {};
        auto fileSize = [&file] {
            std::error_code error;
            const std::uintmax_t size = std::filesystem::file_size(file, error);
            return error ? 0 : size;
        };
        // With the mixer held, nothing is mixed until play has run; a buffer
        // mixed before may still be on its way to the file.
        const std::uintmax_t buffer = 2048 * 4;
        SDL_LockAudio();
        const std::uintmax_t start = fileSize() + 2 * buffer;
        play(*AudioSys::GetSingleton());
        SDL_UnlockAudio();
        const std::uintmax_t length = 44100;
        EXPECT_TRUE(WaitUntil(
            [&] {
                AudioSys::GetSingleton()->Update(0.016f);
                return fileSize() >= start + length;
            },
            DEADLINE_MS, 5));
        AudioSys::ShutDown();
        const std::string bytes = TestPaths::ReadWholeFile(file);
        std::vector<short> samples;
        for (size_t i = start; i + 1 < start + length && i + 1 < bytes.size(); i += 2)
        {
            samples.push_back(static_cast<short>((static_cast<unsigned char>(bytes[i]) << 8) |
                                                 static_cast<unsigned char>(bytes[i + 1])));
        }
        return samples;
    }

    // The share of the samples equal to value.
    double ShareOf(const std::vector<short>& samples, short value)
    {
        if (samples.empty())
            return 0.0;
        size_t count = 0;
        for (short sample : samples)
            count += sample == value;
        return static_cast<double>(count) / samples.size();
    }

    struct MixCase
    {
        const char* label;
        bool music;
        int volume;
        short heard;
    };

    class MixTest : public ::testing::TestWithParam<MixCase>
    {
    };
}

TEST_P(MixTest, TheVolumeScalesWhatIsHeard)
{
    const MixCase& c = GetParam();
    const std::string folder = TestPaths::MakeScratchFolder(std::string("audio-mix-") + c.label);
    // Long enough that the music does not loop within the stretch heard;
    // the sound loops several times in it.
    const std::string sound = folder + "/loud.wav";
    WriteConstantWav(sound, c.music ? 2.0f : 0.05f, 8000);
    const std::vector<short> samples = RecordMix(folder, [&](AudioSys& audio) {
        if (c.music)
        {
            // Through the settings, as the program hands the stored volume on.
            GameSettings settings;
            settings.SetVolumeSink(&audio);
            settings.SetMusicVolume(c.volume);
            audio.PlayMusic(sound, true);
            audio.Update(0.016f);
        }
        else
        {
            audio.SetSoundVolume(c.volume);
            audio.PlaySound(sound, true);
        }
    });
    ASSERT_FALSE(samples.empty());
    // A looped sound is heard without a gap: every sample of the stretch.
    EXPECT_EQ(1.0, ShareOf(samples, c.heard)) << "first sample " << samples.front();
}

INSTANTIATE_TEST_SUITE_P(Volumes, MixTest,
                         ::testing::Values(MixCase{"sound_full", false, 128, 8000},
                                           MixCase{"sound_half", false, 64, 4000},
                                           MixCase{"sound_muted", false, 0, 0},
                                           MixCase{"music_quarter", true, 32, 2000},
                                           MixCase{"music_muted", true, 0, 0}),
                         [](const ::testing::TestParamInfo<MixCase>& info) { return std::string(info.param.label); });
